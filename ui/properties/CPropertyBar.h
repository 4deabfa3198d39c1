#pragma once

#include <string>
#include <vector>

#include <QWidget>

class ZizPropertyContainer;

// Stand-in for the property pane: a named, empty pane until the pane itself is built.
class CPropertyBar : public QWidget
{
public:
    explicit CPropertyBar(QWidget* pParent) : QWidget(pParent) { setObjectName("Properties"); }

    // The pane shows nothing yet, so there is nothing to fill, refresh, filter or keep.
    void SelectionChanged(const std::vector<ZizPropertyContainer*>&, bool) {}
    void Refill() {}
    void UpdateAllControls() {}
    void SetFilter(const std::string&) {}
    void SaveFavorites() {}
};
