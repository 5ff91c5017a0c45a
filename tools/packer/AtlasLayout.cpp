/*
 * Rectangles are sorted tallest first, then each goes to the first page with room, and a new page
 * is opened when none has any. A page tracks only its top contour: insert asks fits for the
 * resting height at each segment, takes the lowest, and place raises the contour there. Space
 * enclosed below the contour is not used again. Results are stored under the caller's indices, so
 * the sorting does not show outside.
 */
#include "AtlasLayout.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace qxpack {

namespace {

// Bottom-left skyline packing: the page's top contour is a list of segments.
class Skyline
{
public:
    Skyline() { m_segments.push_back({0, 0, kMaxPageSide + kPadding}); }

    // w and h include the padding; the page side grows by the padding so that the last
    // rectangle may touch the real edge.
    bool insert(int w, int h, QPoint *at)
    {
        int bestY = INT_MAX, bestX = INT_MAX, bestIndex = -1;
        for (int i = 0; i < int(m_segments.size()); ++i) {
            int y;
            if (!fits(i, w, h, &y))
                continue;
            if (y < bestY || (y == bestY && m_segments[i].x < bestX)) {
                bestY = y;
                bestX = m_segments[i].x;
                bestIndex = i;
            }
        }
        if (bestIndex < 0)
            return false;
        place(bestIndex, w, h, bestY);
        *at = QPoint(bestX, bestY);
        m_used = m_used.expandedTo(QSize(bestX + w - kPadding, bestY + h - kPadding));
        return true;
    }

    QSize used() const { return m_used; }

private:
    struct Segment
    {
        int x, y, w;
    };

    // Puts the left edge at the segment's start and walks right until w is covered; the highest
    // segment met carries the rectangle. With {0,10,5} and {5,4,20}, w = 8 spans both and rests at
    // y = 10. y is set only on success.
    bool fits(int index, int w, int h, int *y) const
    {
        const int side = kMaxPageSide + kPadding;
        if (m_segments[index].x + w > side)
            return false;
        int top = 0, left = w;
        for (int i = index; left > 0; ++i) {
            if (i >= int(m_segments.size()))
                return false;
            top = std::max(top, m_segments[i].y);
            if (top + h > side)
                return false;
            left -= m_segments[i].w;
        }
        *y = top;
        return true;
    }

    // Adds the new top, then trims what it covers. Placing 30 by 20 on {0,0,100} leaves {0,20,30}
    // and {30,0,70}.
    void place(int index, int w, int h, int y)
    {
        const int x = m_segments[index].x;
        m_segments.insert(m_segments.begin() + index, {x, y + h, w});
        const int end = x + w;
        for (int i = index + 1; i < int(m_segments.size());) {
            Segment &s = m_segments[i];
            if (s.x >= end)
                break;
            const int cut = end - s.x;
            if (cut >= s.w) {
                m_segments.erase(m_segments.begin() + i);
                // The next segment has moved into slot i, so i must not advance.
                continue;
            }
            s.x += cut;
            s.w -= cut;
            break;
        }
        // Neighbours at the same height are one segment.
        for (int i = 0; i + 1 < int(m_segments.size());) {
            if (m_segments[i].y == m_segments[i + 1].y) {
                m_segments[i].w += m_segments[i + 1].w;
                m_segments.erase(m_segments.begin() + i + 1);
            } else {
                // Advancing only when nothing merged lets a run of three equal heights collapse
                // into one.
                ++i;
            }
        }
    }

    // Ordered by x without gaps or overlaps, together spanning the full padded side; fits and
    // place both depend on this.
    std::vector<Segment> m_segments;
    QSize m_used;
};

} // namespace

QList<Placement> packRects(const QList<QSize> &sizes, QList<QSize> *pageSizes)
{
    QList<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equal sizes in input order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (sizes[a].height() != sizes[b].height())
            return sizes[a].height() > sizes[b].height();
        return sizes[a].width() > sizes[b].width();
    });

    QList<Placement> result(sizes.size());
    std::vector<Skyline> pages;
    for (int index : order) {
        const int w = sizes[index].width() + kPadding, h = sizes[index].height() + kPadding;
        QPoint at;
        int page = 0;
        for (; page < int(pages.size()); ++page)
            if (pages[page].insert(w, h, &at))
                break;
        if (page == int(pages.size())) {
            pages.emplace_back();
            pages.back().insert(w, h, &at); // every texture fits an empty page (checked before)
        }
        result[index] = {page, at};
    }
    // Replaces whatever the caller had in the list; empty input yields no pages.
    pageSizes->clear();
    for (const Skyline &s : pages)
        pageSizes->append(s.used());
    return result;
}

} // namespace qxpack
