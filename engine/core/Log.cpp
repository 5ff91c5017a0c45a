/*
 * Defines the lcEngine logging category, which filter rules address as "qx.engine".
 */
#include "engine/core/Log.h"

Q_LOGGING_CATEGORY(lcEngine, "qx.engine")
