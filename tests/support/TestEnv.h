#pragma once

#include <QString>

namespace qxtest {

// Gives the process the environment every test runs in, the same under CTest and when the
// executable is started on its own (from an IDE, a shell, a debugger): no window system
// (offscreen), the build tree's private home and runtime folder (so no test sees the user's files,
// keychain or session bus), the build tree's app folder unless QX_APP_DIR names another, and a crash
// that ends the process at once instead of waiting on a debugger. Call it first in main(), before
// the application object.
void prepareEnvironment();
bool environmentPrepared();

// The app folder of the build tree (res/, sound/, swf/temp/, the bundled font).
QString appDir();

} // namespace qxtest
