#include <QCoreApplication>
#include <QTest>

#include <memory>

QObject *makeTestCommAnswers();
QObject *makeTestCommChannel();

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    for (auto make : {&makeTestCommChannel, &makeTestCommAnswers}) {
        std::unique_ptr<QObject> t(make());
        status |= QTest::qExec(t.get(), argc, argv);
    }
    return status;
}
