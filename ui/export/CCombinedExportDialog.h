#pragma once

#include "export/geometry/SAtlasTransform.h"
#include "export/geometry/SExportOptions.h"
#include "ui/dialogs/CClickAwayDialog.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <QMetaObject>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

class CTreeModel;
class CTreeGeometry;
class QSettings;
class QTimer;
struct Ui_CombinedExportDialog;

// The dialog in which the file type and the options of an export of one or more trees are
// chosen. Every option is a property of the dialog (its position is the option index); the
// dialog also serves hidden, set up in code, for command-line exports.
class CCombinedExportDialog : public CClickAwayDialog, public ZizPropertyContainer
{
    Q_OBJECT

public:
    using EExportProperties = SExportOptions::EExportProperties;

    CCombinedExportDialog(QWidget* pParent, std::vector<CTreeModel*>& vTrees);
    ~CCombinedExportDialog() override;

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "ExportContainer"; }
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;

    // Signal connections that would re-enter the dialog are cut while the count is above 0.
    void PauseGUI();
    void ResumeGUI();
    int GetPauseCount() const { return m_nPauseCount; }
    // The toolbox row made for a property path (a group row for a path without property).
    QWidget* MakeControl(const std::string& strPath, ZizProperty* pProperty, bool);

    // Options record mapping.
    static void MakeDefaults(SExportOptions& sOptions, bool bGames);
    void SaveTo(SExportOptions& sOptions);
    void LoadFrom(const SExportOptions& sOptions);
    // Options ini files.
    void SaveTo(QSettings& cSettings);
    void SaveTo(QString strPath);
    void LoadFrom(const QSettings& cSettings, bool, bool bApplyFiletype);
    void LoadFrom(QString strPath, bool bGames);
    // Unattended set-up and acceptance.
    void PrepareForCommandLine(bool bGames, QString strTarget, QString strOptionsPath);
    void PrepareForBrenvo(bool bGames, QString strPath, const SExportOptions& sOptions);
    void GetAnalyticsData(std::map<std::string, std::string>& mapFields);
    void SetAtlasAdjustments(std::map<std::string, SAtlasTransform>& mapAdjustments);
    void GetAtlasAdjustments(std::map<std::string, SAtlasTransform>& mapAdjustments);

    bool MeshPackingIsDefault();
    // The separator and the two command entries of the texture packer list.
    static bool IsPackingCommand(int nValue);
    void UpdateWarning();
    ZizProperty* Option(int nIndex) const { return m_apOptions[nIndex]; }
    const std::set<EExportProperties>& GetPropertySet() const { return m_setProperties; }
    bool IsGames() const;
    QString GetFiletypeText() const;
    QString GetExportPath() const { return m_strOutputFile; }
    // The toolbox rows by path, as RefillProperties made them.
    const std::map<std::string, QWidget*>& GetRows() const { return m_mapItems; }
    // The channel sources of the four vertex colour channels (red, green, blue, alpha).
    int m_anVertexColor[4] = {2, 3, 4, 1};

    Ui_CombinedExportDialog* m_pUi = nullptr;

public slots:
    void GameVFX();
    void FiletypeChange(int);
    void ShowAtlas();
    void RefillProperties();
    void VertexColorChanged(int);
    void UpdateTimer();
    void PresetChosen(int);
    void PresetMenu();
    void AdjustPosition(bool bCenterX, bool bCenterY);
    void OnAccept();
    void FillTexturePacking(std::string strNew = std::string());
    void SavePreset();
    void AtlasNeedsRecompute();
    void RecomputeAtlas();
    void AtlasNameChanged(int);
    void AtlasToolChanged();
    void AtlasToolButton(bool);

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void CreateOptions();
    void SetupEnumerations();
    void MakeFixedConnections();
    void RestoreState();
    void ApplyRecordOutsideSet(const SExportOptions& sDefaults);
    void ReadOptionKeys(const QSettings& cSettings, SExportOptions& sOptions);
    void UpdateEnabledOptions(bool bW, bool bG);
    void UpdateFramesAndLength(bool bW, bool bG);
    void UpdateSceneUnit();
    void LoadPresets();

    std::vector<CTreeModel*> m_vTrees;
    std::map<std::string, QWidget*> m_mapItems;
    std::set<EExportProperties> m_setProperties;
    int m_nLastPacking = 0;
    bool m_bIgnoreNextPress = false;
    QTimer* m_pAtlasTimer = nullptr;
    std::vector<CTreeGeometry*> m_vPreviewGeometries;
    CTreeGeometry* m_pPreviewGeometry = nullptr;
    std::map<std::string, SAtlasTransform> m_mapAtlasAdjustments;
    QString m_strOutputFile;
    int m_nPauseCount = 1;
    ZizProperty* m_apOptions[SExportOptions::EXPORT_PROPERTY_COUNT] = {};
    std::vector<QMetaObject::Connection> m_vPausable;
};
