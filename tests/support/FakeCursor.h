/*
 * Keeps the shapes it is given in call order, repeats included, so a test can check the current
 * look or the whole sequence.
 */
#pragma once

#include "engine/display/Cursor.h"

#include <QList>

namespace qxtest {

// Records every look the stage gives the pointer.
class FakeCursor : public engine::display::CursorSurface
{
public:
    void setCursorShape(engine::display::CursorShape shape) override { m_shapes.append(shape); }

    engine::display::CursorShape shape() const
    {
        // Before the first call there is no last entry to read, so Arrow is the answer.
        return m_shapes.isEmpty() ? engine::display::CursorShape::Arrow : m_shapes.last();
    }
    const QList<engine::display::CursorShape> &history() const { return m_shapes; }

private:
    QList<engine::display::CursorShape> m_shapes;
};

} // namespace qxtest
