#include "app/Ui_MainWindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QTabWidget>

namespace
{

QAction* NewAction(QMainWindow* pWindow, const char* szObjectName, bool bCheckable = false)
{
    auto* pAction = new QAction(pWindow);
    pAction->setObjectName(szObjectName);
    pAction->setCheckable(bCheckable);
    return pAction;
}

QString Tr(const char* szText)
{
    return QCoreApplication::translate("MainWindow", szText);
}

void SetText(QAction* pAction, const char* szText, const char* szShortcut = nullptr)
{
    pAction->setText(Tr(szText));
    if (szShortcut != nullptr)
        pAction->setShortcut(QKeySequence(Tr(szShortcut)));
}

} // namespace

void Ui_MainWindow::CreateActions(QMainWindow* w)
{
#define VL_ACTION(name) name = NewAction(w, #name)
#define VL_CHECKABLE(name) name = NewAction(w, #name, true)
    VL_ACTION(actionNew);
    actionNew->setIconVisibleInMenu(false);
    VL_ACTION(actionOpen);
    VL_ACTION(actionClose);
    VL_ACTION(actionRevert_to_saved);
    VL_ACTION(actionSave);
    VL_ACTION(actionSaveIncremental);
    VL_ACTION(actionSaveAs);
    VL_ACTION(actionImport_tree_parts);
    VL_ACTION(actionImport_material_asset);
    VL_ACTION(actionImport_mesh_asset);
    VL_ACTION(actionImport_camera_from_FBX);
    VL_ACTION(actionExport);
    VL_ACTION(actionExportSelected);
    VL_ACTION(actionExport_world_building_data);
    VL_ACTION(actionBake_all_texture_adjustments);
    VL_ACTION(actionRender_photo);
    VL_ACTION(actionExport_image);
    VL_ACTION(actionExport_material);
    VL_ACTION(actionExport_image_sequence);
    VL_ACTION(actionPackage);
    VL_ACTION(actionSupportPackage);
    VL_ACTION(actionExit);
    actionExit->setMenuRole(QAction::QuitRole);
    VL_ACTION(actionShow_recent_files);
    VL_ACTION(actionRecentFiles);
    VL_ACTION(actionOpen_compute_disabled);
    VL_ACTION(actionUndo);
    VL_ACTION(actionRedo);
    VL_ACTION(actionUndo_selection);
    VL_ACTION(actionRedo_selection);
    VL_ACTION(actionTree_info);
    VL_ACTION(actionPreferences);
    actionPreferences->setMenuRole(QAction::PreferencesRole);
    VL_ACTION(actionGenerate_collision_primitives);
    VL_ACTION(actionCompute_ambient_occlusion);
    VL_ACTION(actionClear_ambient_occlusion);
    VL_ACTION(actionCreate_Geometry_Force_from_selected_generators);
    VL_ACTION(actionCreate_collection_from_selection);
    actionCreate_collection_from_selection->setVisible(false);
    VL_ACTION(actionScene_unit_conversion);
    VL_ACTION(actionArbitrary_scene_scale);
    VL_ACTION(actionWind_wizard);
    VL_ACTION(actionGrowth_wizard);
    VL_ACTION(actionRemove_unused_assets);
    VL_ACTION(actionReset_lightmap_scalars);
    VL_ACTION(actionAtlas_creator);
    VL_ACTION(actionSwitch_to_Substances_where_possible);
    VL_ACTION(actionEdit_Tree_Window_properties);
    VL_CHECKABLE(dockbars);
    VL_ACTION(m_pwMenuResetLayout);
    VL_CHECKABLE(actionNormal);
    actionNormal->setChecked(true);
    VL_CHECKABLE(actionFullscreen_2);
    VL_CHECKABLE(actionFullscreen_no_bars);
    VL_ACTION(actionUser_manual);
    VL_ACTION(actionVideo_tutorials);
    VL_ACTION(actionAbout_Verdelune_Davidor);
    actionAbout_Verdelune_Davidor->setMenuRole(QAction::AboutRole);
    VL_ACTION(actionShop_for_tree_models_2);
    VL_ACTION(actionSupport_for_UE4_integration_issues);
    VL_ACTION(actionSupport_for_modeling_issues);
    VL_ACTION(actionFollow_us_on_Twitter_2);
    VL_ACTION(actionYouTube_channel_2);
    VL_ACTION(actionFacebook_2);
    VL_ACTION(actionWeb_site);
    VL_ACTION(actionProcess_tree_templates);
    VL_ACTION(actionCascade);
    VL_ACTION(actionTile);
    VL_CHECKABLE(actionGeneration);
    VL_CHECKABLE(actionMaterial);
    VL_CHECKABLE(actionMesh);
    VL_CHECKABLE(actionDisplacement);
    VL_CHECKABLE(actionMask);
    VL_CHECKABLE(actionConsole);
    VL_CHECKABLE(actionTimeline);
    VL_ACTION(actionCheck_for_updates);
    VL_CHECKABLE(actionMaterialSet);
    VL_ACTION(actionImport_cameras_from_FBX);
    VL_CHECKABLE(actionRules);
#undef VL_ACTION
#undef VL_CHECKABLE
}

