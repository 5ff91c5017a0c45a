/*
 * Runs eight test suites in one process: the environment is prepared before QApplication is built,
 * then the suites get the application's arguments and their result becomes the exit code.
 */
#include "tst_catalog.h"
#include "tst_classroomlanguage.h"
#include "tst_classroomtemplates.h"
#include "tst_expertise.h"
#include "tst_mediaclass.h"
#include "tst_menubar.h"
#include "tst_temp.h"
#include "tst_wordstudy.h"

#include "support/SuiteRunner.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites<TestTemp, TestMenuBar, TestMediaClass, TestCatalog, TestClassroomTemplates,
                             TestClassroomLanguage, TestWordStudy, TestExpertise>(app.arguments());
}
