#pragma once

#include "ziz/core/ZizGuid.h"

#include <set>
#include <vector>

class CTreeModel;
class ZizPropertyContainer;

// The selections of one model, recorded on idle ticks, so the user can step back to an earlier
// selection and forward again. Selections are kept as identities, not pointers: an object deleted
// since a selection was recorded is simply not found when that selection is restored.
class CSelectionHistory
{
public:
    using SSelection = std::set<ZIZ_GUID>;

    // Records the model's selection when it differs from the one last recorded.
    void TestForSelectionChanges(CTreeModel& cModel);
    // Step back or forward one selection and select it; false (nothing changes) when there is no
    // selection to step to.
    bool UndoSelection(CTreeModel& cModel);
    bool RedoSelection(CTreeModel& cModel);
    void ClearSelectionUndoRedo();

    bool CanUndoSelection() const { return !m_vSelectionUndo.empty(); }
    bool CanRedoSelection() const { return !m_vSelectionRedo.empty(); }
    const SSelection& GetCurrentSelection() const { return m_setCurrentSelection; }

private:
    bool Step(CTreeModel& cModel, std::vector<SSelection>& vFrom, std::vector<SSelection>& vTo);

    SSelection m_setCurrentSelection;
    std::vector<SSelection> m_vSelectionUndo; // oldest first
    std::vector<SSelection> m_vSelectionRedo; // the next one last
};
