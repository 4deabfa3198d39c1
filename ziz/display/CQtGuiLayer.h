#pragma once

class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;

// The second interface of the Qt-based views: the Qt events that have no counterpart in
// ZizDisplaySystem. A view's OpenGL widget finds it by a dynamic cast of its display system,
// so key presses and releases arrive here rather than in the display system's key hooks.
class CQtGuiLayer
{
public:
    virtual void KeyPressEvent(QKeyEvent*) {}
    virtual void KeyReleaseEvent(QKeyEvent*) {}
    virtual void DropEvent(QDropEvent*) {}
    virtual void DragMoveEvent(QDragMoveEvent*) {}
    virtual void LeaveEvent(QEvent*) {}
    virtual void FocusOutEvent(QFocusEvent*) {}
    virtual void FocusInEvent(QFocusEvent*) {}

protected:
    // For the views' own use.
    void* m_pGuiData = nullptr;
};
