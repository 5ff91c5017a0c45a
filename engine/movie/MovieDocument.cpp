/*
 * Answers look-ups on a movie: key frames, instances and actions by binary search, labels and
 * symbols by a scan from the front. The binary searches need lists in order, which reading and
 * validation establish.
 */
#include "engine/movie/MovieDocument.h"

#include <algorithm>

namespace engine::movie {

const KeyFrame &TimelineSymbol::keyFor(int frame) const
{
    // keys are validated to tile 1..frameCount, so a binary search on start always lands
    auto it = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const KeyFrame &k) { return f < k.start; });
    // The search finds the first key starting after the frame, and the one before it covers the
    // frame. With starts 1, 5 and 9, frame 6 finds 9 and steps back to 5; a frame below 1 gets the
    // first key.
    return it == keys.begin() ? keys.front() : *(it - 1);
}

const Instance *TimelineSymbol::instance(quint32 id) const
{
    // ids are 1..n in the usual case; otherwise instances are kept sorted by id
    if (id >= 1 && id <= quint32(instances.size()) && instances[id - 1].id == id)
        return &instances[id - 1];
    auto it = std::lower_bound(instances.begin(), instances.end(), id,
                               [](const Instance &i, quint32 v) { return i.id < v; });
    return it != instances.end() && it->id == id ? &*it : nullptr;
}

const QList<Action> *TimelineSymbol::actionsAt(int frame) const
{
    auto it = std::lower_bound(actions.begin(), actions.end(), frame,
                               [](const FrameActions &a, int f) { return a.frame < f; });
    return it != actions.end() && it->frame == frame ? &it->actions : nullptr;
}

int TimelineSymbol::labelFrame(const QString &name) const
{
    for (const Label &l : labels)
        if (l.name == name)
            return l.frame;
    return 0;
}

int MovieDocument::findLinkage(const QString &linkage) const
{
    // Symbols without an exported name have an empty linkage, so an empty request would otherwise
    // match one of them.
    if (linkage.isEmpty())
        return -1;
    for (int i = 0; i < symbols.size(); ++i)
        if (symbols[i].linkage == linkage)
            return i;
    return -1;
}

int MovieDocument::findName(const QString &name) const
{
    for (int i = 0; i < symbols.size(); ++i)
        if (symbols[i].name == name)
            return i;
    return -1;
}

} // namespace engine::movie
