#pragma once

#include <QString>

namespace qxtest {

// The app folder of the build tree (res/, sound/, swf/temp/, the bundled font).
QString appDir();

} // namespace qxtest
