#pragma once

#include "export/geometry/SAtlasTransform.h"
#include "export/geometry/SExportOptions.h"

#include <QString>
#include <QThread>

#include <map>
#include <string>
#include <sys/time.h>
#include <vector>

class CTreeModel;
class CTreeGeometry;
class CExportProgressDialog;
struct SAssetMaterial;

// Changes a material name until no material of the map bears it: a last blank-separated part that
// is a number counts up (Leaf 7 becomes Leaf 8), any other name gets " 2".
void FindUniqueName(std::string& strName, std::map<int, SAssetMaterial>& mapMaterials);

// Runs one export from the chosen file and options to the written file, and is the progress and
// cancel service of every routine that runs inside an export. There is one per process. The
// thread base is never started: a run is synchronous on the GUI thread and stays responsive only
// through the event pumping of SetProgress and WasCancelled.
class CExportManager : public QThread
{
    Q_OBJECT

public:
    static CExportManager* Get();

    bool Start(CTreeModel* pModel, SExportOptions& sOptions, const QString& strFilename,
               std::map<std::string, SAtlasTransform>& mapAtlasTransforms,
               std::map<std::string, std::string>& mapAnalyticsFields);
    void StartCombined(std::vector<CTreeModel*>& vModels, std::vector<std::string>& vNames, SExportOptions& sOptions,
                       const QString& strDirectory, const QString& strSuffix, const QString& strAtlasName,
                       std::map<std::string, SAtlasTransform>& mapAtlasTransforms,
                       std::map<std::string, std::string>& mapAnalyticsFields);
    void CombineModels(CTreeGeometry* pCombined, std::vector<CTreeGeometry*>& vGeometries, SExportOptions& sOptions);
    bool Run();

    void SetProgress(QString strMessage, float fFraction);
    bool WasCancelled();
    bool IsExporting();
    const SExportOptions* GetCurrentOptions() const;

    void Summary(std::vector<CTreeGeometry*>& vGeometries, std::vector<std::string>& vNames,
                 const QString& strDirectory, const QString& strSuffix);
    // The summary's text, built as Summary shows it (empty when no geometry is given).
    static std::string SummaryText(std::vector<CTreeGeometry*>& vGeometries, std::vector<std::string>& vNames,
                                   const QString& strDirectory, const QString& strSuffix);
    void Analytics(std::vector<CTreeGeometry*>& vGeometries, std::map<std::string, std::string>& mapFields);

    // The bar value (0 to 10000) of a progress fraction: full for 1 or more and for no number.
    static int ProgressBarValue(float fFraction);
    // The progress dialog of the running export; null in batch runs and between runs.
    CExportProgressDialog* GetProgressDialog() const { return m_pProgressDialog; }

public slots:
    void Done();

private:
    CExportManager();
    ~CExportManager() override;

    void OpenProgressDialog();
    void CloseProgressDialog();
    void PrepareGrowth();
    void ComputeLightmap(CTreeGeometry* pGeometry);
    void ResetTimeline(CTreeModel* pModel, const SExportOptions& sOptions);
    void PumpEvents();
    float MillisecondsSincePump();

    CTreeModel* m_pModel = nullptr;
    CTreeGeometry* m_pGeometry = nullptr;
    QString m_strFilename;
    CExportProgressDialog* m_pProgressDialog = nullptr;
    timeval m_tLastEventPump{};
    timeval m_tNow{};
    // How many wait cursors this manager pushed and has not popped yet.
    int m_nCursorsPushed = 0;

    static CExportManager* m_pGlobalManager;
};
