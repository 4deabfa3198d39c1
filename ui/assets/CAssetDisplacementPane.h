#pragma once

#include <QWidget>

class CAssets;

// Stand-in for the displacement pane: a named, empty pane until the pane itself is built.
class CAssetDisplacementPane : public QWidget
{
public:
    explicit CAssetDisplacementPane(QWidget* pParent) : QWidget(pParent) { setObjectName("Displacements"); }

    void UpdateControls() {}
    CAssets* m_pAssets = nullptr;
};
