#pragma once

namespace engine::display {

enum class CursorShape
{
    Arrow,
    Hand,
    // The system pointer is hidden (the app draws a cursor of its own).
    Hidden
};

// Where the pointer's look goes: the view's cursor in the app, a recording fake in tests.
class CursorSurface
{
public:
    virtual ~CursorSurface() = default;
    virtual void setCursorShape(CursorShape shape) = 0;
};

} // namespace engine::display
