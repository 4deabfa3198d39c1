#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

// The main window's form: its actions, the central widget with the MDI area, the menu bar and
// the menus. retranslateUi gives the texts, tool tips and shortcuts.
class Ui_MainWindow
{
public:
    QAction* actionNew = nullptr;
    QAction* actionOpen = nullptr;
    QAction* actionClose = nullptr;
    QAction* actionRevert_to_saved = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveIncremental = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionImport_tree_parts = nullptr;
    QAction* actionImport_material_asset = nullptr;
    QAction* actionImport_mesh_asset = nullptr;
    QAction* actionImport_camera_from_FBX = nullptr;
    QAction* actionExport = nullptr;
    QAction* actionExportSelected = nullptr;
    QAction* actionExport_world_building_data = nullptr;
    QAction* actionBake_all_texture_adjustments = nullptr;
    QAction* actionRender_photo = nullptr;
    QAction* actionExport_image = nullptr;
    QAction* actionExport_material = nullptr;
    QAction* actionExport_image_sequence = nullptr;
    QAction* actionPackage = nullptr;
    QAction* actionSupportPackage = nullptr;
    QAction* actionExit = nullptr;
    QAction* actionShow_recent_files = nullptr;
    QAction* actionRecentFiles = nullptr;
    QAction* actionOpen_compute_disabled = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionUndo_selection = nullptr;
    QAction* actionRedo_selection = nullptr;
    QAction* actionTree_info = nullptr;
    QAction* actionPreferences = nullptr;
    QAction* actionGenerate_collision_primitives = nullptr;
    QAction* actionCompute_ambient_occlusion = nullptr;
    QAction* actionClear_ambient_occlusion = nullptr;
    QAction* actionCreate_Geometry_Force_from_selected_generators = nullptr;
    QAction* actionCreate_collection_from_selection = nullptr;
    QAction* actionScene_unit_conversion = nullptr;
    QAction* actionArbitrary_scene_scale = nullptr;
    QAction* actionWind_wizard = nullptr;
    QAction* actionGrowth_wizard = nullptr;
    QAction* actionRemove_unused_assets = nullptr;
    QAction* actionReset_lightmap_scalars = nullptr;
    QAction* actionAtlas_creator = nullptr;
    QAction* actionSwitch_to_Substances_where_possible = nullptr;
    QAction* actionEdit_Tree_Window_properties = nullptr;
    QAction* dockbars = nullptr;
    QAction* m_pwMenuResetLayout = nullptr;
    QAction* actionNormal = nullptr;
    QAction* actionFullscreen_2 = nullptr;
    QAction* actionFullscreen_no_bars = nullptr;
    QAction* actionUser_manual = nullptr;
    QAction* actionVideo_tutorials = nullptr;
    QAction* actionAbout_Verdelune_Davidor = nullptr;
    QAction* actionShop_for_tree_models_2 = nullptr;
    QAction* actionSupport_for_UE4_integration_issues = nullptr;
    QAction* actionSupport_for_modeling_issues = nullptr;
    QAction* actionFollow_us_on_Twitter_2 = nullptr;
    QAction* actionYouTube_channel_2 = nullptr;
    QAction* actionFacebook_2 = nullptr;
    QAction* actionWeb_site = nullptr;
    QAction* actionProcess_tree_templates = nullptr;
    // Actions in no menu.
    QAction* actionCascade = nullptr;
    QAction* actionTile = nullptr;
    QAction* actionGeneration = nullptr;
    QAction* actionMaterial = nullptr;
    QAction* actionMesh = nullptr;
    QAction* actionDisplacement = nullptr;
    QAction* actionMask = nullptr;
    QAction* actionConsole = nullptr;
    QAction* actionTimeline = nullptr;
    QAction* actionCheck_for_updates = nullptr;
    QAction* actionMaterialSet = nullptr;
    QAction* actionImport_cameras_from_FBX = nullptr;
    QAction* actionRules = nullptr;

    QWidget* centralWidget = nullptr;
    QMdiArea* mdiArea = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuAdvanced = nullptr;
    QMenu* menuRecents = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuTools = nullptr;
    QMenu* menuWindow = nullptr;
    QMenu* menuFullscreen = nullptr;
    QMenu* menuHelp = nullptr;

    void setupUi(QMainWindow* pMainWindow);
    void retranslateUi(QMainWindow* pMainWindow);

private:
    void CreateActions(QMainWindow* pMainWindow);
    void FillMenus();
};
