// qxgrab: writes what the screen of the window system now shows into a PNG, after an optional
// wait. Used to look at the app running under Xvfb, where the OpenGL view's pixels are only
// reachable through the screen (a widget grab of a GL viewport comes back white).
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxgrab"));
    return cli::run([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Writes the whole screen into a PNG file."));
        cli::addStandardOptions(parser);
        parser.addOption(
            {QStringLiteral("delay"), QStringLiteral("Seconds to wait first (0)."), QStringLiteral("S")});
        parser.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
        cli::parse(parser, 1, 1);
        const double delay = cli::number(parser, QStringLiteral("delay"), 0, 600, 0);
        const QString out = parser.positionalArguments().constFirst();
        int status = 1;
        QTimer::singleShot(int(delay * 1000), [&] {
            QScreen *screen = QGuiApplication::primaryScreen();
            const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
            if (!shot.isNull() && shot.save(out, "PNG"))
                status = 0;
            else
                QTextStream(stderr) << "qxgrab: could not grab the screen into " << out << "\n";
            QCoreApplication::quit();
        });
        app.exec();
        return status;
    });
}
