#pragma once

#include <QWidget>

// Stand-in for the timeline pane: a named, empty pane until the pane itself is built.
class CTimelineDockWidget : public QWidget
{
public:
    explicit CTimelineDockWidget(QWidget* pParent) : QWidget(pParent) { setObjectName("Timeline"); }

    // Never playing: nothing advances.
    bool Advance() { return false; }
    void UpdateControls() {}
};
