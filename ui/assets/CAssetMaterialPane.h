#pragma once

#include <QWidget>

class CTreeModel;

// Stand-in for the material pane: a named, empty pane until the pane itself is built.
class CAssetMaterialPane : public QWidget
{
public:
    explicit CAssetMaterialPane(QWidget* pParent) : QWidget(pParent) { setObjectName("Materials"); }

    // Rebinds the pane to a model's asset library (null: empty); the stand-in shows nothing.
    void SelectionChanged(CTreeModel*) {}
    void UpdateControls() {}
};
