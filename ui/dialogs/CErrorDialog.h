#pragma once

#include "data/MessageCatalogue.h"
#include "ui/dialogs/CClickAwayDialog.h"

#include <map>
#include <set>
#include <string>

class CGenerator;
class CTreeWindow;
struct SMessageReporterObject;
struct Ui_CErrorDialog;

// The messages pop-up of a tree window: the messages of what is selected there (the selected
// nodes, else the selected generators, else other selected objects, else the whole model), the
// explanation of the picked message, and buttons that select the objects carrying it.
class CErrorDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    struct SMessageObjects
    {
        std::set<SMessageReporterObject*> m_setObjects;
        // The nodes carrying the message, summed over the generators looked at.
        int m_nCount = 0;
    };

    // Errors before warnings before notes: by the catalogue's sort key, then by number.
    struct CMessageSortFunctor
    {
        bool operator()(EMessage eFirst, EMessage eSecond) const { return MessageComesBefore(eFirst, eSecond); }
    };

    CErrorDialog(CTreeWindow* pWindow, QWidget* pParent);
    ~CErrorDialog() override;

    // Gathers the messages of the tree window's selection afresh and lists them.
    void Update();
    // The most severe gathered message when the overlay's window style lets it through, else -2;
    // with the number of objects carrying it and of objects looked at.
    int GetWindowMessage(int& nObjectsWithMessage, int& nObjectsLookedAt) const;

    Ui_CErrorDialog* m_pUi;
    CTreeWindow* m_pTreeWindow;
    std::map<EMessage, SMessageObjects, CMessageSortFunctor> m_mapMessages;
    int m_nNumObjects = 0;

public slots:
    void SelectionChanged();
    void SelectOne();
    void SelectAll();
    void SelectGenerator();
    void WindowStyle(int nStyle);
    void IconOnly();
    void FullMessage();

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    // The gathering stages; each answers whether it found something to show.
    bool GatherGenerators(std::string& strName, bool& bNodeView);
    void GatherGenerator(CGenerator* pGenerator, bool bNodeView);
    bool GatherDisplayObjects();
    void GatherModel();
    void List(const std::string& strName, bool bNodeView);
    // The objects of the first selected row's message; null with no row or no objects.
    const SMessageObjects* PickedMessage(EMessage& eMessage) const;
    void Reselect();
};
