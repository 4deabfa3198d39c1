// Idle, draw and pane-refresh scheduling: requests set flags and arm single-shot timers, and one
// tick does the work of all the requests that arrived before it.
#include "app/MainWindow.h"

#include "model/tree/CTreeModel.h"
#include "ui/assets/CAssetMeshPane.h"
#include "ui/generation/CGenerationEditorDockWidget.h"
#include "ui/properties/CPropertyBar.h"
#include "ui/rules/CScriptPane.h"
#include "ui/timeline/CTimelineDockWidget.h"
#include "view/CDisplaySystemGroupWidget.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CTreeWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <omp.h>

namespace
{

// Starts a single-shot timer unless it runs: a running timer keeps its interval.
void Arm(QTimer* pTimer, int nMs)
{
    if (pTimer->isActive())
        return;
    pTimer->setSingleShot(true);
    pTimer->start(nMs);
}

} // namespace

bool MainWindow::OnWorkerThread()
{
    return omp_in_parallel() && omp_get_thread_num() != 0;
}

void MainWindow::ScheduleOnIdle(float fMs)
{
    if (m_bGuiSuppressed || m_bClosing || OnWorkerThread())
        return;
    Arm(m_pIdleTimer, static_cast<int>(fMs));
}

void MainWindow::ScheduleOnIdleDraw(float fMs)
{
    if (m_bGuiSuppressed || m_bClosing || OnWorkerThread())
        return;
    Arm(m_pDrawTimer, static_cast<int>(fMs));
}

void MainWindow::RedrawActiveDisplaySystem()
{
    if (m_bGuiSuppressed)
        return;
    m_bRedrawActive = true;
    if (!m_bClosing && !OnWorkerThread())
        Arm(m_pDrawTimer, 1);
}

void MainWindow::RedrawAllDisplaySystems()
{
    m_bRedrawAll = true;
    if (!m_bGuiSuppressed && !m_bClosing && !OnWorkerThread())
        Arm(m_pDrawTimer, 1);
}

void MainWindow::RedrawGenerationEditor(bool bAlsoActive, bool)
{
    // Laying the graph out belongs to the generation editor, which this build does not have.
    if (bAlsoActive)
        m_bRedrawActive = true;
    m_bRedrawGenerationEditor = true;
    ScheduleOnIdle(1);
}

void MainWindow::RedrawPropertyBars(bool bRefill, bool bNow)
{
    if (m_bGuiSuppressed)
        return;
    if (bNow)
    {
        if (bRefill)
            m_pPropertyBar->Refill();
        else
            m_pPropertyBar->UpdateAllControls();
        return;
    }
    if (bRefill)
        m_bRefillPropertyBar = true;
    m_bRefreshPropertyBar = true;
    ScheduleOnIdle(1);
}

void MainWindow::ScheduleRedrawPropertyBar(float fMs)
{
    if (m_pPropertyBarTimer == nullptr)
    {
        m_pPropertyBarTimer = new QTimer(this);
        connect(m_pPropertyBarTimer, &QTimer::timeout, this, &MainWindow::ScheduledPropertyBarRedraw);
    }
    Arm(m_pPropertyBarTimer, static_cast<int>(fMs + 0.5f));
}

void MainWindow::ScheduledPropertyBarRedraw()
{
    RedrawPropertyBars(false, false);
}

void MainWindow::UpdateActiveToolBar()
{
    m_bUpdateToolBar = true;
    ScheduleOnIdle(1);
}

void MainWindow::RedrawMaterialPreview()
{
    // The material pane and map dialog have no previews in this build.
}

void MainWindow::RedrawMeshPreview(bool bChanged)
{
    m_bRedrawMeshPreview = true;
    m_bMeshPreviewChanged = bChanged;
    ScheduleOnIdle(1);
}

void MainWindow::HideNextSwap()
{
    // Buffer swaps are Qt's; the tree window keeps no swap flags to set.
}

void MainWindow::HideBadSwap()
{
    if (m_bGuiSuppressed)
        return;
    if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        pWindow->SuspendSwap(true);
}

QMdiSubWindow* MainWindow::ActiveSubWindow() const
{
    return mdiArea->activeSubWindow() != nullptr ? mdiArea->activeSubWindow() : mdiArea->currentSubWindow();
}

