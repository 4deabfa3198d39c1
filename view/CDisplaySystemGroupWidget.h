#pragma once

#include <QWidget>

class CDisplaySystemWidget;
class QToolBar;
class ZizDisplaySystem;

// The content of a tree tab: a tool bar, a ribbon and the framed OpenGL view of one display
// system, on top of each other. Qt's own close requests are refused: a tab closes only through
// the main window's close command, which deletes this widget with its view and display system.
class CDisplaySystemGroupWidget : public QWidget
{
    Q_OBJECT

public:
    // The group owns the display system: it goes with the group, its view's context current.
    CDisplaySystemGroupWidget(ZizDisplaySystem* pSystem, QWidget* pParent);
    ~CDisplaySystemGroupWidget() override;

    ZizDisplaySystem* DisplaySystem() const { return m_pSystem; }
    // Set by the close commands before the group is deleted.
    void SetClosing() { m_bClosing = true; }
    bool IsClosing() const { return m_bClosing; }

    QSize sizeHint() const override { return QSize(300, 400); }

    QToolBar* m_pToolBar;
    CDisplaySystemWidget* m_pDisplayWidget;
    QWidget* m_pRibbon;

private:
    ZizDisplaySystem* m_pSystem;
    bool m_bClosing = false;

protected:
    void closeEvent(QCloseEvent* pEvent) override;
};
