#pragma once

#include <QWidget>

class CTreeModel;

// Stand-in for the material-set pane: a named, empty pane until the pane itself is built.
class CAssetMaterialSetPane : public QWidget
{
public:
    explicit CAssetMaterialSetPane(QWidget* pParent) : QWidget(pParent) { setObjectName("Material Sets"); }

    // Rebinds the pane to a model's asset library (null: empty); the stand-in shows nothing.
    void SelectionChanged(CTreeModel*) {}
    void UpdateControls() {}
};
