/*
 * Turns a MovieDocument into the bytes of a movie file and back, and checks that a document keeps
 * to the limits of the format. Writer and Reader mirror each other field by field, so a change to
 * one needs the same change in the other. readMovie checks the header, inflates the body, parses
 * it with a Reader and passes the result to validateMovie; the caller gets a document only when
 * all of these succeed. Validation returns the first problem as text, and an empty string means
 * there is none.
 */
#include "engine/movie/MovieFormat.h"

#include "engine/base/Zlib.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace engine::movie {

namespace {

// The values are written to the file as bytes, so reordering them would make existing files read
// wrongly. The same holds for PropTag and PathOp.
enum class SymbolKind : quint8
{
    Timeline,
    Bitmap,
    Shape,
    Text,
    Button,
    Sound
};
enum class PropTag : quint8
{
    Text,
    Number,
    List
};
enum class PathOp : quint8
{
    Move,
    Line,
    Quad,
    Cubic,
    Close
};

// ---- writing ------------------------------------------------------------------------------

class Writer
{
public:
    QByteArray out;

    void u8(quint8 v) { out.append(char(v)); }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void f64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        out.append(b, 8);
    }
    void bytes(const QByteArray &b)
    {
        u32(quint32(b.size()));
        out.append(b);
    }
    void str(const QString &s) { bytes(s.toUtf8()); }

    void value(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
            const QVariantList list = v.toList();
            u8(quint8(PropTag::List));
            u32(quint32(list.size()));
            for (const QVariant &item : list)
                value(item);
        } else if (v.typeId() == QMetaType::QString) {
            u8(quint8(PropTag::Text));
            str(v.toString());
        } else {
            u8(quint8(PropTag::Number));
            f64(v.toDouble());
        }
    }
    void props(const Properties &p)
    {
        u32(quint32(p.size()));
        // The map iterates in key order, so equal properties give equal bytes.
        for (auto it = p.begin(); it != p.end(); ++it) {
            str(it.key());
            value(it.value());
        }
    }
    void matrix(const Matrix &m)
    {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            f64(v);
    }
    void filter(const FilterSpec &f)
    {
        u8(quint8(f.kind));
        f64(f.blurX);
        f64(f.blurY);
        f64(f.strength);
        f64(f.distance);
        f64(f.angle);
        u32(f.color);
        // The twenty matrix values follow only for this kind: other filters take 45 bytes, a
        // ColorMatrix 205.
        if (f.kind == FilterSpec::Kind::ColorMatrix)
            for (double v : f.matrix)
                f64(v);
    }
    void placement(const Placement &p)
    {
        u32(p.instance);
        matrix(p.matrix);
        f64(p.alpha);
        // One byte tells the reader whether eight colour values follow. Without them and without
        // filters a placement takes 67 bytes, the minimum Reader::timeline() counts with.
        u8(p.colour.isIdentity() ? 0 : 1);
        if (!p.colour.isIdentity()) {
            for (double v : p.colour.mul)
                f64(v);
            for (double v : p.colour.add)
                f64(v);
        }
        u8(quint8(p.filters.size()));
        for (const FilterSpec &f : p.filters)
            filter(f);
        u32(p.mask);
        u8(p.visible ? 1 : 0);
    }
    // Commands and coordinates are gathered apart first, because the number of commands goes in
    // front and a curve is one command but three Qt elements. A move followed by a curve has four
    // elements and becomes two commands with 2 + 6 numbers. Quad and Close are not written:
    // QPainterPath holds quadratic curves as cubic ones and a closed subpath as a line back to its
    // start.
    void path(const QPainterPath &path)
    {
        // element list of QPainterPath: curves come as CurveTo + two CurveToData
        QList<double> data;
        QByteArray ops;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                ops.append(char(PathOp::Move));
                data << e.x << e.y;
                break;
            case QPainterPath::LineToElement:
                ops.append(char(PathOp::Line));
                data << e.x << e.y;
                break;
            case QPainterPath::CurveToElement:
                ops.append(char(PathOp::Cubic));
                data << e.x << e.y;
                break;
            // Carries the second control point or the end point of the curve begun before, so it
            // adds coordinates but no command.
            case QPainterPath::CurveToDataElement:
                data << e.x << e.y;
                break;
            }
        }
        u32(quint32(ops.size()));
        qsizetype k = 0;
        for (char op : ops) {
            u8(quint8(op));
            // Must match the numbers gathered above for each command, or k runs out of step with
            // the commands.
            const int n = PathOp(op) == PathOp::Cubic ? 6 : 2;
            for (int j = 0; j < n; ++j)
                f64(data[k++]);
        }
    }
    void timeline(const TimelineSymbol &t)
    {
        u32(quint32(t.frameCount));
        u32(quint32(t.labels.size()));
        for (const Label &l : t.labels) {
            str(l.name);
            u32(quint32(l.frame));
        }
        u32(quint32(t.instances.size()));
        for (const Instance &i : t.instances) {
            u32(i.id);
            u32(quint32(i.symbol));
            str(i.name);
            props(i.props);
        }
        u32(quint32(t.keys.size()));
        for (const KeyFrame &k : t.keys) {
            u32(quint32(k.start));
            u32(quint32(k.length));
            u32(quint32(k.placements.size()));
            for (const Placement &p : k.placements)
                placement(p);
        }
        u32(quint32(t.actions.size()));
        for (const FrameActions &fa : t.actions) {
            u32(quint32(fa.frame));
            u32(quint32(fa.actions.size()));
            for (const Action &a : fa.actions) {
                u8(quint8(a.op));
                u32(quint32(a.frame));
                str(a.label);
                i32(a.sound);
            }
        }
        u32(quint32(t.tracks.size()));
        for (const SoundTrack &s : t.tracks) {
            u32(quint32(s.sound));
            u32(quint32(s.startFrame));
            u32(quint32(s.endFrame));
        }
    }
    void symbol(const Symbol &s)
    {
        str(s.name);
        str(s.linkage);
        props(s.props);
        if (auto *t = std::get_if<TimelineSymbol>(&s.content)) {
            u8(quint8(SymbolKind::Timeline));
            timeline(*t);
        } else if (auto *b = std::get_if<BitmapSymbol>(&s.content)) {
            u8(quint8(SymbolKind::Bitmap));
            // The pixel size is not stored; the reader takes it from the PNG header.
            f64(b->width);
            f64(b->height);
            bytes(b->png);
        } else if (auto *sh = std::get_if<ShapeSymbol>(&s.content)) {
            u8(quint8(SymbolKind::Shape));
            u32(quint32(sh->paths.size()));
            for (const ShapePath &p : sh->paths) {
                u32(p.fill);
                u32(p.stroke);
                f64(p.strokeWidth);
                path(p.path);
            }
        } else if (auto *tx = std::get_if<TextSymbol>(&s.content)) {
            u8(quint8(SymbolKind::Text));
            u8(quint8(tx->kind));
            str(tx->text);
            str(tx->font);
            f64(tx->size);
            u32(tx->color);
            u8(quint8(tx->align));
            // Bit 0 is wrap and bit 1 is bold, so a bold text that wraps gives 3.
            u8(quint8((tx->wrap ? 1 : 0) | (tx->bold ? 2 : 0)));
            f64(tx->width);
            f64(tx->height);
        } else if (auto *bt = std::get_if<ButtonSymbol>(&s.content)) {
            u8(quint8(SymbolKind::Button));
            for (int v : {bt->up, bt->over, bt->down, bt->hit})
                i32(v);
        } else if (auto *sd = std::get_if<SoundSymbol>(&s.content)) {
            u8(quint8(SymbolKind::Sound));
            u8(quint8(sd->format));
            bytes(sd->data);
        }
    }
    void document(const MovieDocument &d)
    {
        f64(d.stageWidth);
        f64(d.stageHeight);
        f64(d.frameRate);
        u8(d.scriptable ? 1 : 0);
        str(d.rootClass);
        i32(d.root);
        u32(quint32(d.symbols.size()));
        for (const Symbol &s : d.symbols)
            symbol(s);
    }
};

