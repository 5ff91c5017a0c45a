/*
 * Compiles a movie written as JSON into a MovieDocument. compileMovieDir reads movie.json, joins
 * in the symbols of the *.symbols.json files and hands the whole to compileMovie, which runs one
 * Compiler. The Compiler first numbers the symbol names and then builds the symbols, so a symbol
 * may refer to one further down; timelines are expanded frame by frame and packed into key frames.
 * A mistake in the source is thrown by fail, gains the symbol's name on the way up, and becomes
 * the error text of the result in compileMovie.
 */
#include "MovieCompiler.h"

#include "SvgPath.h"

#include "engine/movie/MovieFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <optional>

using namespace engine::movie;

namespace moviec {

namespace {

// Carries a message from fail to the nearest handler. It has no standard base class, so a handler
// must name this type; compileMovie is the outermost one.
struct CompileError
{
    QString message;
};

// Marked noreturn so that functions with a result can end in a call to it without a return
// statement.
[[noreturn]] void fail(const QString &message)
{
    throw CompileError{message};
}

// Reads a colour as 0xAARRGGBB. "#ff0000" gives 0xffff0000, "#80ff0000" keeps its alpha of 80, and
// "none" gives 0, fully transparent. `what` names the setting in the error message.
quint32 parseColour(const QJsonValue &v, const QString &what)
{
    // A plain number cannot carry its own alpha, as the top byte is forced to ff: 255 becomes
    // 0xff0000ff.
    if (v.isDouble())
        return quint32(v.toDouble()) | 0xff000000u;
    const QString s = v.toString();
    bool ok = false;
    if (s.startsWith('#') && (s.size() == 7 || s.size() == 9)) {
        const quint32 c = s.mid(1).toUInt(&ok, 16);
        if (ok)
            return s.size() == 7 ? (c | 0xff000000u) : c;
    }
    if (s == QLatin1String("none"))
        return 0;
    fail(QStringLiteral("%1: colour '%2' is not #rrggbb or #aarrggbb").arg(what, s));
}

// Reads an optional number. Only a missing key gives the fallback; a key that holds text or null
// is an error, so a typing mistake does not turn silently into a default.
double number(const QJsonObject &o, const char *key, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble())
        fail(QStringLiteral("'%1' must be a number").arg(QLatin1String(key)));
    return v.toDouble();
}

// Converts one property for the document. Booleans become 1.0 or 0.0, lists are converted item by
// item and may nest, and null or an object is refused.
QVariant propertyValue(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return v.toDouble();
    if (v.isBool())
        return v.toBool() ? 1.0 : 0.0;
    if (v.isArray()) {
        QVariantList list;
        for (const QJsonValue &item : v.toArray())
            list.append(propertyValue(item));
        return list;
    }
    fail(QStringLiteral("properties hold text, numbers and lists only"));
}

// A missing value reads as an empty object and gives no properties.
Properties properties(const QJsonValue &v)
{
    Properties p;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        p.insert(it.key(), propertyValue(it.value()));
    return p;
}

// A file of the movie folder, or else of one of the folders of generated files (narration).
QByteArray readFile(const QStringList &dirs, const QString &name)
{
    // The test for ".." looks at the text, not at path parts, so a name such as "a..b.png" is
    // refused as well.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1String("..")))
        fail(QStringLiteral("file name '%1' must stay inside the movie folder").arg(name));
    // The first folder that has the file wins, so a file of the movie folder hides a generated one
    // of the same name. A file that exists but cannot be opened is an error; later folders are not
    // tried.
    for (const QString &dir : dirs) {
        QFile f(QDir(dir).filePath(name));
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                fail(QStringLiteral("cannot read '%1'").arg(f.fileName()));
            return f.readAll();
        }
    }
    // The message names the path in the first folder, which is the movie's own.
    fail(QStringLiteral("cannot read '%1'").arg(QDir(dirs.value(0)).filePath(name)));
    return {};
}

// Compiles one movie. run fills the members as it goes, so an object serves for one run: a second
// would find the names in m_index already and report them as duplicates.
class Compiler
{
public:
    Compiler(const QJsonObject &src, QStringList dirs) : m_src(src), m_dir(std::move(dirs)) {}

