#include "TestEnv.h"

#include <QByteArray>

namespace qxtest {

QString appDir()
{
    return QString::fromLocal8Bit(qgetenv("QX_APP_DIR"));
}

} // namespace qxtest