// ---- reading ------------------------------------------------------------------------------

class Reader
{
public:
    // Does not own the bytes, which must outlive the Reader. The first failure sticks: later reads
    // give zero or empty and do not move on, so callers may read several fields in a row and check
    // failed() once.
    Reader(const char *data, qsizetype size) : p(data), end(data + size) {}

    QString error;
    // Shared by all timelines of the movie, so many timelines together cannot exceed what one may
    // hold.
    qint64 placementBudget = format::kMaxPlacements;

    bool failed() const { return !error.isEmpty(); }
    bool atEnd() const { return p == end; }

    // Keeps the first message, since later ones are mostly consequences of it. Returns false so
    // that a caller can fail and return in one statement.
    bool fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
        return false;
    }

    quint8 u8()
    {
        if (!need(1))
            return 0;
        return quint8(*p++);
    }
    quint32 u32()
    {
        if (!need(4))
            return 0;
        const quint32 v = qFromLittleEndian<quint32>(p);
        p += 4;
        return v;
    }
    qint32 i32() { return qint32(u32()); }
    double f64()
    {
        if (!need(8))
            return 0;
        const double v = qFromLittleEndian<double>(p);
        p += 8;
        // Every comparison with NaN is false, so a check such as v <= 0 would let it pass; it is
        // stopped here, along with the infinities.
        if (!std::isfinite(v)) {
            fail(QStringLiteral("number out of range"));
            return 0;
        }
        return v;
    }
    // A count of items each taking at least minBytes: never more than what is left can hold.
    quint32 count(qsizetype minBytes, quint32 limit = 0xffffffffu)
    {
        const quint32 n = u32();
        if (failed())
            return 0;
        // Divides what is left instead of multiplying n, which avoids overflow: with 100 bytes
        // left and 12 per item, 8 items pass and 9 fail. Callers reserve memory by the result, so
        // a damaged count must not get through.
        if (n > limit || qsizetype(n) > (end - p) / minBytes) {
            fail(QStringLiteral("count out of range"));
            return 0;
        }
        return n;
    }
    QByteArray bytes(qsizetype limit)
    {
        const quint32 n = u32();
        if (failed())
            return {};
        if (qsizetype(n) > limit) {
            fail(QStringLiteral("item too large"));
            return {};
        }
        if (!need(n))
            return {};
        QByteArray b(p, qsizetype(n));
        p += n;
        return b;
    }
    QString str()
    {
        const QByteArray b = bytes(format::kMaxStringBytes);
        return QString::fromUtf8(b);
    }

    QVariant value(int depth)
    {
        const auto tag = PropTag(u8());
        switch (tag) {
        case PropTag::Text:
            return str();
        case PropTag::Number:
            return f64();
        case PropTag::List: {
            // Property values start at depth 0 and each list adds one, which bounds the recursion
            // through value().
            if (depth >= format::kMaxPropertyDepth) {
                fail(QStringLiteral("properties nested too deep"));
                return {};
            }
            const quint32 n = count(2);
            QVariantList list;
            list.reserve(n);
            for (quint32 i = 0; i < n && !failed(); ++i)
                list.append(value(depth + 1));
            return list;
        }
        }
        fail(QStringLiteral("unknown property type"));
        return {};
    }
    Properties props()
    {
        Properties map;
        const quint32 n = count(6);
        for (quint32 i = 0; i < n && !failed(); ++i) {
            // Read in a statement of its own: as two arguments of insert(), key and value could be
            // read in either order.
            const QString key = str();
            // A repeated key keeps its last value.
            map.insert(key, value(0));
        }
        return map;
    }
    Matrix matrix()
    {
        Matrix m;
        m.a = f64();
        m.b = f64();
        m.c = f64();
        m.d = f64();
        m.tx = f64();
        m.ty = f64();
        return m;
    }
    FilterSpec filter()
    {
        FilterSpec f;
        const quint8 kind = u8();
        // Tested before the cast, so that f.kind holds a declared kind and the choice below about
        // the matrix is sound.
        if (kind > quint8(FilterSpec::Kind::ColorMatrix)) {
            fail(QStringLiteral("unknown filter"));
            return f;
        }
        f.kind = FilterSpec::Kind(kind);
        f.blurX = f64();
        f.blurY = f64();
        f.strength = f64();
        f.distance = f64();
        f.angle = f64();
        f.color = u32();
        if (f.kind == FilterSpec::Kind::ColorMatrix)
            for (double &v : f.matrix)
                v = f64();
        return f;
    }
    Placement placement()
    {
        Placement pl;
        pl.instance = u32();
        pl.matrix = matrix();
        pl.alpha = f64();
        // Without the values, the colour keeps its default, the identity.
        if (u8() != 0) {
            for (double &v : pl.colour.mul)
                v = f64();
            for (double &v : pl.colour.add)
                v = f64();
        }
        const quint8 filters = u8();
        for (int i = 0; i < filters && !failed(); ++i)
            pl.filters.append(filter());
        pl.mask = u32();
        pl.visible = u8() != 0;
        return pl;
    }
    QPainterPath path()
    {
        QPainterPath path;
        // The smallest command is Close, a single byte with no coordinates. The limit here is on
        // commands; validateSymbol() later counts path elements.
        const quint32 n = count(1, quint32(format::kMaxShapeElements));
        for (quint32 i = 0; i < n && !failed(); ++i) {
            const auto op = PathOp(u8());
            switch (op) {
            case PathOp::Move: {
                // Declared one after the other, x is read before y. Calls to f64() placed directly
                // in the argument list would have no fixed order. The other commands follow the
                // same pattern.
                const double x = f64(), y = f64();
                path.moveTo(x, y);
                break;
            }
            case PathOp::Line: {
                const double x = f64(), y = f64();
                path.lineTo(x, y);
                break;
            }
            case PathOp::Quad: {
                const double cx = f64(), cy = f64(), x = f64(), y = f64();
                path.quadTo(cx, cy, x, y);
                break;
            }
            case PathOp::Cubic: {
                const double c1x = f64(), c1y = f64(), c2x = f64(), c2y = f64(), x = f64(), y = f64();
                path.cubicTo(c1x, c1y, c2x, c2y, x, y);
                break;
            }
            case PathOp::Close:
                path.closeSubpath();
                break;
            default:
                fail(QStringLiteral("unknown path command"));
            }
        }
        return path;
    }
    TimelineSymbol timeline()
    {
        TimelineSymbol t;
        // Cut to one above the limit, which fits an int and still fails validateTimeline().
        t.frameCount = int(qMin<quint32>(u32(), quint32(format::kMaxFrames) + 1));
        // The minimum passed to count() is the size of an item with empty strings and lists. A
        // label has a 4-byte name length and a 4-byte frame, so 8.
        const quint32 labels = count(8);
        for (quint32 i = 0; i < labels && !failed(); ++i) {
            Label l;
            l.name = str();
            // The cut keeps the cast from turning negative. A frame that large lies beyond any
            // timeline the limits allow, so validation still refuses it.
            l.frame = int(qMin<quint32>(u32(), 0x7fffffff));
            t.labels.append(l);
        }
        // Id, symbol, name length and property count, four bytes each.
        const quint32 instances = count(16);
        t.instances.reserve(instances);
        for (quint32 i = 0; i < instances && !failed(); ++i) {
            Instance in;
            in.id = u32();
            // The writer stores a missing symbol, -1, as 0xffffffff; it arrives here as 0x7fffffff
            // and fails the range check in validation.
            in.symbol = int(qMin<quint32>(u32(), 0x7fffffff));
            in.name = str();
            in.props = props();
            t.instances.append(in);
        }
        // TimelineSymbol::instance() searches by id and needs this order. With ids 1..n it also
        // puts each instance at index id - 1, where the direct look-up finds it.
        std::sort(t.instances.begin(), t.instances.end(),
                  [](const Instance &a, const Instance &b) { return a.id < b.id; });
        const quint32 keys = count(12, quint32(format::kMaxFrames));
        t.keys.reserve(keys);
        for (quint32 i = 0; i < keys && !failed(); ++i) {
            KeyFrame k;
            k.start = int(qMin<quint32>(u32(), 0x7fffffff));
            k.length = int(qMin<quint32>(u32(), 0x7fffffff));
            const quint32 n = count(67);
            // Charged before reserve(), so an excessive total stops the parse before memory is set
            // aside for it.
            placementBudget -= n;
            if (placementBudget < 0) {
                fail(QStringLiteral("too many placements"));
                break;
            }
            k.placements.reserve(n);
            for (quint32 j = 0; j < n && !failed(); ++j)
                k.placements.append(placement());
            t.keys.append(std::move(k));
        }
        const quint32 actionFrames = count(8);
        for (quint32 i = 0; i < actionFrames && !failed(); ++i) {
            FrameActions fa;
            fa.frame = int(qMin<quint32>(u32(), 0x7fffffff));
            // Operation 1, frame 4, label length 4 and sound 4 make 13 bytes.
            const quint32 n = count(13);
            for (quint32 j = 0; j < n && !failed(); ++j) {
                Action a;
                const quint8 op = u8();
                // The failure does not leave the loop body. The reads that follow give zero or
                // empty, and readMovie() drops the whole document.
                if (op > quint8(Action::Op::StopSound))
                    fail(QStringLiteral("unknown action"));
                a.op = Action::Op(op);
                a.frame = int(qMin<quint32>(u32(), 0x7fffffff));
                a.label = str();
                a.sound = i32();
                fa.actions.append(a);
            }
            t.actions.append(fa);
        }
        const quint32 tracks = count(12);
        for (quint32 i = 0; i < tracks && !failed(); ++i) {
            SoundTrack s;
            s.sound = int(qMin<quint32>(u32(), 0x7fffffff));
            s.startFrame = int(qMin<quint32>(u32(), 0x7fffffff));
            s.endFrame = int(qMin<quint32>(u32(), 0x7fffffff));
            t.tracks.append(s);
        }
        return t;
    }
    bool symbol(Symbol &s)
    {
        s.name = str();
        s.linkage = str();
        s.props = props();
        const quint8 kind = u8();
        switch (SymbolKind(kind)) {
        case SymbolKind::Timeline:
            s.content = timeline();
            break;
        case SymbolKind::Bitmap: {
            BitmapSymbol b;
            b.width = f64();
            b.height = f64();
            b.png = bytes(format::kMaxBodyBytes);
            // The result is not needed here: for data that is not a PNG both sizes stay 0, and
            // validateSymbol() refuses the bitmap with its own message.
            pngSize(b.png, b.pixelWidth, b.pixelHeight);
            s.content = std::move(b);
            break;
        }
        case SymbolKind::Shape: {
            ShapeSymbol sh;
            // Fill 4, stroke 4, stroke width 8 and command count 4 make 20 bytes for a path
            // without commands.
            const quint32 n = count(20);
            for (quint32 i = 0; i < n && !failed(); ++i) {
                ShapePath p;
                p.fill = u32();
                p.stroke = u32();
                p.strokeWidth = f64();
                p.path = path();
                sh.paths.append(p);
            }
            s.content = std::move(sh);
            break;
        }
        case SymbolKind::Text: {
            TextSymbol t;
            const quint8 k = u8();
            if (k > quint8(TextSymbol::Kind::Input))
                fail(QStringLiteral("unknown text kind"));
            t.kind = TextSymbol::Kind(k);
            t.text = str();
            t.font = str();
            t.size = f64();
            t.color = u32();
            const quint8 align = u8();
            if (align > quint8(TextSymbol::Align::Right))
                fail(QStringLiteral("unknown text alignment"));
            t.align = TextSymbol::Align(align);
            const quint8 flags = u8();
            t.wrap = flags & 1;
            t.bold = flags & 2;
            t.width = f64();
            t.height = f64();
            s.content = std::move(t);
            break;
        }
        case SymbolKind::Button: {
            ButtonSymbol b;
            b.up = i32();
            b.over = i32();
            b.down = i32();
            b.hit = i32();
            s.content = b;
            break;
        }
        case SymbolKind::Sound: {
            SoundSymbol sd;
            const quint8 f = u8();
            if (f > quint8(SoundSymbol::Format::Wav))
                fail(QStringLiteral("unknown sound format"));
            sd.format = SoundSymbol::Format(f);
            sd.data = bytes(format::kMaxBodyBytes);
            s.content = std::move(sd);
            break;
        }
        default:
            return fail(QStringLiteral("unknown symbol kind"));
        }
        return !failed();
    }