    // Builds the document in a fixed order: settings, name index, symbols, sound references, root,
    // final validation. A failure at any step throws, so a returned result holds a complete
    // document.
    CompileResult run()
    {
        CompileResult result;
        MovieDocument &doc = result.document;
        const QJsonArray stage = m_src.value(QLatin1String("stage")).toArray();
        if (stage.size() != 2)
            fail(QStringLiteral("'stage' must be [width, height]"));
        doc.stageWidth = stage[0].toDouble();
        doc.stageHeight = stage[1].toDouble();
        doc.frameRate = number(m_src, "fps", 24);
        doc.scriptable = m_src.value(QLatin1String("scriptable")).toBool(true);
        doc.rootClass = m_src.value(QLatin1String("rootClass")).toString();
        result.output = m_src.value(QLatin1String("output")).toString();
        // The check uses the cleaned path, because "lib/a/../../b" starts with "lib/" yet cleans
        // to "b" and must be refused. The result keeps the path as it was written.
        const QString out = QDir::cleanPath(result.output);
        if (!(out.startsWith(QLatin1String("lib/")) || out.startsWith(QLatin1String("swf/temp/")) ||
              out.startsWith(QLatin1String("devserver/"))) ||
            out.contains(QLatin1String("..")))
            fail(QStringLiteral("'output' must be a file under lib/, swf/temp/ or devserver/"));

        // First pass: gives each name its position in the list. The second pass appends in the
        // same order, so the number stored here is the symbol's index in doc.symbols.
        const QJsonArray symbols = m_src.value(QLatin1String("symbols")).toArray();
        for (const QJsonValue &v : symbols) {
            const QString name = v.toObject().value(QLatin1String("name")).toString();
            if (name.isEmpty())
                fail(QStringLiteral("symbol %1 has no name").arg(m_index.size()));
            if (m_index.contains(name))
                fail(QStringLiteral("symbol '%1' is defined twice").arg(name));
            m_index.insert(name, int(m_index.size()));
        }
        m_doc = &doc;
        for (const QJsonValue &v : symbols) {
            const QJsonObject o = v.toObject();
            // Set before the symbol is built, since symbol, timeline and action read the current
            // name from this member.
            m_symbol = o.value(QLatin1String("name")).toString();
            try {
                doc.symbols.append(symbol(o));
            } catch (const CompileError &e) {
                // Thrown again with the symbol's name in front, because the inner messages speak
                // of a child, a frame or a key alone.
                fail(QStringLiteral("symbol '%1': %2").arg(m_symbol, e.message));
            }
        }
        // Sound references need every symbol's kind, so they are checked once all are in.
        for (const auto &[name, frame, sound] : m_soundRefs)
            if (!std::holds_alternative<SoundSymbol>(doc.symbols[sound].content))
                fail(QStringLiteral("symbol '%1': frame %2 names '%3', which is not a sound")
                         .arg(name)
                         .arg(frame)
                         .arg(doc.symbols[sound].name));
        // Without a "root" key, the symbol named "root" is taken; there must be one.
        doc.root = lookup(m_src.value(QLatin1String("root")).toString(QStringLiteral("root")), "root");
        // Comes last, as it judges the finished document with its root set. An empty text means
        // that the document is valid.
        const QString invalid = validateMovie(doc);
        if (!invalid.isEmpty())
            fail(invalid);
        return result;
    }

private:
    // Turns a symbol name into its index. An empty name fails too, since run lets none into the
    // index; `what` tells the author which setting was wrong.
    int lookup(const QString &name, const char *what)
    {
        auto it = m_index.find(name);
        if (it == m_index.end())
            fail(QStringLiteral("%1 names unknown symbol '%2'").arg(QLatin1String(what), name));
        return *it;
    }

    // The kind of a symbol follows from the first of these keys that is present, in this order:
    // with both "svg" and "children" it is a bitmap. Presence is what counts, so "text": "" still
    // makes a text field.
    Symbol symbol(const QJsonObject &o)
    {
        Symbol s;
        s.name = m_symbol;
        s.linkage = o.value(QLatin1String("linkage")).toString();
        s.props = properties(o.value(QLatin1String("props")));
        if (o.contains(QLatin1String("svg")))
            s.content = svgBitmap(o);
        else if (o.contains(QLatin1String("png")))
            s.content = pngBitmap(o);
        else if (o.contains(QLatin1String("shape")))
            s.content = shape(o.value(QLatin1String("shape")).toArray());
        else if (o.contains(QLatin1String("text")))
            s.content = text(o);
        else if (o.contains(QLatin1String("sound")))
            s.content = sound(o.value(QLatin1String("sound")).toString());
        else if (o.contains(QLatin1String("button")))
            s.content = button(o.value(QLatin1String("button")).toObject());
        else if (o.contains(QLatin1String("children")) || o.contains(QLatin1String("frames")))
            s.content = timeline(o);
        else
            fail(QStringLiteral("no content (svg, png, shape, text, sound, button or children)"));
        return s;
    }