QList<CTreeWindow*> MainWindow::AllTreeWindows() const
{
    QList<CTreeWindow*> vWindows;
    for (QMdiSubWindow* pSub : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* pGroup = qobject_cast<CDisplaySystemGroupWidget*>(pSub->widget()))
            if (auto* pWindow = dynamic_cast<CTreeWindow*>(pGroup->DisplaySystem()))
                vWindows.append(pWindow);
    return vWindows;
}

void MainWindow::OnIdle()
{
    if (m_bConstructing || m_bClosing || m_bModalDialogOpen || ExporterManagerRunning() || m_bGuiSuppressed)
        return;
    if (m_bRedrawMeshPreview)
    {
        m_pMeshPane->UpdateControls();
        m_bRedrawMeshPreview = m_bMeshPreviewChanged = false;
    }
    CDisplaySystemGroupWidget* pGroup = CurrentGroupWidget();
    QWidget* pView = pGroup != nullptr ? pGroup->m_pDisplayWidget : nullptr;
    CTreeWindow* pWindow = CurrentSubWindowTreeWindow();
    bool bAnimating = false;
    bool bOthersAnimating = false;
    if (pWindow != nullptr)
    {
        if (pWindow->m_cUndoRedo.IsOpen())
            UpdateMenuStates();
        pWindow->EndUndoBufferRecord();
        bAnimating = pWindow->Advance();
        if (!IsMouseButtonDown(ZizMouseState::LEFT_BUTTON) && !IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON))
        {
            MakeActiveWindowGlContextCurrent();
            pWindow->GetModel()->AutoCompute(false);
        }
    }
    else
        for (CTreeWindow* pOther : AllTreeWindows())
            bOthersAnimating = pOther->Advance() || bOthersAnimating;
    const bool bEditorAnimating = false; // no generation editor in this build
    bAnimating = m_pTimeline->Advance() || bAnimating;
    bool bRefreshPanes = m_bRefreshPropertyBar;
    if (m_bSelectionChanged)
    {
        m_bRedrawAll = false;
        if (ZizDisplaySystem* pSystem = GetActiveDisplaySystem())
            pSystem->HandleChangeOfSelection();
        std::vector<ZizPropertyContainer*> vSelected;
        if (pWindow != nullptr)
            pWindow->GetModel()->CollectSelectedComponents(vSelected, false, false);
        m_pPropertyBar->SelectionChanged(vSelected, false);
        if (pWindow != nullptr)
        {
            pWindow->TestForSelectionChanges();
            UpdateMenuStates();
        }
        m_bRefillPropertyBar = false;
        m_bRepopulateAssetBars = true;
    }
    if (m_bSelectionChanged || m_bRedrawAll || m_bRedrawActive || bAnimating)
    {
        m_bSelectionChanged = m_bRedrawAll = false;
        m_bRedrawActive = m_bRedrawGenerationEditor = true;
        m_pGenerationDockWidget->UpdateToolBar();
    }
    if (bRefreshPanes)
    {
        if (m_bRefillPropertyBar)
            m_pPropertyBar->Refill();
        else
        {
            m_pPropertyBar->UpdateAllControls();
            m_pScriptPane->UpdateAllControls();
        }
        m_pTimeline->UpdateControls();
        m_bRefillPropertyBar = false;
    }
    if (pView != nullptr && m_bRedrawActive)
        pView->update();
    if (m_bRepaintAfterLoad && pWindow != nullptr)
    {
        m_bRepaintAfterLoad = false;
        pView->repaint();
    }
    if (m_bUpdateToolBar && pWindow != nullptr)
    {
        pWindow->UpdateToolBar();
        m_bUpdateToolBar = false;
    }
    if (!m_bModalDialogOpen && (bOthersAnimating || bEditorAnimating || bAnimating))
        ScheduleOnIdle(1);
    m_bRedrawAll = m_bRedrawActive = m_bRefreshPropertyBar = false;
    m_bRedrawGenerationEditor = bEditorAnimating;
    if (m_bRepopulateAssetBars)
    {
        RepopulateAssetBars();
        m_bRepopulateAssetBars = false;
        if (pWindow != nullptr)
            pWindow->GetModel()->m_nPickedMaterialId = -1;
    }
    if (!m_strPendingPropertyFilter.empty())
    {
        m_pPropertyBar->SetFilter(m_strPendingPropertyFilter);
        m_strPendingPropertyFilter.clear();
    }
    if (m_bSaveAndExit)
    {
        // Only a save that worked ends the program; a failed one leaves the window open.
        m_bSaveAndExit = false;
        if (Save())
            std::exit(-1);
    }
}

