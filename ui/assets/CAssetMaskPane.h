#pragma once

#include <QWidget>

class CAssets;

// Stand-in for the mask pane: a named, empty pane until the pane itself is built.
class CAssetMaskPane : public QWidget
{
public:
    explicit CAssetMaskPane(QWidget* pParent) : QWidget(pParent) { setObjectName("Masks"); }

    void UpdateControls() {}
    CAssets* m_pAssets = nullptr;
};