void Ui_MainWindow::FillMenus()
{
    menuFile->addAction(actionNew);
    menuFile->addAction(actionOpen);
    menuFile->addAction(menuRecents->menuAction());
    menuFile->addAction(actionClose);
    menuFile->addAction(actionRevert_to_saved);
    menuFile->addSeparator();
    menuFile->addActions({actionSave, actionSaveIncremental, actionSaveAs});
    menuFile->addSeparator();
    menuFile->addActions(
        {actionImport_tree_parts, actionImport_material_asset, actionImport_mesh_asset, actionImport_camera_from_FBX});
    menuFile->addSeparator();
    menuFile->addActions(
        {actionExport, actionExportSelected, actionExport_world_building_data, actionBake_all_texture_adjustments});
    menuFile->addSeparator();
    menuFile->addActions({actionRender_photo, actionExport_image, actionExport_material, actionExport_image_sequence});
    menuFile->addSeparator();
    menuFile->addActions({actionPackage, actionSupportPackage});
    menuFile->addSeparator();
    menuFile->addAction(menuAdvanced->menuAction());
    menuFile->addSeparator();
    menuFile->addAction(actionExit);
    menuRecents->addAction(actionShow_recent_files);
    menuRecents->addSeparator();
    menuRecents->addAction(actionRecentFiles);
    menuAdvanced->addAction(actionOpen_compute_disabled);

    menuEdit->addActions({actionUndo, actionRedo});
    menuEdit->addSeparator();
    menuEdit->addActions({actionUndo_selection, actionRedo_selection});
    menuEdit->addSeparator();
    menuEdit->addActions({actionTree_info, actionPreferences});

    menuTools->addAction(actionGenerate_collision_primitives);
    menuTools->addSeparator();
    menuTools->addActions({actionCompute_ambient_occlusion, actionClear_ambient_occlusion});
    menuTools->addSeparator();
    menuTools->addActions(
        {actionCreate_Geometry_Force_from_selected_generators, actionCreate_collection_from_selection});
    menuTools->addSeparator();
    menuTools->addActions({actionScene_unit_conversion, actionArbitrary_scene_scale});
    menuTools->addSeparator();
    menuTools->addActions({actionWind_wizard, actionGrowth_wizard});
    menuTools->addSeparator();
    menuTools->addAction(actionRemove_unused_assets);
    menuTools->addSeparator();
    menuTools->addAction(actionReset_lightmap_scalars);
    menuTools->addSeparator();
    menuTools->addActions({actionAtlas_creator, actionSwitch_to_Substances_where_possible});

    menuWindow->addAction(actionEdit_Tree_Window_properties);
    menuWindow->addSeparator();
    menuWindow->addAction(menuFullscreen->menuAction());
    menuWindow->addSeparator();
    menuWindow->addAction(dockbars);
    menuWindow->addSeparator();
    menuWindow->addAction(m_pwMenuResetLayout);
    menuFullscreen->addActions({actionNormal, actionFullscreen_2, actionFullscreen_no_bars});

    menuHelp->addActions({actionUser_manual, actionVideo_tutorials, actionAbout_Verdelune_Davidor});
    menuHelp->addSeparator();
    menuHelp->addAction(actionShop_for_tree_models_2);
    menuHelp->addSeparator();
    menuHelp->addActions({actionSupport_for_UE4_integration_issues, actionSupport_for_modeling_issues});
    menuHelp->addSeparator();
    menuHelp->addActions({actionFollow_us_on_Twitter_2, actionYouTube_channel_2, actionFacebook_2, actionWeb_site,
                          actionProcess_tree_templates});
}

