#pragma once

#include <QWidget>

// Stand-in for the generation editor pane: a named, empty pane until the pane itself is built.
class CGenerationEditorDockWidget : public QWidget
{
public:
    explicit CGenerationEditorDockWidget(QWidget* pParent) : QWidget(pParent) { setObjectName("Generation"); }

    // No editor view yet: nothing to build or refresh.
    void Setup() {}
    void UpdateToolBar() {}
};
