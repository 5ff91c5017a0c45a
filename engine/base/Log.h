#pragma once

#include <QLoggingCategory>

// Debug output of the engine. Never log secrets or request addresses.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
