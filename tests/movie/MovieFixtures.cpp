/*
 * Builds movie documents in memory for the tests. Each part made through Builder goes to the end
 * of doc.symbols and the call gives back its index, and timelines, buttons, actions and tracks
 * refer to other symbols by that index. So a part is added before whatever holds it, and setRoot
 * comes once the root's index is known. The ready-made movies follow this order and return the
 * document by value; bytesOf turns one into file bytes through writeMovie.
 */
#include "MovieFixtures.h"

#include "support/Files.h"

#include "engine/movie/MovieFormat.h"

#include <QtEndian>

namespace fixtures {

QByteArray tinyPng(int width, int height, QRgb colour)
{
    return qxtest::pngBytes(width, height, colour);
}

QByteArray tinyWav(int samples)
{
    return qxtest::wavBytes(samples);
}

int Builder::bitmap(const QString &name, int w, int h)
{
    BitmapSymbol b;
    b.png = tinyPng(w, h);
    b.pixelWidth = w;
    b.pixelHeight = h;
    b.width = w;
    b.height = h;
    doc.symbols.append(Symbol{name, {}, {}, b});
    return int(doc.symbols.size() - 1);
}

int Builder::shape(const QString &name, QRectF rect, quint32 fill)
{
    ShapeSymbol s;
    ShapePath p;
    p.path.addRect(rect);
    p.fill = fill;
    s.paths.append(p);
    doc.symbols.append(Symbol{name, {}, {}, s});
    return int(doc.symbols.size() - 1);
}

int Builder::text(const QString &name, const QString &content)
{
    TextSymbol t;
    t.kind = TextSymbol::Kind::Dynamic;
    t.text = content;
    t.font = QStringLiteral("黑体");
    doc.symbols.append(Symbol{name, {}, {}, t});
    return int(doc.symbols.size() - 1);
}

int Builder::sound(const QString &name)
{
    SoundSymbol s;
    s.format = SoundSymbol::Format::Wav;
    s.data = tinyWav();
    doc.symbols.append(Symbol{name, {}, {}, s});
    return int(doc.symbols.size() - 1);
}

// Turns children with frame spans into key frames. It makes one instance per child, then walks the
// frames, lists the children present on each and starts a new key only where that list differs
// from the previous frame's. With 10 frames and one child limited to 6..10, as in rootWithChild,
// this gives two keys: start 1, length 5, and start 6, length 5.
int Builder::timeline(const QString &name, int frames, const QList<Child> &children, const QString &linkage)
{
    TimelineSymbol t;
    t.frameCount = frames;
    quint32 id = 0;
    std::vector<std::pair<int, int>> spans;
    for (const Child &c : children) {
        Instance in;
        // Ids start at 1 and follow the order of `children`; the placement loop below relies on
        // this when it computes i + 1.
        in.id = ++id;
        in.symbol = c.symbol;
        in.name = c.name;
        t.instances.append(in);
        // A `to` of 0 becomes the last frame here, so the loop below can compare against plain
        // inclusive bounds.
        spans.push_back({c.from, c.to == 0 ? frames : c.to});
    }
    for (int f = 1; f <= frames; ++f) {
        QList<Placement> list;
        for (int i = 0; i < children.size(); ++i) {
            if (f < spans[size_t(i)].first || f > spans[size_t(i)].second)
                continue;
            Placement p;
            p.instance = quint32(i + 1);
            p.matrix.tx = children[i].x;
            p.matrix.ty = children[i].y;
            list.append(p);
        }
        // Each frame either lengthens the last key or opens the next, so the keys cover 1..frames
        // without a gap. On frame 1 there is no key yet, so the isEmpty test has to come before
        // back(). Frames without children still get a key, with an empty list.
        if (!t.keys.isEmpty() && t.keys.back().placements == list)
            ++t.keys.back().length;
        else
            t.keys.append(KeyFrame{f, 1, list});
    }
    doc.symbols.append(Symbol{name, linkage, {}, t});
    return int(doc.symbols.size() - 1);
}

void Builder::label(int timeline, const QString &name, int frame)
{
    tl(timeline).labels.append(Label{name, frame});
}

// Keeps one entry per frame: a second action on the same frame joins the existing entry and runs
// through no sorting.
void Builder::action(int timeline, int frame, Action a)
{
    auto &actions = tl(timeline).actions;
    for (FrameActions &fa : actions)
        if (fa.frame == frame) {
            fa.actions.append(a);
            return;
        }
    actions.append(FrameActions{frame, {a}});
    // Callers may add frames in any order, but the reader refuses a list that is not ascending, so
    // a new entry is sorted into place.
    std::sort(actions.begin(), actions.end(),
              [](const FrameActions &x, const FrameActions &y) { return x.frame < y.frame; });
}

MovieDocument longClip()
{
    Builder b;
    b.doc.frameRate = 24;
    const int narration = b.sound(QStringLiteral("narration"));
    const int dot = b.shape(QStringLiteral("dot"));
    const int root = b.timeline(QStringLiteral("lesson"), 3000, {{dot, QStringLiteral("dot")}});
    b.tl(root).tracks.append(SoundTrack{narration, 1, 3000});
    b.setRoot(root);
    return b.doc;
}

MovieDocument rootWithChild()
{
    Builder b;
    b.doc.stageWidth = 960;
    b.doc.stageHeight = 480;
    const int dot = b.shape(QStringLiteral("dot"));
    const int title = b.text(QStringLiteral("titleText"), QStringLiteral("标题"));
    const int inner = b.timeline(QStringLiteral("inner"), 101, {{dot, QStringLiteral("dot")}});
    const int root = b.timeline(QStringLiteral("root"), 10,
                                {{inner, QStringLiteral("mc"), 1, 0, 10, 20},
                                 {dot, QStringLiteral("onlyLater"), 6, 10},
                                 {title, QStringLiteral("title")}});
    b.label(root, QStringLiteral("start"), 1);
    b.label(root, QStringLiteral("Pdu1"), 5);
    b.setRoot(root);
    return b.doc;
}

MovieDocument wideNoScript()
{
    Builder b;
    b.doc.stageWidth = 1400;
    b.doc.stageHeight = 480;
    b.doc.scriptable = false;
    const int dot = b.shape(QStringLiteral("dot"));
    b.setRoot(b.timeline(QStringLiteral("root"), 20, {{dot, QStringLiteral("dot")}}));
    return b.doc;
}

MovieDocument withRootClass(const QString &className)
{
    MovieDocument doc = rootWithChild();
    doc.rootClass = className;
    return doc;
}

// The format tests address these symbols by number, so the order of creation matters: pic 0, box
// 1, txt 2, snd 3, btn 4, inner 5, root 6.
MovieDocument everything()
{
    Builder b;
    b.doc.stageWidth = 960;
    b.doc.stageHeight = 480;
    b.doc.frameRate = 30;
    const int pic = b.bitmap(QStringLiteral("pic"), 8, 6);
    const int box = b.shape(QStringLiteral("box"));
    const int txt = b.text(QStringLiteral("txt"), QStringLiteral("你好"));
    const int snd = b.sound(QStringLiteral("ding"));
    // Builder has no call for buttons, so the symbol is appended by hand and its index taken the
    // same way as in Builder.
    b.doc.symbols.append(
        Symbol{QStringLiteral("btn"), QStringLiteral("Btn"), {}, ButtonSymbol{box, box, pic, box}});
    const int btn = int(b.doc.symbols.size() - 1);
    const int inner =
        b.timeline(QStringLiteral("inner"), 4, {{pic, QStringLiteral("p")}}, QStringLiteral("Inner"));
    const int root = b.timeline(QStringLiteral("root"), 12,
                                {{inner, QStringLiteral("mc")},
                                 {box, QStringLiteral("maskBox")},
                                 {txt, QStringLiteral("label"), 3, 8},
                                 {btn, QStringLiteral("button")}});
    // This reference points into doc.symbols, so no symbol may be appended while it is in use.
    TimelineSymbol &t = b.tl(root);
    t.instances[0].props.insert(QStringLiteral("kind"), QStringLiteral("clip"));
    t.instances[0].props.insert(QStringLiteral("list"),
                                QVariantList{1.0, QStringLiteral("two"), QVariantList{3.0}});
    // The text on frames 3..8 splits the root into keys 1..2, 3..8 and 9..12. Each key holds its
    // own copy of the placement, so the mask and filters are set in all three. Mask 2 is the id of
    // maskBox, which is present on every frame.
    for (KeyFrame &k : t.keys)
        for (Placement &p : k.placements)
            if (p.instance == 1) {
                p.mask = 2;
                p.alpha = 0.5;
                p.colour.mul = {1, 0.5, 0.5, 1};
                FilterSpec glow;
                glow.kind = FilterSpec::Kind::Glow;
                glow.blurX = glow.blurY = 6;
                glow.color = 0xffffcc00;
                FilterSpec grey;
                grey.kind = FilterSpec::Kind::ColorMatrix;
                grey.matrix[18] = 1;
                p.filters = {glow, grey};
            }
    b.label(root, QStringLiteral("middle"), 6);
    b.action(root, 1, Action{Action::Op::StartSound, 0, {}, snd});
    b.action(root, 10, Action{Action::Op::GotoAndPlay, 0, QStringLiteral("middle"), -1});
    b.action(root, 12, Action{Action::Op::Stop});
    t.tracks.append(SoundTrack{snd, 2, 9});
    b.doc.symbols[root].props.insert(QStringLiteral("author"), QStringLiteral("tests"));
    b.setRoot(root);
    return b.doc;
}

// Builds from the inside out, so the last timeline made is the outermost and becomes the root.
// Depth 2 gives level1 holding level0 holding the leaf; depth 0 would make the shape itself the
// root.
MovieDocument nestedChain(int depth)
{
    Builder b;
    int level = b.shape(QStringLiteral("leaf"));
    for (int i = 0; i < depth; ++i)
        level = b.timeline(QStringLiteral("level%1").arg(i), 1, {{level, QStringLiteral("c")}});
    b.setRoot(level);
    return b.doc;
}

QByteArray bytesOf(const MovieDocument &doc)
{
    return writeMovie(doc);
}

} // namespace fixtures