void MainWindow::OnIdleDraw()
{
    if (m_bConstructing || m_bClosing || m_bGuiSuppressed)
        return;
    CDisplaySystemGroupWidget* pGroup = CurrentGroupWidget();
    CTreeWindow* pWindow = CurrentSubWindowTreeWindow();
    bool bAnimating = false;
    bool bOthersAnimating = false;
    if (pWindow != nullptr)
        bAnimating = pWindow->Advance();
    else
        for (CTreeWindow* pOther : AllTreeWindows())
            bOthersAnimating = pOther->Advance() || bOthersAnimating;
    bAnimating = m_pTimeline->Advance() || bAnimating;
    if (m_bSelectionChanged || m_bRedrawAll || m_bRedrawActive || bAnimating)
    {
        m_bRedrawAll = false;
        m_bRedrawActive = true;
        if (pGroup != nullptr)
            pGroup->m_pDisplayWidget->update();
    }
    if (!m_bModalDialogOpen && (bAnimating || bOthersAnimating))
        ScheduleOnIdleDraw(1);
    m_bRedrawAll = m_bRedrawActive = false;
}

void MainWindow::SelectionChanged(bool bNow)
{
    m_bSelectionChanged = true;
    m_bUpdateToolBar = true;
    std::vector<ZizPropertyContainer*> vSelected;
    if (bNow)
    {
        ZizDisplaySystem* pSystem = GetActiveDisplaySystem();
        auto* pWindow = dynamic_cast<CTreeWindow*>(pSystem);
        if (pSystem != nullptr)
            pSystem->HandleChangeOfSelection();
        if (pWindow != nullptr)
            pWindow->GetModel()->CollectSelectedComponents(vSelected, false, false);
        if (m_pPropertyBar != nullptr)
            m_pPropertyBar->SelectionChanged(vSelected, false);
        if (pWindow != nullptr)
        {
            RedrawActiveDisplaySystem();
            pWindow->GetModel()->HandleChangeOfSelection(vSelected);
            pWindow->TestForSelectionChanges();
            UpdateMenuStates();
        }
        m_bRefillPropertyBar = m_bSelectionChanged = false;
        m_bRepopulateAssetBars = true;
    }
    else if (!m_bGuiSuppressed)
    {
        if (CTreeWindow* pWindow = GetActiveTreeWindow(true))
        {
            pWindow->GetModel()->CollectSelectedComponents(vSelected, false, false);
            RedrawActiveDisplaySystem();
            pWindow->GetModel()->HandleChangeOfSelection(vSelected);
            pWindow->TestForSelectionChanges();
            UpdateMenuStates();
        }
    }
    ScheduleOnIdle(1);
}

void MainWindow::WindowActivated()
{
    QMdiSubWindow* pSub = mdiArea->currentSubWindow();
    if (pSub == m_pLastActiveSubWindow)
        return;
    m_pLastActiveSubWindow = pSub;
    m_pGenerationDockWidget->UpdateToolBar();
    RepopulateAssetBars();
    SelectionChanged(false);
    UpdateMenuStates();
    RedrawActiveDisplaySystem();
    m_pTimeline->UpdateControls();
}

void MainWindow::StartInteractiveDegradationCompute()
{
    if (m_pDegradationTimer == nullptr)
    {
        m_pDegradationTimer = new QTimer(this);
        m_pDegradationTimer->setSingleShot(true);
        connect(m_pDegradationTimer, &QTimer::timeout, this, &MainWindow::SlotRecoverFromInteractiveDegradation);
    }
    if (!m_pDegradationTimer->isActive())
        m_pDegradationTimer->start(2);
}

void MainWindow::SlotRecoverFromInteractiveDegradation()
{
    if (IsMouseButtonDown(ZizMouseState::LEFT_BUTTON) || IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON) ||
        IsMouseButtonDown(ZizMouseState::RIGHT_BUTTON))
        m_pDegradationTimer->start(2);
    else
        RedrawActiveDisplaySystem();
}
