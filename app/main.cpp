#include "AppInfo.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(qx::kAppName);
    QApplication::setOrganizationName(qx::kOrganization);
    return 0;
}
