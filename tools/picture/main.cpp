// qxpicture: draws an SVG picture of assets/ into a PNG of the app folder, at a given number of
// pixels per design unit, with the bundled CJK font registered so that its texts have glyphs.
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>

// The work runs inside cli::run in a fixed order: font, drawing, size checks, painting, saving.
// The faults tested here each print one line to stderr and return 1, and the PNG is not touched
// until the picture is fully painted.
int main(int argc, char *argv[])
{
    // Has to precede QGuiApplication, which reads the variable in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxpicture"));
    return cli::run([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription(QStringLiteral("Draws an SVG picture into a PNG."));
        cli::addStandardOptions(parser);
        parser.addOption(
            {QStringLiteral("scale"), QStringLiteral("Pixels per design unit (1)."), QStringLiteral("S")});
        parser.addOption({QStringLiteral("font"), QStringLiteral("A font file to register first."),
                          QStringLiteral("FILE")});
        parser.addPositionalArgument(QStringLiteral("svg"), QStringLiteral("The drawing."));
        parser.addPositionalArgument(QStringLiteral("png"), QStringLiteral("The picture to write."));
        cli::parse(parser, 2, 2);
        const double scale = cli::number(parser, QStringLiteral("scale"), 0.01, 8, 1);
        const QStringList args = parser.positionalArguments();

        QTextStream err(stderr);
        // The font goes in before the SVG is opened and drawn, so that its texts can find it.
        if (parser.isSet(QStringLiteral("font")) &&
            QFontDatabase::addApplicationFont(parser.value(QStringLiteral("font"))) < 0) {
            err << parser.value(QStringLiteral("font")) << ": error: not a readable font\n";
            return 1;
        }
        QSvgRenderer svg(args[0]);
        // The view box wins over the default size, so a design unit here is a view box unit even
        // when the file states another width and height.
        const QSizeF design = svg.viewBoxF().isValid() ? svg.viewBoxF().size() : QSizeF(svg.defaultSize());
        if (!svg.isValid() || design.isEmpty()) {
            err << args[0] << ": error: not a readable SVG drawing with a size\n";
            return 1;
        }
        // Rounding up keeps a partial pixel at the edge: 100.5 units at scale 1.5 are 150.75, so
        // the picture is 151 wide.
        const QSize pixels(int(std::ceil(design.width() * scale)), int(std::ceil(design.height() * scale)));
        // Checked before the image is allocated; 1200 units at scale 8 would be 9600 pixels and
        // are refused.
        if (pixels.width() > 8192 || pixels.height() > 8192) {
            err << args[0] << ": error: " << pixels.width() << " x " << pixels.height()
                << " pixels is too large\n";
            return 1;
        }
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The block ends the painter before the image is converted and saved, so that no
            // painter is still active on it.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The target is the whole image, so the drawing stretches by less than a pixel to fill
            // it: 150.75 becomes 151.
            svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        // The format is named, so the file is a PNG whatever its suffix; the conversion goes from
        // premultiplied to straight alpha.
        if (!image.convertToFormat(QImage::Format_ARGB32).save(args[1], "PNG")) {
            err << args[1] << ": error: cannot write the picture\n";
            return 1;
        }
        return 0;
    });
}