    // Draws an SVG into a PNG at compile time. Width and height are the size in the movie, and
    // scale says how many pixels go to one unit: 100 by 50 at the default scale of 2 gives a
    // picture of 200 by 100 pixels.
    BitmapSymbol svgBitmap(const QJsonObject &o)
    {
        const QString file = o.value(QLatin1String("svg")).toString();
        QSvgRenderer svg(readFile(m_dir, file));
        if (!svg.isValid())
            fail(QStringLiteral("'%1' is not a valid SVG").arg(file));
        // The view box gives the natural size; the renderer's default size stands in when the box
        // is empty.
        const QSizeF natural =
            svg.viewBoxF().size().isEmpty() ? QSizeF(svg.defaultSize()) : svg.viewBoxF().size();
        const double w = number(o, "width", natural.width());
        const double h = number(o, "height", natural.height());
        const double scale = number(o, "scale", 2);
        // Checked before the image is created, so an oversized request ends as an error message
        // and not as a huge allocation.
        if (w <= 0 || h <= 0 || scale <= 0 || w * scale > format::kMaxPictureSide ||
            h * scale > format::kMaxPictureSide)
            fail(QStringLiteral("'%1' has no usable size").arg(file));
        // Rounds up so that a fractional size loses no edge: 10.3 units at scale 2 need 20.6
        // pixels and get 21. The drawing is then stretched over the whole image.
        QImage img(qCeil(w * scale), qCeil(h * scale), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so parts the SVG leaves blank would show random
        // content without this.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, img.width(), img.height()));
        // The painter must be finished before the image is saved.
        p.end();
        BitmapSymbol b;
        QBuffer buf(&b.png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        b.width = w;
        b.height = h;
        b.pixelWidth = img.width();
        b.pixelHeight = img.height();
        return b;
    }

    // Keeps the file's bytes as they are and reads just the pixel size from them. The scale
    // divides here: 200 pixels at scale 2 are 100 units wide. It defaults to 1, and an explicit
    // width or height takes precedence over it.
    BitmapSymbol pngBitmap(const QJsonObject &o)
    {
        const QString file = o.value(QLatin1String("png")).toString();
        BitmapSymbol b;
        b.png = readFile(m_dir, file);
        if (!pngSize(b.png, b.pixelWidth, b.pixelHeight))
            fail(QStringLiteral("'%1' is not a PNG").arg(file));
        const double scale = number(o, "scale", 1);
        if (scale <= 0)
            fail(QStringLiteral("'scale' must be positive"));
        b.width = number(o, "width", b.pixelWidth / scale);
        b.height = number(o, "height", b.pixelHeight / scale);
        return b;
    }

    // Builds a shape from parts that each have one outline with its own fill and stroke. If a part
    // has several outline keys, rect comes before ellipse and ellipse before path.
    ShapeSymbol shape(const QJsonArray &parts)
    {
        ShapeSymbol s;
        for (const QJsonValue &v : parts) {
            const QJsonObject o = v.toObject();
            ShapePath p;
            // A missing fill is 0, the same as "none".
            p.fill =
                o.contains(QLatin1String("fill")) ? parseColour(o.value(QLatin1String("fill")), "fill") : 0;
            p.stroke = o.contains(QLatin1String("stroke"))
                           ? parseColour(o.value(QLatin1String("stroke")), "stroke")
                           : 0;
            // A stroke colour without a width gets a width of 1; with no stroke, or with "none",
            // the default is 0.
            p.strokeWidth = number(o, "strokeWidth", p.stroke ? 1 : 0);
            // Shared by "rect" and "ellipse"; an ellipse is given by its bounding box. A missing
            // or short list fails on the size test.
            auto rect = [&](const char *key) {
                const QJsonArray a = o.value(QLatin1String(key)).toArray();
                if (a.size() != 4)
                    fail(QStringLiteral("'%1' must be [x, y, width, height]").arg(QLatin1String(key)));
                return QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
            };
            if (o.contains(QLatin1String("rect"))) {
                const double r = number(o, "radius", 0);
                if (r > 0)
                    p.path.addRoundedRect(rect("rect"), r, r);
                else
                    p.path.addRect(rect("rect"));
            } else if (o.contains(QLatin1String("ellipse"))) {
                p.path.addEllipse(rect("ellipse"));
            } else if (o.contains(QLatin1String("path"))) {
                QString error;
                // The parser reports through the error text, so that is tested and not the path:
                // an empty path alone is no error here.
                p.path = parseSvgPath(o.value(QLatin1String("path")).toString(), &error);
                if (!error.isEmpty())
                    fail(QStringLiteral("path: %1").arg(error));
            } else {
                fail(QStringLiteral("a shape part needs rect, ellipse or path"));
            }
            s.paths.append(p);
        }
        return s;
    }

    // Fills in a text field with a default for each setting, but refuses unknown words for kind
    // and align, so that a misspelt one is not taken for the default.
    TextSymbol text(const QJsonObject &o)
    {
        TextSymbol t;
        const QString kind = o.value(QLatin1String("kind")).toString(QStringLiteral("dynamic"));
        if (kind == QLatin1String("static"))
            t.kind = TextSymbol::Kind::Static;
        else if (kind == QLatin1String("dynamic"))
            t.kind = TextSymbol::Kind::Dynamic;
        else if (kind == QLatin1String("input"))
            t.kind = TextSymbol::Kind::Input;
        else
            fail(QStringLiteral("text kind '%1' is not static, dynamic or input").arg(kind));
        t.text = o.value(QLatin1String("text")).toString();
        t.font = o.value(QLatin1String("font")).toString(QStringLiteral("黑体"));
        t.size = number(o, "size", 12);
        t.color = o.contains(QLatin1String("color")) ? parseColour(o.value(QLatin1String("color")), "color")
                                                     : 0xff000000;
        const QString align = o.value(QLatin1String("align")).toString(QStringLiteral("left"));
        if (align == QLatin1String("left"))
            t.align = TextSymbol::Align::Left;
        else if (align == QLatin1String("center"))
            t.align = TextSymbol::Align::Center;
        else if (align == QLatin1String("right"))
            t.align = TextSymbol::Align::Right;
        else
            fail(QStringLiteral("alignment '%1' is not left, center or right").arg(align));
        t.wrap = o.value(QLatin1String("wrap")).toBool(false);
        t.bold = o.value(QLatin1String("bold")).toBool(false);
        t.width = number(o, "width", 100);
        // Depends on the size read above: without a height, a font size of 20 gives a field 28
        // high.
        t.height = number(o, "height", t.size * 1.4);
        return t;
    }

    // The format follows from the file's ending alone, in either case of letters, and is settled
    // before the file is read.
    SoundSymbol sound(const QString &file)
    {
        SoundSymbol s;
        if (file.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            s.format = SoundSymbol::Format::Wav;
        else if (file.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
            s.format = SoundSymbol::Format::Mp3;
        else
            fail(QStringLiteral("sound '%1' is neither .wav nor .mp3").arg(file));
        s.data = readFile(m_dir, file);
        return s;
    }

    // Holds symbol indices, with -1 for a state without a symbol. A missing over, down or hit
    // takes the symbol of up, while one given as an empty name becomes -1, which lets an author
    // leave that state blank.
    ButtonSymbol button(const QJsonObject &o)
    {
        auto state = [&](const char *key) {
            const QString n = o.value(QLatin1String(key)).toString();
            return n.isEmpty() ? -1 : lookup(n, key);
        };
        ButtonSymbol b;
        b.up = state("up");
        b.over = o.contains(QLatin1String("over")) ? state("over") : b.up;
        b.down = o.contains(QLatin1String("down")) ? state("down") : b.up;
        b.hit = o.contains(QLatin1String("hit")) ? state("hit") : b.up;
        return b;
    }

    // What an author can set on a child, from its base and its keys.
    struct State
    {
        // The defaults place a child at the origin, unscaled, unturned and visible. Rotation is in
        // degrees.
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
    };

    // Overwrites just what the object names; everything else keeps its value. That is how a later
    // key inherits the settings of the one before it.
    static void applyKey(State &s, const QJsonObject &o)
    {
        s.x = number(o, "x", s.x);
        s.y = number(o, "y", s.y);
        // Must come before scaleX and scaleY, so that these can refine it: "scale": 2 with
        // "scaleX": 3 ends as 3 and 2.
        if (o.contains(QLatin1String("scale")))
            s.scaleX = s.scaleY = number(o, "scale", 1);
        s.scaleX = number(o, "scaleX", s.scaleX);
        s.scaleY = number(o, "scaleY", s.scaleY);
        s.rotation = number(o, "rotation", s.rotation);
        s.alpha = number(o, "alpha", s.alpha);
        s.visible = o.value(QLatin1String("visible")).toBool(s.visible);
    }

    // Scales first, then turns, then moves. With scaleX 2, scaleY 1 and a rotation of 90 degrees
    // the first four numbers are about 0, 2, -1, 0.
    static Matrix toMatrix(const State &s)
    {
        const double r = qDegreesToRadians(s.rotation);
        return Matrix{s.scaleX * std::cos(r),
                      s.scaleX * std::sin(r),
                      -s.scaleY * std::sin(r),
                      s.scaleY * std::cos(r),
                      s.x,
                      s.y};
    }

    // Reads the filters in their given order. The common numbers are read before the type is
    // known, so a wrong value fails even where the filter type has no use for it.
    static QList<FilterSpec> filters(const QJsonArray &list)
    {
        QList<FilterSpec> out;
        for (const QJsonValue &v : list) {
            const QJsonObject o = v.toObject();
            FilterSpec f;
            const QString type = o.value(QLatin1String("type")).toString();
            // "blur" is the default for both directions: "blur": 8 with "blurY": 2 gives 8 across
            // and 2 down.
            const double blur = number(o, "blur", 4);
            f.blurX = number(o, "blurX", blur);
            f.blurY = number(o, "blurY", blur);
            f.strength = number(o, "strength", 1);
            f.distance = number(o, "distance", 4);
            f.angle = number(o, "angle", 45);
            if (o.contains(QLatin1String("color")))
                f.color = parseColour(o.value(QLatin1String("color")), "filter color");
            if (type == QLatin1String("blur")) {
                f.kind = FilterSpec::Kind::Blur;
            } else if (type == QLatin1String("glow")) {
                f.kind = FilterSpec::Kind::Glow;
            } else if (type == QLatin1String("dropShadow")) {
                f.kind = FilterSpec::Kind::DropShadow;
            } else if (type == QLatin1String("colorMatrix")) {
                f.kind = FilterSpec::Kind::ColorMatrix;
                const QJsonArray m = o.value(QLatin1String("matrix")).toArray();
                // The loop below reads exactly 20 entries, so the length is checked first.
                if (m.size() != 20)
                    fail(QStringLiteral("a colour matrix has 20 numbers"));
                for (int i = 0; i < 20; ++i)
                    f.matrix[size_t(i)] = m[i].toDouble();
            } else {
                fail(QStringLiteral("filter type '%1' is not blur, glow, dropShadow or colorMatrix")
                         .arg(type));
            }
            out.append(f);
        }
        return out;
    }

    // Both lists are optional, and an absent one leaves the defaults of ColorTransform in place.
    // One that is present needs four numbers.
    static ColorTransform colour(const QJsonObject &o)
    {
        ColorTransform c;
        const QJsonArray mul = o.value(QLatin1String("mul")).toArray();
        const QJsonArray add = o.value(QLatin1String("add")).toArray();
        if ((!mul.isEmpty() && mul.size() != 4) || (!add.isEmpty() && add.size() != 4))
            fail(QStringLiteral("a colour transform has mul and add of four numbers each"));
        for (int i = 0; i < mul.size(); ++i)
            c.mul[size_t(i)] = mul[i].toDouble();
        for (int i = 0; i < add.size(); ++i)
            c.add[size_t(i)] = add[i].toDouble();
        return c;
    }

    // Accepts a frame number or a label and returns the frame, counted from 1. It reads frameCount
    // and labels of the timeline, so both must be filled before the first call.
    int frameOf(const QJsonValue &v, const TimelineSymbol &t, const QString &what)
    {
        if (v.isDouble()) {
            // A fraction such as 2.5 reads as 0 and is refused by the range test.
            const int f = v.toInt();
            if (f < 1 || f > t.frameCount)
                fail(QStringLiteral("%1: frame %2 is outside 1..%3").arg(what).arg(f).arg(t.frameCount));
            return f;
        }
        const int f = t.labelFrame(v.toString());
        if (f == 0)
            fail(QStringLiteral("%1: unknown label '%2'").arg(what, v.toString()));
        return f;
    }

    // Builds a timeline in steps that depend on each other: length, labels, children with their
    // keys, masks, key frames, then actions and sounds. Everything that names a frame goes through
    // frameOf and so has to follow the labels.
    TimelineSymbol timeline(const QJsonObject &o)
    {
        TimelineSymbol t;
        const QJsonArray children = o.value(QLatin1String("children")).toArray();
        int frames = o.value(QLatin1String("frames")).toInt(0);
        // Without "frames", the largest numeric "to" sets the length: children ending at 10 and 25
        // give 25 frames. A child without "to", or with a label there, counts as 1. With no
        // children either, the length stays 0 and is refused.
        if (frames == 0)
            for (const QJsonValue &c : children)
                frames = qMax(frames, c.toObject().value(QLatin1String("to")).toInt(1));
        if (frames < 1 || frames > format::kMaxFrames)
            fail(QStringLiteral("frames must be 1..%1").arg(format::kMaxFrames));
        t.frameCount = frames;
        const QJsonObject labels = o.value(QLatin1String("labels")).toObject();
        for (auto it = labels.begin(); it != labels.end(); ++it) {
            const int f = it.value().toInt();
            if (f < 1 || f > frames)
                fail(QStringLiteral("label '%1' at frame %2 is outside 1..%3")
                         .arg(it.key())
                         .arg(f)
                         .arg(frames));
            t.labels.append({it.key(), f});
        }
        // A JSON object is walked by key, so the labels arrive in the order of their names and are
        // put in frame order here.
        std::sort(t.labels.begin(), t.labels.end(),
                  [](const Label &a, const Label &b) { return a.frame < b.frame; });

        // Expand every child to its per-frame placement, then merge equal neighbouring frames.
        std::vector<std::vector<std::optional<Placement>>> perChild;
        // Used for the masks. A name that is not in it reads as 0, which works as "not found"
        // because ids start at 1.
        QHash<QString, quint32> idByName;
        for (int ci = 0; ci < children.size(); ++ci) {
            const QJsonObject c = children[ci].toObject();
            Instance in;
            // The position plus one, so perChild[id - 1] leads back to the child's frames.
            in.id = quint32(ci + 1);
            in.name = c.value(QLatin1String("name")).toString();
            in.props = properties(c.value(QLatin1String("props")));
            const QString what = QStringLiteral("child %1%2")
                                     .arg(ci + 1)
                                     .arg(in.name.isEmpty() ? QString() : " '" + in.name + "'");
            const QString sym = c.value(QLatin1String("symbol")).toString();
            auto it = m_index.find(sym);
            if (it == m_index.end())
                fail(QStringLiteral("%1 refers to unknown symbol '%2'").arg(what, sym));
            in.symbol = *it;
            if (!in.name.isEmpty())
                idByName.insert(in.name, in.id);
            t.instances.append(in);

            // Both ends belong to the child's span, and without them it covers the whole timeline.
            const int from =
                c.contains(QLatin1String("from")) ? frameOf(c.value(QLatin1String("from")), t, what) : 1;
            const int to =
                c.contains(QLatin1String("to")) ? frameOf(c.value(QLatin1String("to")), t, what) : frames;
            if (to < from)
                fail(QStringLiteral("%1 ends before it starts").arg(what));
            State base;
            applyKey(base, c);
            // Holds what stays the same over the child's whole life: its id, filters and colour.
            // Each frame takes a copy and adds its own matrix, alpha and visibility.
            Placement proto;
            proto.instance = in.id;
            proto.filters = filters(c.value(QLatin1String("filters")).toArray());
            if (c.contains(QLatin1String("colour")))
                proto.colour = colour(c.value(QLatin1String("colour")).toObject());

            // The child's own settings act as the key at its first frame, so the list is not empty
            // and back() below is valid.
            std::vector<std::pair<int, State>> keys{{from, base}};
            for (const QJsonValue &kv : c.value(QLatin1String("keys")).toArray()) {
                const QJsonObject k = kv.toObject();
                const int f = frameOf(k.value(QLatin1String("frame")), t, what + " key");
                // Frames must strictly rise, which also refuses a key on the first frame, as the
                // child's own settings hold it. The tween divides by the distance between two keys
                // and relies on this.
                if (f <= keys.back().first || f > to)
                    fail(QStringLiteral("%1: keys must be in frame order within %2..%3")
                             .arg(what)
                             .arg(from)
                             .arg(to));
                State s = keys.back().second;
                applyKey(s, k);
                keys.push_back({f, s});
            }
            const bool tween = c.value(QLatin1String("tween")).toBool(false);
            // One slot more than there are frames, so that the frame number is the index; slot 0
            // stays unused. An empty slot means that the child is not on that frame.
            std::vector<std::optional<Placement>> states(size_t(frames) + 1);
            size_t k = 0;
            for (int f = from; f <= to; ++f) {
                // Moves on to the last key at or before this frame. k does not go back, since the
                // frames rise.
                while (k + 1 < keys.size() && keys[k + 1].first <= f)
                    ++k;
                State s = keys[k].second;
                // After the last key there is nothing to tween towards, and the child holds that
                // key's state.
                if (tween && k + 1 < keys.size()) {
                    const auto &[f0, a] = keys[k];
                    const auto &[f1, b] = keys[k + 1];
                    // The share of the way to the next key. With x 0 at frame 1 and x 100 at frame
                    // 11, frame 6 has u = 0.5 and x 50.
                    const double u = double(f - f0) / (f1 - f0);
                    auto mix = [u](double p, double q) { return p + (q - p) * u; };
                    s.x = mix(a.x, b.x);
                    s.y = mix(a.y, b.y);
                    s.scaleX = mix(a.scaleX, b.scaleX);
                    s.scaleY = mix(a.scaleY, b.scaleY);
                    // Mixed as plain numbers: from 350 to 10 degrees the child turns back through
                    // 180. Visibility is not mixed and stays that of the earlier key.
                    s.rotation = mix(a.rotation, b.rotation);
                    s.alpha = mix(a.alpha, b.alpha);
                }
                Placement p = proto;
                p.matrix = toMatrix(s);
                p.alpha = s.alpha;
                p.visible = s.visible;
                states[size_t(f)] = p;
            }
            perChild.push_back(std::move(states));
        }
        // masks by name, resolved once all names are known
        for (int ci = 0; ci < children.size(); ++ci) {
            const QString mask = children[ci].toObject().value(QLatin1String("mask")).toString();
            if (mask.isEmpty())
                continue;
            // Done in a loop of its own so that a child can name a mask that stands after it in
            // the list.
            const quint32 id = idByName.value(mask);
            if (id == 0)
                fail(
                    QStringLiteral("child %1: mask '%2' is no child of this timeline").arg(ci + 1).arg(mask));
            for (int f = 1; f <= frames; ++f) {
                // A reference, because the mask is written into the stored placement.
                auto &p = perChild[size_t(ci)][size_t(f)];
                if (!p)
                    continue;
                // A mask has to be present on every frame where the child it masks is.
                if (!perChild[size_t(id - 1)][size_t(f)])
                    fail(QStringLiteral("child %1: mask '%2' is not on frame %3")
                             .arg(ci + 1)
                             .arg(mask)
                             .arg(f));
                p->mask = id;
            }
        }
        // Collects the children of a frame in source order and lengthens the last key frame while
        // nothing changes. Five equal frames and a different sixth give one key of length 5 at
        // frame 1 and one of length 1 at frame 6. A frame without children gets an empty list, so
        // the keys cover the timeline without gaps.
        for (int f = 1; f <= frames; ++f) {
            QList<Placement> list;
            for (const auto &states : perChild)
                if (states[size_t(f)])
                    list.append(*states[size_t(f)]);
            if (!t.keys.isEmpty() && t.keys.back().placements == list)
                ++t.keys.back().length;
            else
                t.keys.append(KeyFrame{f, 1, list});
        }

        const QJsonObject actions = o.value(QLatin1String("actions")).toObject();
        // Sorted by frame, as the JSON keys come in text order, with "10" before "2". Keys that
        // mean the same frame, one by number and one by label, are joined into one list.
        QMap<int, QList<Action>> byFrame;
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            // The key is text in JSON: "12" counts as frame 12, while "intro" does not convert and
            // is looked up as a label. A label made up of digits can therefore not be used here.
            const int frame = frameOf(
                QJsonValue(it.key().toInt() > 0 ? QJsonValue(it.key().toInt()) : QJsonValue(it.key())), t,
                QStringLiteral("actions"));
            // A single action may be written without a list around it.
            const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
            for (const QJsonValue &av : list)
                byFrame[frame].append(action(av, t, frame));
        }
        for (auto it = byFrame.begin(); it != byFrame.end(); ++it)
            t.actions.append(FrameActions{it.key(), it.value()});

        for (const QJsonValue &sv : o.value(QLatin1String("sounds")).toArray()) {
            const QJsonObject s = sv.toObject();
            SoundTrack track;
            track.sound = lookup(s.value(QLatin1String("sound")).toString(), "sound track");
            track.startFrame = s.contains(QLatin1String("from"))
                                   ? frameOf(s.value(QLatin1String("from")), t, "sound track")
                                   : 1;
            track.endFrame = s.contains(QLatin1String("to"))
                                 ? frameOf(s.value(QLatin1String("to")), t, "sound track")
                                 : frames;
            // lookup has shown that the symbol exists, but not that it is a sound, as it may not
            // be built yet. run checks that at the end.
            m_soundRefs.push_back({m_symbol, track.startFrame, track.sound});
            t.tracks.append(track);
        }
        return t;
    }

    // Reads one action: the words "stop" and "play" stand alone, the others are objects with the
    // target as the value. The frame is that on which the action sits; it serves the messages and
    // the sound check.
    Action action(const QJsonValue &v, const TimelineSymbol &t, int frame)
    {
        Action a;
        if (v.isString()) {
            if (v.toString() == QLatin1String("stop"))
                a.op = Action::Op::Stop;
            else if (v.toString() == QLatin1String("play"))
                a.op = Action::Op::Play;
            else
                fail(QStringLiteral("frame %1: unknown action '%2'").arg(frame).arg(v.toString()));
            return a;
        }
        const QJsonObject o = v.toObject();
        auto target = [&](const QJsonValue &tv) {
            if (tv.isString())
                a.label = tv.toString();
            else
                a.frame = tv.toInt();
            // Called for its check alone. The action keeps a label as a label and does not store
            // the frame it stands for.
            frameOf(tv, t, QStringLiteral("frame %1").arg(frame));
        };
        if (o.contains(QLatin1String("gotoAndPlay"))) {
            a.op = Action::Op::GotoAndPlay;
            target(o.value(QLatin1String("gotoAndPlay")));
        } else if (o.contains(QLatin1String("gotoAndStop"))) {
            a.op = Action::Op::GotoAndStop;
            target(o.value(QLatin1String("gotoAndStop")));
        } else if (o.contains(QLatin1String("startSound"))) {
            a.op = Action::Op::StartSound;
            a.sound = lookup(o.value(QLatin1String("startSound")).toString(), "startSound");
            m_soundRefs.push_back({m_symbol, frame, a.sound});
        } else if (o.contains(QLatin1String("stopSound"))) {
            a.op = Action::Op::StopSound;
            a.sound = lookup(o.value(QLatin1String("stopSound")).toString(), "stopSound");
            m_soundRefs.push_back({m_symbol, frame, a.sound});
        } else {
            fail(QStringLiteral(
                     "frame %1: an action is stop, play, gotoAndPlay, gotoAndStop, startSound or stopSound")
                     .arg(frame));
        }
        return a;
    }

    const QJsonObject m_src;
    // The folders in search order, the movie's own first.
    const QStringList m_dir;
    // Symbol name to index in the document's symbols; complete before the first symbol is built.
    QHash<QString, int> m_index;
    MovieDocument *m_doc = nullptr;
    QString m_symbol;
    // A place where a timeline names a sound: the timeline's symbol, the frame for the message,
    // and the index to check.
    struct SoundRef
    {
        QString symbol;
        int frame;
        int sound;
    };
    // Filled by timeline and action, and read by run once the symbols are complete.
    std::vector<SoundRef> m_soundRefs;
};

} // namespace

// Turns the exception into a result: on failure the caller gets a fresh one that holds just the
// error, with the source's name in front, and nothing of the half-built document.
CompileResult compileMovie(const QJsonObject &source, const QString &sourceDir, const QString &sourceName,
                           const QStringList &generatedDirs)
{
    try {
        return Compiler(source, QStringList{sourceDir} + generatedDirs).run();
    } catch (const CompileError &e) {
        CompileResult r;
        r.error = sourceName + QStringLiteral(": ") + e.message;
        return r;
    }
}

namespace {

// A JSON object of the folder, or the reason why it is none.
std::optional<QJsonObject> readSource(const QString &path, QString *error)
{
    // Writes to *error on failure alone, so the pointer must be valid and a success leaves the
    // text as it was.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": cannot read");
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument json = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || !json.isObject()) {
        *error = path +
                 QStringLiteral(": not a JSON object (%1 at offset %2)").arg(pe.errorString()).arg(pe.offset);
        return std::nullopt;
    }
    return json.object();
}

} // namespace

CompileResult compileMovieDir(const QString &sourceDir, const QStringList &generatedDirs)
{
    const QDir dir(sourceDir);
    const QString path = dir.filePath(QStringLiteral("movie.json"));
    CompileResult r;
    std::optional<QJsonObject> movie = readSource(path, &r.error);
    if (!movie)
        return r;
    // The symbols of every NAME.symbols.json join the movie's; each name is declared in one file.
    QJsonArray symbols = movie->value(QLatin1String("symbols")).toArray();
    // Remembers the file of each name, so that the message for a clash can say where the first one
    // is. A name used twice within movie.json passes here and is refused by the Compiler.
    QHash<QString, QString> declaredIn;
    for (const QJsonValue &v : std::as_const(symbols))
        declaredIn.insert(v.toObject().value(QLatin1String("name")).toString(), path);
    // Sorted by name so that the symbols, and with them their indices, come out in the same order
    // on each run.
    const QStringList extra = dir.entryList({QStringLiteral("*.symbols.json")}, QDir::Files, QDir::Name);
    for (const QString &name : extra) {
        const QString extraPath = dir.filePath(name);
        const std::optional<QJsonObject> part = readSource(extraPath, &r.error);
        if (!part)
            return r;
        // An extra file must have a "symbols" list and must not have "output", which belongs to
        // the movie itself.
        if (part->contains(QLatin1String("output")) || !part->value(QLatin1String("symbols")).isArray()) {
            r.error =
                extraPath + QStringLiteral(": holds a \"symbols\" list and nothing of the movie itself");
            return r;
        }
        for (const QJsonValue &v : part->value(QLatin1String("symbols")).toArray()) {
            const QString symbol = v.toObject().value(QLatin1String("name")).toString();
            // A nameless symbol is let through here, because the Compiler reports it with a
            // message of its own.
            if (declaredIn.contains(symbol) && !symbol.isEmpty()) {
                r.error = extraPath + QStringLiteral(": symbol '%1' is declared in %2 already")
                                          .arg(symbol, QFileInfo(declaredIn.value(symbol)).fileName());
                return r;
            }
            declaredIn.insert(symbol, extraPath);
            symbols.append(v);
        }
    }
    // The list was taken out as a copy, so the longer one has to be put back before compiling.
    movie->insert(QLatin1String("symbols"), symbols);
    return compileMovie(*movie, sourceDir, path, generatedDirs);
}

} // namespace moviec