void Ui_MainWindow::setupUi(QMainWindow* pMainWindow)
{
    if (pMainWindow->objectName().isEmpty())
        pMainWindow->setObjectName("MainWindow");
    pMainWindow->resize(928, 910);
    pMainWindow->setWindowIcon(QIcon(":/APP_ICON"));
    pMainWindow->setTabShape(QTabWidget::Rounded);
    pMainWindow->setDockNestingEnabled(true);
    pMainWindow->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks |
                                QMainWindow::AllowTabbedDocks | QMainWindow::ForceTabbedDocks);
    CreateActions(pMainWindow);
    centralWidget = new QWidget(pMainWindow);
    centralWidget->setObjectName("centralWidget");
    auto* pLayout = new QGridLayout(centralWidget);
    pLayout->setContentsMargins(0, 0, 0, 0);
    mdiArea = new QMdiArea(centralWidget);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setFrameShape(QFrame::StyledPanel);
    mdiArea->setBackground(QBrush(QColor(160, 160, 160)));
    mdiArea->setViewMode(QMdiArea::TabbedView);
    mdiArea->setDocumentMode(true);
    mdiArea->setTabShape(QTabWidget::Rounded);
    mdiArea->setTabPosition(QTabWidget::North);
    pLayout->addWidget(mdiArea, 0, 0);
    pMainWindow->setCentralWidget(centralWidget);
    menuBar = new QMenuBar(pMainWindow);
    menuBar->setObjectName("menuBar");
    menuBar->setNativeMenuBar(true);
    menuFile = new QMenu(menuBar);
    menuFile->setObjectName("menuFile");
    menuAdvanced = new QMenu(menuFile);
    menuAdvanced->setObjectName("menuAdvanced");
    menuRecents = new QMenu(menuFile);
    menuRecents->setObjectName("menuRecents");
    menuEdit = new QMenu(menuBar);
    menuEdit->setObjectName("menuEdit");
    menuTools = new QMenu(menuBar);
    menuTools->setObjectName("menuTools");
    menuWindow = new QMenu(menuBar);
    menuWindow->setObjectName("menuWindow");
    menuFullscreen = new QMenu(menuWindow);
    menuFullscreen->setObjectName("menuFullscreen");
    menuHelp = new QMenu(menuBar);
    menuHelp->setObjectName("menuHelp");
    pMainWindow->setMenuBar(menuBar);
    for (QMenu* pMenu : {menuFile, menuEdit, menuTools, menuWindow, menuHelp})
        menuBar->addAction(pMenu->menuAction());
    FillMenus();
    retranslateUi(pMainWindow);
}

