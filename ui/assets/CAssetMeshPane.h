#pragma once

#include <QWidget>

class CTreeModel;

// Stand-in for the mesh pane: a named, empty pane until the pane itself is built.
class CAssetMeshPane : public QWidget
{
public:
    explicit CAssetMeshPane(QWidget* pParent) : QWidget(pParent) { setObjectName("Meshes"); }

    // Rebinds the pane to a model's asset library (null: empty); the stand-in shows nothing.
    void SelectionChanged(CTreeModel*) {}
    void UpdateControls() {}
};
