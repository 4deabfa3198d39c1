#pragma once

#include <QWidget>

class CTreeModel;

// Stand-in for the rules pane: a named, empty pane until the pane itself is built.
class CScriptPane : public QWidget
{
public:
    explicit CScriptPane(QWidget* pParent) : QWidget(pParent) { setObjectName("Rules"); }

    void SetTreeModel(CTreeModel*) {}
    void UpdateAllControls() {}
};