void Ui_MainWindow::retranslateUi(QMainWindow* pMainWindow)
{
    pMainWindow->setWindowTitle(Tr("Verdelune Varirev"));
    SetText(actionNew, "&New...", "Ctrl+N");
    SetText(actionOpen, "&Open...", "Ctrl+O");
    actionOpen->setToolTip(Tr("Open a new Verdelune file"));
    SetText(actionClose, "&Close", "Ctrl+W");
    SetText(actionRevert_to_saved, "Revert to saved");
    SetText(actionSave, "&Save", "Ctrl+S");
    SetText(actionSaveIncremental, "Sa&ve incremental");
    SetText(actionSaveAs, "S&ave as...", "Ctrl+Shift+S");
    SetText(actionImport_tree_parts, "Import tree parts...", "Ctrl+I");
    SetText(actionImport_material_asset, "Import material asset...");
    SetText(actionImport_mesh_asset, "Import mesh asset...");
    SetText(actionImport_camera_from_FBX, "Import camera from FBX...");
    SetText(actionExport, "&Export mesh...", "Ctrl+E");
    SetText(actionExportSelected, "Ex&port selected as mesh...");
    SetText(actionExport_world_building_data, "Export world building data...");
    SetText(actionBake_all_texture_adjustments, "Bake all texture adjustments...");
    SetText(actionRender_photo, "Render photo...", "F9");
    SetText(actionExport_image, "Export image...");
    SetText(actionExport_material, "Export material...", "F10");
    SetText(actionExport_image_sequence, "Export image sequence...");
    SetText(actionPackage, "Package tree...", "Ctrl+P");
    SetText(actionSupportPackage, "Package tree for support...");
    SetText(actionExit, "E&xit");
    actionExit->setToolTip(Tr("Exit the Verdelune Varirev application"));
    SetText(actionShow_recent_files, "Show recent files...", "Ctrl+R");
    SetText(actionRecentFiles, "&Recent files");
    SetText(actionOpen_compute_disabled, "Open (compute disabled)...");
    SetText(actionUndo, "&Undo", "Ctrl+Z");
    SetText(actionRedo, "&Redo", "Ctrl+Y");
    SetText(actionUndo_selection, "U&ndo selection", "Alt+Z");
    SetText(actionRedo_selection, "R&edo selection", "Alt+Y");
    SetText(actionTree_info, "&Tree info...");
    SetText(actionPreferences, "&Preferences...");
    SetText(actionGenerate_collision_primitives, "&Generate collision objects...");
    SetText(actionCompute_ambient_occlusion, "&Render ambient occlusion", "O");
    SetText(actionClear_ambient_occlusion, "C&lear ambient occlusion");
    SetText(actionCreate_Geometry_Force_from_selected_generators, "Create geometry force from selected generators");
    SetText(actionCreate_collection_from_selection, "Cr&eate collection from selection");
    SetText(actionScene_unit_conversion, "&Scene unit conversion...");
    SetText(actionArbitrary_scene_scale, "&Arbitrary scene scale...");
    SetText(actionWind_wizard, "Wind wizard...");
    SetText(actionGrowth_wizard, "Growth wizard...");
    SetText(actionRemove_unused_assets, "Remove unused assets");
    SetText(actionReset_lightmap_scalars, "Reset lightmap scalars");
    SetText(actionAtlas_creator, "Atlas creator...");
    SetText(actionSwitch_to_Substances_where_possible, "Switch to Substances where possible");
    SetText(actionEdit_Tree_Window_properties, "Edit Tree Window properties...");
    SetText(dockbars, "dockbars");
    SetText(m_pwMenuResetLayout, "&Reset layout...");
    SetText(actionNormal, "Normal");
    SetText(actionFullscreen_2, "Full screen");
    SetText(actionFullscreen_no_bars, "Full screen, no bars");
    SetText(actionUser_manual, "&User manual...", "F1");
    SetText(actionVideo_tutorials, "Video tutorials...");
    SetText(actionAbout_Verdelune_Davidor, "&About Verdelune Varirev...");
    SetText(actionShop_for_tree_models_2, "&Shop for models...");
    SetText(actionSupport_for_UE4_integration_issues, "Support for UE4 integration issues...");
    SetText(actionSupport_for_modeling_issues, "Support for modeling issues...");
    SetText(actionFollow_us_on_Twitter_2, "Follow us on Twitter...");
    SetText(actionYouTube_channel_2, "YouTube channel...");
    SetText(actionFacebook_2, "Facebook...");
    SetText(actionWeb_site, "Verdelune web site...");
    SetText(actionProcess_tree_templates, "Process tree templates");
    SetText(actionCascade, "&Cascade tree windows");
    SetText(actionTile, "&Tile tree windows");
    SetText(actionGeneration, "&Generation editor");
    SetText(actionMaterial, "&Materials");
    SetText(actionMesh, "M&eshes");
    SetText(actionDisplacement, "&Displacements");
    SetText(actionMask, "M&asks");
    SetText(actionConsole, "&Console");
    SetText(actionTimeline, "Timeline");
    SetText(actionCheck_for_updates, "&Check for updates...");
    SetText(actionMaterialSet, "Material sets");
    SetText(actionImport_cameras_from_FBX, "Import cameras from FBX");
    SetText(actionRules, "Rules");
    menuFile->setTitle(Tr("&File"));
    menuAdvanced->setTitle(Tr("Advanced"));
    menuRecents->setTitle(Tr("Recents"));
    menuEdit->setTitle(Tr("&Edit"));
    menuTools->setTitle(Tr("&Tools"));
    menuWindow->setTitle(Tr("&Window"));
    menuFullscreen->setTitle(Tr("Fullscreen"));
    menuHelp->setTitle(Tr("&Help "));
}