private:
    // Has to succeed before p is read or moved. It also returns false after any earlier failure,
    // which is what makes the first failure stick.
    bool need(qsizetype n)
    {
        if (failed())
            return false;
        // Compares with the bytes left, so no pointer beyond the end is ever formed.
        if (end - p < n)
            return fail(QStringLiteral("unexpected end of body"));
        return true;
    }

    const char *p;
    const char *end;
};

// ---- validation ---------------------------------------------------------------------------

bool finiteAll(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

QString symbolLabel(const MovieDocument &doc, int index)
{
    return QStringLiteral("symbol %1 '%2'").arg(index).arg(doc.symbols[index].name);
}

bool isSound(const MovieDocument &doc, int index)
{
    return std::holds_alternative<SoundSymbol>(doc.symbols[index].content);
}

// Also refuses NaN, for which both comparisons are false.
bool within(double v, double low, double high)
{
    return v >= low && v <= high;
}

bool allWithin(const auto &values, double bound)
{
    for (double v : values)
        if (!within(v, -bound, bound))
            return false;
    return true;
}

// The matrix is checked for every kind of filter; where it is unused it holds zeros by default and
// passes.
bool filterInRange(const FilterSpec &f)
{
    return within(f.blurX, 0, format::kMaxFilterBlur) && within(f.blurY, 0, format::kMaxFilterBlur) &&
           within(f.strength, 0, 255) &&
           within(f.distance, -format::kMaxFilterDistance, format::kMaxFilterDistance) &&
           std::isfinite(f.angle) && allWithin(f.matrix, format::kMaxColourValue);
}

// Positions and scales meet Qt's geometry, colours become floats: each must stay where they hold it.
bool placementInRange(const Placement &p)
{
    const Matrix &m = p.matrix;
    return allWithin(std::initializer_list<double>{m.a, m.b, m.c, m.d}, format::kMaxMatrixScale) &&
           allWithin(std::initializer_list<double>{m.tx, m.ty}, format::kMaxCoordinate) &&
           std::isfinite(p.alpha) && allWithin(p.colour.mul, format::kMaxColourValue) &&
           allWithin(p.colour.add, format::kMaxColourValue);
}

// Returns the first problem, or an empty string. The sets of labels and ids built first serve the
// key frame and action checks further down, so those loops must stay in this order.
QString validateTimeline(const MovieDocument &doc, const TimelineSymbol &t)
{
    const int n = doc.symbols.size();
    if (t.frameCount < 1 || t.frameCount > format::kMaxFrames)
        return QStringLiteral("frame count out of range");
    if (t.labels.size() > format::kMaxLabels)
        return QStringLiteral("too many labels");
    QSet<QString> labels;
    for (const Label &l : t.labels) {
        if (l.name.isEmpty())
            return QStringLiteral("empty label");
        if (l.frame < 1 || l.frame > t.frameCount)
            return QStringLiteral("label '%1' outside the timeline").arg(l.name);
        labels.insert(l.name);
    }
    QSet<quint32> ids;
    for (const Instance &in : t.instances) {
        if (in.id == 0 || ids.contains(in.id))
            return QStringLiteral("duplicate or zero instance id %1").arg(in.id);
        ids.insert(in.id);
        // Must come before isSound(), which indexes the symbols without a check.
        if (in.symbol < 0 || in.symbol >= n)
            return QStringLiteral("instance %1 refers to a missing symbol").arg(in.id);
        if (isSound(doc, in.symbol))
            return QStringLiteral("instance %1 places a sound").arg(in.id);
    }
    int next = 1;
    for (const KeyFrame &k : t.keys) {
        // Each key has to start where the last one ended. With 10 frames, a key at 1 of length 4
        // makes next 5, and the following key may be at most 6 long. The subtraction avoids the
        // overflow that start + length could cause with large values from the file.
        if (k.start != next || k.length < 1 || k.length > t.frameCount - k.start + 1)
            return QStringLiteral("key frames do not cover the timeline");
        next = k.start + k.length;
        if (k.placements.size() > format::kMaxPlacementsPerFrame)
            return QStringLiteral("frame %1 places too many children").arg(k.start);
        QSet<quint32> placed;
        for (const Placement &p : k.placements) {
            // An instance may stand only once in a key frame, since its id alone identifies it
            // there.
            if (!ids.contains(p.instance) || placed.contains(p.instance))
                return QStringLiteral("frame %1 places an unknown or repeated instance").arg(k.start);
            placed.insert(p.instance);
            if (!placementInRange(p))
                return QStringLiteral("frame %1 places instance %2 out of range")
                    .arg(k.start)
                    .arg(p.instance);
            for (const FilterSpec &f : p.filters)
                if (!filterInRange(f))
                    return QStringLiteral("frame %1 has a filter out of range").arg(k.start);
        }
        // A second pass, because a mask may come later in the list than the placement that uses
        // it, and placed is complete only now.
        for (const Placement &p : k.placements)
            if (p.mask != 0 && (p.mask == p.instance || !placed.contains(p.mask)))
                return QStringLiteral("frame %1 has a mask that is not on the frame").arg(k.start);
    }
    // Also refuses a timeline without keys, where next is still 1. TimelineSymbol::keyFor()
    // depends on this, as it takes the first key without looking whether there is one.
    if (next != t.frameCount + 1)
        return QStringLiteral("key frames do not cover the timeline");
    int lastFrame = 0;
    for (const FrameActions &fa : t.actions) {
        // Starting from 0, this refuses frame 0, repeated frames and descending ones, which gives
        // actionsAt() the strict order its search needs.
        if (fa.frame <= lastFrame || fa.frame > t.frameCount)
            return QStringLiteral("actions out of order or outside the timeline");
        lastFrame = fa.frame;
        if (fa.actions.size() > format::kMaxActionsPerFrame)
            return QStringLiteral("frame %1 has too many actions").arg(fa.frame);
        for (const Action &a : fa.actions) {
            switch (a.op) {
            case Action::Op::GotoAndPlay:
            case Action::Op::GotoAndStop:
                // A label takes the place of the frame number, so the number is checked only when
                // the label is empty.
                if (a.label.isEmpty() ? (a.frame < 1 || a.frame > t.frameCount) : !labels.contains(a.label))
                    return QStringLiteral("frame %1 jumps to a missing frame or label").arg(fa.frame);
                break;
            case Action::Op::StartSound:
            case Action::Op::StopSound:
                if (a.sound < 0 || a.sound >= n || !isSound(doc, a.sound))
                    return QStringLiteral("frame %1 refers to a missing sound").arg(fa.frame);
                break;
            default:
                break;
            }
        }
    }
    for (const SoundTrack &s : t.tracks) {
        if (s.sound < 0 || s.sound >= n || !isSound(doc, s.sound))
            return QStringLiteral("sound track refers to a missing sound");
        if (s.startFrame < 1 || s.endFrame < s.startFrame || s.endFrame > t.frameCount)
            return QStringLiteral("sound track outside the timeline");
    }
    return {};
}

// Looks at the first bytes only and does not decode. A WAV needs RIFF at offset 0 and WAVE at
// offset 8, with the chunk size in between.
bool looksLikeSound(const SoundSymbol &s)
{
    const QByteArray &d = s.data;
    if (s.format == SoundSymbol::Format::Wav)
        return d.size() >= 12 && d.startsWith("RIFF") && d.mid(8, 4) == "WAVE";
    if (d.startsWith("ID3"))
        return true;
    // Without an ID3 tag the data must begin with the MPEG frame sync, eleven set bits: 0xff, then
    // a byte whose top three bits are set. 0xfb passes, since 0xfb & 0xe0 is 0xe0.
    return d.size() >= 2 && quint8(d[0]) == 0xff && (quint8(d[1]) & 0xe0) == 0xe0;
}

QString validateSymbol(const MovieDocument &doc, const Symbol &s)
{
    const int n = doc.symbols.size();
    if (auto *t = std::get_if<TimelineSymbol>(&s.content))
        return validateTimeline(doc, *t);
    if (auto *b = std::get_if<BitmapSymbol>(&s.content)) {
        int w = 0, h = 0;
        // Measures the data again instead of using pixelWidth and pixelHeight, which a document
        // built in code may have left at 0.
        if (!pngSize(b->png, w, h))
            return QStringLiteral("bitmap is not a PNG");
        if (w < 1 || h < 1 || w > format::kMaxPictureSide || h > format::kMaxPictureSide ||
            qint64(w) * h > format::kMaxPicturePixels)
            return QStringLiteral("bitmap of %1 x %2 pixels is too large").arg(w).arg(h);
        if (b->width <= 0 || b->height <= 0 || b->width > format::kMaxPictureSide ||
            b->height > format::kMaxPictureSide)
            return QStringLiteral("bitmap size out of range");
        return {};
    }
    if (auto *sh = std::get_if<ShapeSymbol>(&s.content)) {
        qint64 elements = 0;
        for (const ShapePath &p : sh->paths) {
            // Summed over all paths of the shape. A curve counts as three elements, so 1000 curves
            // are 3000 here although the reader saw 1000 commands.
            elements += p.path.elementCount();
            if (elements > format::kMaxShapeElements)
                return QStringLiteral("shape too complex");
            // A Bézier curve stays within the hull of its control points, so their rectangle
            // bounds the path without working out the exact outline.
            const QRectF r = p.path.controlPointRect();
            if (!allWithin(std::initializer_list<double>{r.left(), r.right(), r.top(), r.bottom()},
                           format::kMaxCoordinate))
                return QStringLiteral("shape outside the drawable range");
            if (p.strokeWidth < 0 || p.strokeWidth > 1000)
                return QStringLiteral("shape stroke out of range");
        }
        return {};
    }
    if (auto *tx = std::get_if<TextSymbol>(&s.content)) {
        // a text box is drawn into a picture of its size
        if (tx->size <= 0 || tx->size > 1000 || tx->width < 0 || tx->height < 0 ||
            tx->width > format::kMaxPictureSide || tx->height > format::kMaxPictureSide ||
            tx->width * tx->height > double(format::kMaxPicturePixels))
            return QStringLiteral("text size out of range");
        return {};
    }
    if (auto *bt = std::get_if<ButtonSymbol>(&s.content)) {
        // -1 stands for a state the button does not have. Other values must be valid indexes
        // before isSound() uses them.
        for (int v : {bt->up, bt->over, bt->down, bt->hit})
            if (v != -1 && (v < 0 || v >= n || isSound(doc, v)))
                return QStringLiteral("button state refers to a missing symbol");
        return {};
    }
    if (auto *sd = std::get_if<SoundSymbol>(&s.content)) {
        if (!looksLikeSound(*sd))
            return QStringLiteral("sound data is not %1")
                .arg(sd->format == SoundSymbol::Format::Wav ? "WAV" : "MP3");
        return {};
    }
    return QStringLiteral("empty symbol");
}

// Symbols may nest but never contain themselves, and none may expand to an unbounded or too deep tree.
QString validateGraph(const MovieDocument &doc, qint64 maxDrawnSegments)
{
    // A depth-first walk with a stack of its own, so a long chain of symbols cannot exhaust the
    // call stack. Each symbol is worked out once and its totals are reused wherever it is placed,
    // so the cost follows the number of symbols and instances, not the size of the expanded tree.
    const int n = doc.symbols.size();
    // Open means the symbol is on the stack with its children still in progress; Done means its
    // size, depth and segments are final.
    enum State : quint8
    {
        Fresh,
        Open,
        Done
    };
    std::vector<State> state(size_t(n), Fresh);
    std::vector<qint64> size(size_t(n), 1);
    std::vector<int> depth(size_t(n), 1);
    // Shape segments a symbol draws, each placement of a shape counted: drawing costs that much.
    std::vector<qint64> segments(size_t(n), 0);
    struct Visit
    {
        int symbol;
        std::vector<int> kids; // listed once per visit, so wide timelines cost linear time
        size_t next = 0;
    };
    auto visit = [&](int s) {
        Visit v{s, {}, 0};
        if (auto *t = doc.symbols[s].timeline()) {
            v.kids.reserve(size_t(t->instances.size()));
            // A symbol is listed once per instance, so repeated use counts each time. Instances
            // that are never on the same frame all count too, which makes the totals an upper
            // bound for a single frame.
            for (const Instance &in : t->instances)
                v.kids.push_back(in.symbol);
        } else if (auto *b = std::get_if<ButtonSymbol>(&doc.symbols[s].content)) {
            for (int k : {b->up, b->over, b->down, b->hit})
                if (k >= 0)
                    v.kids.push_back(k);
        } else if (auto *shape = std::get_if<ShapeSymbol>(&doc.symbols[s].content)) {
            for (const ShapePath &p : shape->paths)
                segments[size_t(s)] += p.path.elementCount();
        }
        state[size_t(s)] = Open;
        return v;
    };
    std::vector<Visit> stack;
    for (int startSymbol = 0; startSymbol < n; ++startSymbol) {
        if (state[size_t(startSymbol)] != Fresh)
            continue;
        stack.push_back(visit(startSymbol));
        while (!stack.empty()) {
            // A reference into the vector, which push_back() may move to other memory. That is why
            // the loop continues right after a push and takes the reference anew.
            Visit &top = stack.back();
            if (top.next < top.kids.size()) {
                const int c = top.kids[top.next++];
                // An Open child is this symbol or one that encloses it, so the nesting would never
                // end. A Done child is merely used again, which is allowed.
                if (state[size_t(c)] == Open)
                    return QStringLiteral("%1 contains itself").arg(symbolLabel(doc, c));
                if (state[size_t(c)] == Fresh)
                    stack.push_back(visit(c));
                continue;
            }
            // Reached when all children are Done. A timeline with ten instances of a symbol that
            // itself holds ten shapes: the inner one counts 1 + 10 = 11, the outer one 1 + 10 * 11
            // = 111.
            qint64 total = 1;
            qint64 drawn = segments[size_t(top.symbol)];
            int levels = 1;
            for (int c : top.kids) {
                // Held at one above the limit, so the sums cannot overflow and the tests below
                // still see that the limit is passed.
                total = qMin(total + size[size_t(c)], format::kMaxTreeSize + 1);
                drawn = qMin(drawn + segments[size_t(c)], maxDrawnSegments + 1);
                // A symbol without children has depth 1; a timeline holding a button that holds a
                // shape has depth 3.
                levels = qMax(levels, depth[size_t(c)] + 1);
            }
            size[size_t(top.symbol)] = total;
            segments[size_t(top.symbol)] = drawn;
            depth[size_t(top.symbol)] = levels;
            state[size_t(top.symbol)] = Done;
            if (total > format::kMaxTreeSize)
                return QStringLiteral("%1 expands to too many objects").arg(symbolLabel(doc, top.symbol));
            if (drawn > maxDrawnSegments)
                return QStringLiteral("%1 draws more than %2 shape segments, all its placements counted")
                    .arg(symbolLabel(doc, top.symbol))
                    .arg(maxDrawnSegments);
            if (levels > format::kMaxNesting)
                return QStringLiteral("%1 nests symbols too deep").arg(symbolLabel(doc, top.symbol));
            stack.pop_back();
        }
    }
    return {};
}

} // namespace

