#pragma once

#include <QByteArray>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <QVariantMap>

#include <array>
#include <variant>

namespace engine::movie {

// Free-form data on symbols and instances: values are QString, double or QVariantList of those.
using Properties = QVariantMap;

struct Matrix
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    QTransform toTransform() const { return QTransform(a, b, c, d, tx, ty); }
    bool operator==(const Matrix &) const = default;
};

// Per-channel multiply then add (channels red, green, blue, alpha; adds in 0..255 units).
struct ColorTransform
{
    std::array<double, 4> mul{1, 1, 1, 1};
    std::array<double, 4> add{0, 0, 0, 0};

    bool isIdentity() const { return *this == ColorTransform{}; }
    bool operator==(const ColorTransform &) const = default;
};

// A filter as a placement of the file asks for it; the timeline makes the display::Filter.
struct FilterSpec
{
    enum class Kind : quint8
    {
        Blur,
        Glow,
        DropShadow,
        ColorMatrix
    };
    Kind kind = Kind::Blur;
    double blurX = 0, blurY = 0;
    double strength = 1;
    double distance = 0, angle = 45;
    quint32 color = 0xff000000;
    std::array<double, 20> matrix{};

    bool operator==(const FilterSpec &) const = default;
};

// One child of a timeline, identified by a stable id across all its frames.
struct Instance
{
    quint32 id = 0;
    int symbol = -1;
    QString name;
    Properties props;
};

// How an instance stands on the frames of one key frame span.
struct Placement
{
    quint32 instance = 0;
    Matrix matrix;
    double alpha = 1;
    ColorTransform colour;
    QList<FilterSpec> filters;
    quint32 mask = 0; // instance id of the mask on the same frame, 0 for none
    bool visible = true;

    bool operator==(const Placement &) const = default;
};

// Frames start .. start + length - 1 share one display list (back to front).
struct KeyFrame
{
    int start = 1;
    int length = 1;
    QList<Placement> placements;
};

struct Action
{
    enum class Op : quint8
    {
        Stop,
        Play,
        GotoAndPlay,
        GotoAndStop,
        StartSound,
        StopSound
    };
    Op op = Op::Stop;
    int frame = 0;  // target frame when no label is given
    QString label;  // target label (goto ops)
    int sound = -1; // symbol index (sound ops)
};

struct FrameActions
{
    int frame = 1;
    QList<Action> actions;
};

// A sound bound to the playhead: it plays while the playhead is within its frames.
struct SoundTrack
{
    int sound = -1;
    int startFrame = 1;
    int endFrame = 1;
};

struct Label
{
    QString name;
    int frame = 1;
};

struct TimelineSymbol
{
    int frameCount = 1;
    QList<Label> labels;
    QList<Instance> instances;   // in id order
    QList<KeyFrame> keys;        // cover frames 1..frameCount without gap, in order
    QList<FrameActions> actions; // ascending frame order
    QList<SoundTrack> tracks;

    const KeyFrame &keyFor(int frame) const;
    const Instance *instance(quint32 id) const;
    const QList<Action> *actionsAt(int frame) const;
    int labelFrame(const QString &name) const; // 0 when unknown
};

struct BitmapSymbol
{
    QByteArray png;
    double width = 0, height = 0; // design units
    int pixelWidth = 0, pixelHeight = 0;
};

struct ShapePath
{
    QPainterPath path;
    quint32 fill = 0;   // ARGB, alpha 0 = no fill
    quint32 stroke = 0; // ARGB, alpha 0 = no stroke
    double strokeWidth = 0;
};

struct ShapeSymbol
{
    QList<ShapePath> paths;
};

struct TextSymbol
{
    enum class Kind : quint8
    {
        Static,
        Dynamic,
        Input
    };
    enum class Align : quint8
    {
        Left,
        Center,
        Right
    };
    Kind kind = Kind::Static;
    QString text;
    QString font;
    double size = 12;
    quint32 color = 0xff000000;
    Align align = Align::Left;
    bool wrap = false;
    bool bold = false;
    double width = 100, height = 20;
};

struct ButtonSymbol
{
    int up = -1, over = -1, down = -1, hit = -1;
};

struct SoundSymbol
{
    enum class Format : quint8
    {
        Mp3,
        Wav
    };
    Format format = Format::Wav;
    QByteArray data;
};

struct Symbol
{
    QString name;    // unique within the movie
    QString linkage; // exported name for library look-ups, may be empty
    Properties props;
    std::variant<TimelineSymbol, BitmapSymbol, ShapeSymbol, TextSymbol, ButtonSymbol, SoundSymbol> content;

    const TimelineSymbol *timeline() const { return std::get_if<TimelineSymbol>(&content); }
};

struct MovieDocument
{
    double stageWidth = 550, stageHeight = 400, frameRate = 24;
    bool scriptable = true; // current generation: its root can be reached by the app
    QString rootClass;
    int root = -1; // index of the root timeline symbol
    QList<Symbol> symbols;

    int findLinkage(const QString &linkage) const;
    int findName(const QString &name) const;
};

} // namespace engine::movie
