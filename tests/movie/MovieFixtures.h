#pragma once

#include "engine/movie/MovieDocument.h"

#include <QByteArray>

// Movies built in code for the tests: small, exact, and each showing one thing.
namespace fixtures {

using namespace engine::movie;

QByteArray tinyPng(int width = 4, int height = 4, QRgb colour = 0xffff0000);
QByteArray tinyWav(int samples = 800);

// Adds symbols to a document and returns their index.
class Builder
{
public:
    MovieDocument doc;

    int bitmap(const QString &name, int w = 4, int h = 4);
    int shape(const QString &name, QRectF rect = {0, 0, 10, 10}, quint32 fill = 0xff3366cc);
    int text(const QString &name, const QString &content = {});
    int sound(const QString &name);
    // A timeline whose children each stay on frames [from, to] at a fixed place.
    struct Child
    {
        int symbol;
        QString name;
        int from = 1;
        int to = 0; // 0: to the end
        double x = 0, y = 0;
    };
    int timeline(const QString &name, int frames, const QList<Child> &children = {},
                 const QString &linkage = {});
    TimelineSymbol &tl(int index) { return std::get<TimelineSymbol>(doc.symbols[index].content); }
    void label(int timeline, const QString &name, int frame);
    void action(int timeline, int frame, Action a);
    void setRoot(int index) { doc.root = index; }
};

// A 3000-frame clip at 24 fps as the root, with a synced narration track over all frames.
MovieDocument longClip();
// A root of 10 frames holding "mc", a child clip of 101 frames; a label "Pdu1" at frame 5 of the
// root; a child "onlyLater" that exists on frames 6..10 only; a child "title" on every frame.
MovieDocument rootWithChild();
// A movie declared 1400 x 480 whose code cannot be reached.
MovieDocument wideNoScript();
// A movie naming a root class.
MovieDocument withRootClass(const QString &className);
// A little of everything: bitmap, shape, text, sound, button, nested timelines, labels,
// actions, masks, filters, colour transforms, properties.
MovieDocument everything();

// `depth` timelines, each holding the next, around one shape.
MovieDocument nestedChain(int depth);

QByteArray bytesOf(const MovieDocument &doc);

} // namespace fixtures