// Reads only the header: the 8-byte signature, a chunk length, the name IHDR, then width at offset
// 16 and height at 20, both big-endian, hence the 24 bytes required. On false, width and height
// are left untouched.
bool pngSize(QByteArrayView png, int &width, int &height)
{
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (png.size() < 24 || std::memcmp(png.data(), signature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    const quint32 w = qFromBigEndian<quint32>(png.data() + 16);
    const quint32 h = qFromBigEndian<quint32>(png.data() + 20);
    // A value of 2^31 or more would turn negative as an int; cut to the largest int, it fails the
    // size limits instead.
    width = int(qMin<quint32>(w, 0x7fffffff));
    height = int(qMin<quint32>(h, 0x7fffffff));
    return true;
}

// Goes from the stage to the single symbols and then to the graph. That order is needed:
// validateGraph() uses child indexes unchecked, and they are known to be in range only after every
// symbol has passed.
QString validateMovie(const MovieDocument &doc, qint64 maxDrawnSegments)
{
    // A document may also be built in code without passing through Reader, so finite numbers are
    // checked here first; NaN would pass the comparisons that follow.
    if (!finiteAll({doc.stageWidth, doc.stageHeight, doc.frameRate}) || doc.stageWidth <= 0 ||
        doc.stageHeight <= 0 || doc.stageWidth > format::kMaxStageSide ||
        doc.stageHeight > format::kMaxStageSide)
        return QStringLiteral("stage size out of range");
    if (doc.frameRate <= 0 || doc.frameRate > format::kMaxFrameRate)
        return QStringLiteral("frame rate out of range");
    if (doc.symbols.size() > format::kMaxSymbols)
        return QStringLiteral("too many symbols");
    if (doc.root < 0 || doc.root >= doc.symbols.size() || !doc.symbols[doc.root].timeline())
        return QStringLiteral("root is not a timeline");
    QSet<QString> names, linkages;
    for (int i = 0; i < doc.symbols.size(); ++i) {
        const Symbol &s = doc.symbols[i];
        if (s.name.isEmpty() || names.contains(s.name))
            return QStringLiteral("symbol %1 has an empty or repeated name").arg(i);
        names.insert(s.name);
        // Many symbols may go without an exported name, but a given one must be unique for
        // findLinkage() to have a single answer.
        if (!s.linkage.isEmpty()) {
            if (linkages.contains(s.linkage))
                return QStringLiteral("linkage name '%1' is used twice").arg(s.linkage);
            linkages.insert(s.linkage);
        }
    }
    qint64 pixels = 0; // small files of plain colour can declare huge pictures
    for (int i = 0; i < doc.symbols.size(); ++i) {
        const QString e = validateSymbol(doc, doc.symbols[i]);
        if (!e.isEmpty())
            return symbolLabel(doc, i) + QStringLiteral(": ") + e;
        if (auto *b = std::get_if<BitmapSymbol>(&doc.symbols[i].content)) {
            int w = 0, h = 0;
            pngSize(b->png, w, h);
            // Each picture has just passed its own limit and the sum is tested after every step,
            // so it cannot overflow. The multiplication is done in 64 bits for the same reason.
            pixels += qint64(w) * h;
            if (pixels > format::kMaxMoviePixels)
                return QStringLiteral("pictures of more than %1 pixels in all").arg(format::kMaxMoviePixels);
        }
    }
    // A negative limit counts as 0 and permits no shape segments. A quarter of the largest value
    // leaves room for the additions in validateGraph().
    return validateGraph(doc,
                         std::clamp<qint64>(maxDrawnSegments, 0, std::numeric_limits<qint64>::max() / 4));
}

// Writes the magic, the version, two zero bytes for the flags and the body size, 12 bytes in all,
// and then the packed body. The document is not validated here, so one that breaks the limits is
// refused only when it is read back.
QByteArray writeMovie(const MovieDocument &doc, int compressionLevel)
{
    Writer body;
    body.document(doc);
    const QByteArray packed = base::zlibDeflate(body.out, compressionLevel);
    Writer file;
    file.out.append(format::kMagic, 4);
    char v[2];
    qToLittleEndian(format::kVersion, v);
    file.out.append(v, 2);
    file.out.append(2, '\0');
    // The size before compression, which readMovie() needs to know how much to inflate.
    file.u32(quint32(body.out.size()));
    file.out.append(packed);
    return file.out;
}

// Returns the document, or null with the reason. The length test comes first because the header
// fields are read at fixed offsets.
ParseResult readMovie(QByteArrayView bytes, qint64 maxDrawnSegments)
{
    auto failure = [](const QString &e) { return ParseResult{nullptr, e}; };
    if (bytes.size() < format::kHeaderSize || std::memcmp(bytes.data(), format::kMagic, 4) != 0)
        return failure(QStringLiteral("not a movie file"));
    const quint16 version = qFromLittleEndian<quint16>(bytes.data() + 4);
    if (version != format::kVersion)
        return failure(QStringLiteral("unsupported movie format version %1").arg(version));
    // A flag bit this reader does not know is refused, as the rest could otherwise be misread.
    if (qFromLittleEndian<quint16>(bytes.data() + 6) != 0)
        return failure(QStringLiteral("unknown movie header flags"));
    const quint32 bodySize = qFromLittleEndian<quint32>(bytes.data() + 8);
    // Checked before inflating, so the header cannot ask for an output buffer above the limit.
    if (bodySize == 0 || qsizetype(bodySize) > format::kMaxBodyBytes)
        return failure(QStringLiteral("movie body size out of range"));

    QByteArray body;
    QString error;
    if (!base::zlibInflateExact(bytes.sliced(format::kHeaderSize), qsizetype(bodySize), body, error))
        return failure(error);

    // The Reader points into body, which must stay unchanged while r is in use. Strings and data
    // are copied out, so the document does not depend on body afterwards.
    Reader r(body.constData(), body.size());
    auto doc = std::make_shared<MovieDocument>();
    doc->stageWidth = r.f64();
    doc->stageHeight = r.f64();
    doc->frameRate = r.f64();
    const quint8 flags = r.u8();
    if (flags > 1)
        r.fail(QStringLiteral("unknown movie flags"));
    doc->scriptable = flags & 1;
    doc->rootClass = r.str();
    doc->root = r.i32();
    // Two string lengths, a property count and the kind byte make 13 bytes, and any content adds
    // at least one more.
    const quint32 count = r.count(14, format::kMaxSymbols);
    doc->symbols.reserve(count);
    for (quint32 i = 0; i < count && !r.failed(); ++i) {
        Symbol s;
        if (r.symbol(s))
            doc->symbols.append(std::move(s));
        else
            r.fail(QStringLiteral("bad symbol %1").arg(i));
    }
    // Leftover bytes mean that the fields were not read as they were written, so the document is
    // refused even though each field could be read.
    if (!r.failed() && !r.atEnd())
        r.fail(QStringLiteral("bytes after the movie body"));
    if (r.failed())
        return failure(QStringLiteral("damaged movie body: ") + r.error);
    // Parsing covers the encoding alone; ranges and references between symbols are checked here,
    // once all symbols are known.
    error = validateMovie(*doc, maxDrawnSegments);
    if (!error.isEmpty())
        return failure(error);
    return ParseResult{std::move(doc), {}};
}

} // namespace engine::movie
