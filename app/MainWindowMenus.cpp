// The menus' connections and the enabled, checked and text states of their actions.
#include "app/MainWindow.h"

#include "platform/docking/DockManager.h"
#include "view/CTreeWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void MainWindow::setupMenuActions()
{
    const std::pair<QAction*, void (MainWindow::*)()> aConnections[] = {
        {actionNew, &MainWindow::fileNew},
        {actionOpen, &MainWindow::fileOpen},
        {actionOpen_compute_disabled, &MainWindow::fileOpenComputeDisabled},
        {actionShow_recent_files, &MainWindow::fileRecent},
        {actionClose, &MainWindow::SlotClose},
        {actionRevert_to_saved, &MainWindow::SlotRevert},
        {actionSave, &MainWindow::SlotSave},
        {actionSaveIncremental, &MainWindow::SlotSaveIncremental},
        {actionSaveAs, &MainWindow::SlotSaveAs},
        {actionPackage, &MainWindow::SlotPackage},
        {actionSupportPackage, &MainWindow::SlotSupportPackage},
        {actionImport_tree_parts, &MainWindow::fileImport},
        {actionUndo, &MainWindow::SlotUndo},
        {actionRedo, &MainWindow::SlotRedo},
        {actionUndo_selection, &MainWindow::UndoSelection},
        {actionRedo_selection, &MainWindow::RedoSelection},
        {actionCompute_ambient_occlusion, &MainWindow::SlotComputeAmbientOcclusion},
        {actionClear_ambient_occlusion, &MainWindow::SlotClearAmbientOcclusion},
        {actionRemove_unused_assets, &MainWindow::SlotRemoveUnusedAssets},
        {actionReset_lightmap_scalars, &MainWindow::SlotResetLightmapScalars},
        {actionEdit_Tree_Window_properties, &MainWindow::SlotShowWindowProperties},
        {actionNormal, &MainWindow::ToggleFullscreen},
        {actionFullscreen_2, &MainWindow::ToggleFullscreen},
        {actionFullscreen_no_bars, &MainWindow::ToggleFullscreen},
        {m_pwMenuResetLayout, &MainWindow::ResetLayout},
        {actionUser_manual, &MainWindow::Help},
        {actionAbout_Verdelune_Davidor, &MainWindow::SlotAbout},
        {actionProcess_tree_templates, &MainWindow::SlotProcessTreeTemplates},
    };
    for (const auto& [pAction, pfnSlot] : aConnections)
        connect(pAction, &QAction::triggered, this, pfnSlot);
    // Commands whose dialogs and tools belong to subsystems not in this build say so when chosen.
    for (QAction* pAction : {actionImport_material_asset,
                             actionImport_mesh_asset,
                             actionImport_camera_from_FBX,
                             actionExport,
                             actionBake_all_texture_adjustments,
                             actionRender_photo,
                             actionExport_image,
                             actionExport_material,
                             actionExport_image_sequence,
                             actionTree_info,
                             actionPreferences,
                             actionGenerate_collision_primitives,
                             actionCreate_Geometry_Force_from_selected_generators,
                             actionScene_unit_conversion,
                             actionArbitrary_scene_scale,
                             actionWind_wizard,
                             actionGrowth_wizard,
                             actionVideo_tutorials,
                             actionFollow_us_on_Twitter_2,
                             actionYouTube_channel_2,
                             actionFacebook_2,
                             actionWeb_site})
        connect(pAction, &QAction::triggered, this, &MainWindow::SlotNotAvailable);
    for (QAction* pAction :
         {actionExport_world_building_data, actionShop_for_tree_models_2, actionSupport_for_UE4_integration_issues,
          actionSupport_for_modeling_issues, actionProcess_tree_templates, actionCheck_for_updates,
          actionExportSelected, actionAtlas_creator, actionSwitch_to_Substances_where_possible})
        pAction->setVisible(false);
    actionCheck_for_updates->setEnabled(false);
    actionRedo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    actionNormal->setData(0);
    actionFullscreen_2->setData(1);
    actionFullscreen_no_bars->setData(2);
    UpdateMenuStates();
    UpdateRecentFileMenu();
}

void MainWindow::UpdateMenuStates()
{
    if (m_bGuiSuppressed || actionSave == nullptr)
        return;
    QMdiSubWindow* pSub = mdiArea->currentSubWindow();
    const bool bOpen = pSub != nullptr;
    auto* pTree = dynamic_cast<CTreeWindow*>(GetActiveDisplaySystem());
    if (pTree != nullptr && bOpen)
    {
        pSub->setWindowModified(pTree->m_bModified);
        const bool bHasFile = !pTree->m_strCurrentFilename.empty();
        actionSaveIncremental->setEnabled(bHasFile);
        actionRevert_to_saved->setEnabled(bHasFile);
    }
    else
    {
        actionSaveIncremental->setEnabled(false);
        actionRevert_to_saved->setEnabled(false);
    }
    for (QAction* pAction :
         {actionSave, actionSaveAs, actionPackage, actionSupportPackage, actionClose, actionExport,
          actionBake_all_texture_adjustments, actionExport_image, actionExport_material, actionExport_image_sequence,
          actionRender_photo, actionImport_material_asset, actionImport_mesh_asset, actionImport_tree_parts})
        pAction->setEnabled(bOpen);
    const bool bSelected = pTree != nullptr && pTree->GetModel()->GetNumObjectsSelected() > 0;
    actionExportSelected->setEnabled(bOpen && bSelected && actionExport->isEnabled());
    actionImport_camera_from_FBX->setEnabled(actionExport->isEnabled());
    const std::vector<SUndoRedoRecord>* pUndo = pTree != nullptr ? &pTree->m_cUndoRedo.m_vUndoRecords : nullptr;
    const std::vector<SUndoRedoRecord>* pRedo = pTree != nullptr ? &pTree->m_cUndoRedo.m_vRedoRecords : nullptr;
    const bool bCanUndo = pUndo != nullptr && !pUndo->empty();
    const bool bCanRedo = pRedo != nullptr && !pRedo->empty();
    actionUndo->setEnabled(bCanUndo);
    actionUndo->setText(bCanUndo ? QString::fromStdString("Undo " + pUndo->back().m_strName) : "Nothing to undo");
    actionRedo->setEnabled(bCanRedo);
    actionRedo->setText(bCanRedo ? QString::fromStdString("Redo " + pRedo->back().m_strName) : "Nothing to redo");
    actionUndo_selection->setEnabled(pTree != nullptr && pTree->m_cSelectionHistory.CanUndoSelection());
    actionRedo_selection->setEnabled(pTree != nullptr && pTree->m_cSelectionHistory.CanRedoSelection());
    actionTree_info->setEnabled(pTree != nullptr);
    menuTools->setEnabled(bOpen);
    for (QAction* pAction : menuTools->actions())
        pAction->setEnabled(bOpen);
    actionCreate_collection_from_selection->setEnabled(bSelected);
    if (m_pPropertiesDock != nullptr)
    {
        actionEdit_Tree_Window_properties->setEnabled(bOpen);
        actionNormal->setChecked(m_nFullscreenMode == 0);
        actionFullscreen_2->setChecked(m_nFullscreenMode == 1);
        actionFullscreen_no_bars->setChecked(m_nFullscreenMode == 2);
    }
}
