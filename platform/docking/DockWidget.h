#pragma once

#include <QDockWidget>

namespace ads
{

class CDockAreaWidget;
class CDockManager;

// One dockable pane: a Qt dock widget titled after its pane, whose toggle-view action shows and
// hides it from a menu.
class CDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    enum eInsertMode
    {
        AutoScrollArea,
        ForceScrollArea,
        ForceNoScrollArea
    };
    enum eMinimumSizeHintMode
    {
        MinimumSizeHintFromDockWidget,
        MinimumSizeHintFromContent,
        MinimumSizeHintFromContentMinimumSize
    };

    explicit CDockWidget(const QString& strTitle, QWidget* pParent = nullptr);

    // The pane; with a scroll area the pane scrolls inside the dock.
    void setWidget(QWidget* pWidget, eInsertMode eMode = AutoScrollArea);
    QWidget* widget() const { return m_pContent; }
    void setMinimumSizeHintMode(eMinimumSizeHintMode eMode);
    eMinimumSizeHintMode minimumSizeHintMode() const { return m_eMinimumSizeHintMode; }
    QSize minimumSizeHint() const override;

    CDockAreaWidget* dockAreaWidget() const { return m_pArea; }
    CDockManager* dockManager() const { return m_pManager; }
    bool isClosed() const { return isHidden(); }
    // Shows or hides the dock as its toggle-view action does.
    void toggleView(bool bOpen = true);
    void closeDockWidget() { toggleView(false); }
    // Brings the dock to the front of its tab group.
    void setAsCurrentTab();
    void raise();

private:
    friend class CDockManager;
    friend class CDockAreaWidget;

    QWidget* m_pContent = nullptr;
    eMinimumSizeHintMode m_eMinimumSizeHintMode = MinimumSizeHintFromDockWidget;
    CDockAreaWidget* m_pArea = nullptr;
    CDockManager* m_pManager = nullptr;
};

} // namespace ads
