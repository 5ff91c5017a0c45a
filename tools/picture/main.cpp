// qxpicture: draws an SVG picture of assets/ into a PNG of the app folder, at a given number of
// pixels per design unit, with the bundled CJK font registered so that its texts have glyphs.
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws an SVG picture into a PNG.");
    parser.addHelpOption();
    parser.addOption({"scale", "pixels per design unit (1)", "pixels", "1"});
    parser.addOption({"font", "a font file to register first", "file"});
    parser.addPositionalArgument("svg", "the drawing");
    parser.addPositionalArgument("png", "the picture to write");
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    QTextStream err(stderr);
    if (args.size() != 2)
        parser.showHelp(2);

    if (parser.isSet("font") && QFontDatabase::addApplicationFont(parser.value("font")) < 0) {
        err << parser.value("font") << ": error: not a readable font\n";
        return 1;
    }
    bool ok = false;
    const double scale = parser.value("scale").toDouble(&ok);
    if (!ok || scale <= 0 || scale > 8) {
        err << "qxpicture: --scale must be a number above 0 and at most 8\n";
        return 2;
    }
    QSvgRenderer svg(args[0]);
    const QSizeF design = svg.viewBoxF().isValid() ? svg.viewBoxF().size() : QSizeF(svg.defaultSize());
    if (!svg.isValid() || design.isEmpty()) {
        err << args[0] << ": error: not a readable SVG drawing with a size\n";
        return 1;
    }
    const QSize pixels(int(std::ceil(design.width() * scale)), int(std::ceil(design.height() * scale)));
    if (pixels.width() > 8192 || pixels.height() > 8192) {
        err << args[0] << ": error: " << pixels.width() << " x " << pixels.height()
            << " pixels is too large\n";
        return 1;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(args[1], "PNG")) {
        err << args[1] << ": error: cannot write the picture\n";
        return 1;
    }
    return 0;
}
