#include "export/geometry/CTreeGeometryExporter.h"
#include "model/document/CTreeDocument.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ui/export/ExportOptionTable.h"
#include "ui/widgets/CNoWheelComboBox.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace
{
using E = SExportOptions;

std::string FloatField(float fValue)
{
    return QString::number(static_cast<double>(fValue), 'g', 6).toStdString();
}
} // namespace

void CCombinedExportDialog::PrepareForCommandLine(bool bGames, QString strTarget, QString strOptionsPath)
{
    PauseGUI();
    (bGames ? m_pUi->m_pGame : m_pUi->m_pVFX)->setChecked(true);
    ResumeGUI();
    GameVFX();
    const std::string strFile = strTarget.toStdString();
    CTreeGeometryExporter* pExporter = bGames ? CTreeGeometryExporter::GetGameExporterForFilename(strFile)
                                              : CTreeGeometryExporter::GetExporterForFilename(strFile);
    if (pExporter)
    {
        const QString strEntry =
            QString::fromStdString(pExporter->GetName() + " (*." + pExporter->GetExtension() + ")").trimmed();
        const int nEntry = m_pUi->m_pFileType->findText(strEntry, Qt::MatchExactly);
        if (nEntry >= 0)
        {
            PauseGUI();
            m_pUi->m_pFileType->setCurrentIndex(nEntry);
            ResumeGUI();
        }
        FiletypeChange(0);
    }
    if (strOptionsPath.isEmpty())
        return;
    if (!QFileInfo::exists(strOptionsPath))
    {
        if (ZizSysApp::m_pZizSysApp)
            ZizSysApp::m_pZizSysApp->PrintToConsole("<warning>Options file [%s] not found.",
                                                    strOptionsPath.toLocal8Bit().constData());
        return;
    }
    QSettings cSettings(strOptionsPath, QSettings::IniFormat);
    cSettings.beginGroup("Options");
    LoadFrom(cSettings, false, false);
}

void CCombinedExportDialog::PrepareForBrenvo(bool bGames, QString strPath, const SExportOptions& sOptions)
{
    PrepareForCommandLine(bGames, strPath, QString());
    LoadFrom(sOptions);
    if (sOptions.m_bGameExport)
        CUnwrappedMeshDialog::Get(true)->UpdateForGameExport(sOptions.m_nTextureAtlasResolution, false);
}

void CCombinedExportDialog::OnAccept()
{
    CTreeDocument* pDocument = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetActiveTreeDocument() : nullptr;
    if (pDocument == nullptr)
        return;
    std::string strStem = pDocument->m_strCurrentFilename;
    strStem = strStem.substr(strStem.find_last_of("/\\") == std::string::npos ? 0 : strStem.find_last_of("/\\") + 1);
    strStem = strStem.substr(0, strStem.rfind('.'));
    if (strStem.empty())
        strStem = pDocument->GetName();
    const QString strFilter = GetFiletypeText();
    const qsizetype nStart = strFilter.indexOf("(*.");
    const QString strExtension = nStart < 0 ? QString() : strFilter.mid(nStart + 3, strFilter.size() - nStart - 4);
    QString strSelected = strFilter;
    m_strOutputFile = QFileDialog::getSaveFileName(this, "Export Mesh",
                                                   QString::fromStdString(strStem) + "." + strExtension, strFilter,
                                                   &strSelected);
    if (m_strOutputFile.isEmpty())
        return;
    QSettings cSettings;
    cSettings.remove("ExportMeshDialogCombined");
    cSettings.beginGroup("ExportMeshDialogCombined");
    cSettings.setValue("Game", IsGames());
    const int nRow = m_pUi->m_pPresetList->currentRow();
    if (nRow > 0)
        cSettings.setValue("Preset", m_pUi->m_pPresetList->item(nRow)->text());
    else
        cSettings.remove("Preset");
    SaveTo(cSettings);
    cSettings.setValue("ShowAtlas", IsGames() && m_pUi->m_pShowAtlas->isChecked());
    cSettings.setValue("Geometry", saveGeometry());
    cSettings.setValue("SplitterGeometry", m_pUi->m_pSplitter->saveState());
    accept();
}

void CCombinedExportDialog::GetAnalyticsData(std::map<std::string, std::string>& mapFields)
{
    SExportOptions sOptions;
    SaveTo(sOptions);
    mapFields["Type"] = IsGames() ? "Game" : "VFX";
    mapFields["Filetype"] = GetFiletypeText().toStdString();
    if (m_setProperties.count(E::INCLUDE_VERTEX_COLOR))
        mapFields["VertexColor"] = Option(E::INCLUDE_VERTEX_COLOR)->GetAsString();
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
    {
        const SExportOptionEntry& s = ExportOptionEntry(i);
        ZizProperty* p = Option(i);
        if (s.m_szKey[0] == '\0' || !m_setProperties.count(static_cast<EExportProperties>(i)) || !p->IsGuiEditable())
            continue;
        std::string& strField = mapFields[s.m_szKey];
        if (p->IsEnumerated())
            strField = p->GetEnumerationString();
        else if (s.m_pfnBool)
            strField = *s.m_pfnBool(sOptions) ? "true" : "false";
        else if (s.m_pfnInt)
            strField = std::to_string(*s.m_pfnInt(sOptions));
        else if (s.m_pfnFloat)
            strField = FloatField(*s.m_pfnFloat(sOptions));
        else if (s.m_pfnString)
            strField = *s.m_pfnString(sOptions);
    }
}
