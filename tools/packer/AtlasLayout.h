#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

namespace qxpack {

inline constexpr int kMaxPageSide = 2048;
inline constexpr int kPadding = 2;

// Where one rectangle went: its page and its top-left corner.
struct Placement
{
    int page = -1;
    QPoint pos;
};

// Packs rectangles onto as few pages as it can (at most kMaxPageSide square each, kPadding
// pixels between rectangles), larger ones first. Returns one placement per input and the
// size each page needs.
QList<Placement> packRects(const QList<QSize> &sizes, QList<QSize> *pageSizes);

} // namespace qxpack
