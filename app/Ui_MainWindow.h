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
    QAction* actionNew;
    QAction* actionOpen;
    QAction* actionClose;
    QAction* actionRevert_to_saved;
    QAction* actionSave;
    QAction* actionSaveIncremental;
    QAction* actionSaveAs;
    QAction* actionImport_tree_parts;
    QAction* actionImport_material_asset;
    QAction* actionImport_mesh_asset;
    QAction* actionImport_camera_from_FBX;
    QAction* actionExport;
    QAction* actionExportSelected;
    QAction* actionExport_world_building_data;
    QAction* actionBake_all_texture_adjustments;
    QAction* actionRender_photo;
    QAction* actionExport_image;
    QAction* actionExport_material;
    QAction* actionExport_image_sequence;
    QAction* actionPackage;
    QAction* actionSupportPackage;
    QAction* actionExit;
    QAction* actionShow_recent_files;
    QAction* actionRecentFiles;
    QAction* actionOpen_compute_disabled;
    QAction* actionUndo;
    QAction* actionRedo;
    QAction* actionUndo_selection;
    QAction* actionRedo_selection;
    QAction* actionTree_info;
    QAction* actionPreferences;
    QAction* actionGenerate_collision_primitives;
    QAction* actionCompute_ambient_occlusion;
    QAction* actionClear_ambient_occlusion;
    QAction* actionCreate_Geometry_Force_from_selected_generators;
    QAction* actionCreate_collection_from_selection;
    QAction* actionScene_unit_conversion;
    QAction* actionArbitrary_scene_scale;
    QAction* actionWind_wizard;
    QAction* actionGrowth_wizard;
    QAction* actionRemove_unused_assets;
    QAction* actionReset_lightmap_scalars;
    QAction* actionAtlas_creator;
    QAction* actionSwitch_to_Substances_where_possible;
    QAction* actionEdit_Tree_Window_properties;
    QAction* dockbars;
    QAction* m_pwMenuResetLayout;
    QAction* actionNormal;
    QAction* actionFullscreen_2;
    QAction* actionFullscreen_no_bars;
    QAction* actionUser_manual;
    QAction* actionVideo_tutorials;
    QAction* actionAbout_Verdelune_Davidor;
    QAction* actionShop_for_tree_models_2;
    QAction* actionSupport_for_UE4_integration_issues;
    QAction* actionSupport_for_modeling_issues;
    QAction* actionFollow_us_on_Twitter_2;
    QAction* actionYouTube_channel_2;
    QAction* actionFacebook_2;
    QAction* actionWeb_site;
    QAction* actionProcess_tree_templates;
    // Actions in no menu.
    QAction* actionCascade;
    QAction* actionTile;
    QAction* actionGeneration;
    QAction* actionMaterial;
    QAction* actionMesh;
    QAction* actionDisplacement;
    QAction* actionMask;
    QAction* actionConsole;
    QAction* actionTimeline;
    QAction* actionCheck_for_updates;
    QAction* actionMaterialSet;
    QAction* actionImport_cameras_from_FBX;
    QAction* actionRules;

    QWidget* centralWidget;
    QMdiArea* mdiArea;
    QMenuBar* menuBar;
    QMenu* menuFile;
    QMenu* menuAdvanced;
    QMenu* menuRecents;
    QMenu* menuEdit;
    QMenu* menuTools;
    QMenu* menuWindow;
    QMenu* menuFullscreen;
    QMenu* menuHelp;

    void setupUi(QMainWindow* pMainWindow);
    void retranslateUi(QMainWindow* pMainWindow);

private:
    void CreateActions(QMainWindow* pMainWindow);
    void FillMenus();
};
