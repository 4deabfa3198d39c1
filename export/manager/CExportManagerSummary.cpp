#include "export/geometry/CTreeGeometry.h"
#include "export/manager/CExportManager.h"
#include "ui/dialogs/ExportSummaryDialogForm.h"
#include "ui/dialogs/InputDialog.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <QFileInfo>

#include <algorithm>

namespace
{
void AddSummaryString(const std::string& strLine, std::string& strText, int nLevel)
{
    strText.append(static_cast<size_t>(std::max(nLevel, 0)), '\t');
    strText += strLine;
    strText += '\n';
}

// A batch's draw calls: one per material that has polygons.
int DrawCallsOf(const STreeGeometryBatch* pBatch)
{
    int nCalls = 0;
    for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
        nCalls += vPolygons.empty() ? 0 : 1;
    return nCalls;
}

void BatchSummaryRecursive(STreeGeometryBatch* pBatch, std::string& strText, int& nLevel)
{
    const int nBase = nLevel;
    AddSummaryString(pBatch->m_strName, strText, nBase);
    AddSummaryString("{", strText, nBase);
    if (!pBatch->m_vVertices.empty())
    {
        AddSummaryString("Vertices: " + ZizFormatInt(static_cast<int>(pBatch->m_vVertices.size())), strText, nBase + 1);
        AddSummaryString("Polygons: " + ZizFormatInt(pBatch->m_nNumPolygons), strText, nBase + 1);
        AddSummaryString("Draw calls: " + ZizFormatInt(DrawCallsOf(pBatch)), strText, nBase + 1);
    }
    for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
        AddSummaryString("MaterialID " + std::to_string(uiMaterial) + " - " +
                             ZizFormatInt(static_cast<int>(vPolygons.size())) + " polygons",
                         strText, nBase + 2);
    if (!pBatch->m_vChildren.empty())
    {
        AddSummaryString("", strText, nBase + 1);
        nLevel = nBase + 1;
        for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
            BatchSummaryRecursive(pChild, strText, nLevel);
    }
    nLevel = nBase;
    AddSummaryString("}\n", strText, nBase);
}

void MaterialsSummary(CTreeGeometry* pGeometry, std::string& strText, int nLevel)
{
    std::vector<STextureSummary> vTextures = pGeometry->m_vTextureSummaries;
    std::sort(vTextures.begin(), vTextures.end(), [](const STextureSummary& a, const STextureSummary& b) {
        if (a.m_nMaterialId != b.m_nMaterialId)
            return a.m_nMaterialId < b.m_nMaterialId;
        return static_cast<long long>(a.m_nWidth) * a.m_nHeight < static_cast<long long>(b.m_nWidth) * b.m_nHeight;
    });
    int nPrevious = -1;
    bool bOpen = false;
    for (const STextureSummary& s : vTextures)
    {
        if (s.m_nMaterialId != nPrevious)
        {
            if (bOpen)
                AddSummaryString("}\n", strText, nLevel);
            AddSummaryString("ID " + std::to_string(s.m_nMaterialId) + " - " +
                                 pGeometry->m_mapMaterials[s.m_nMaterialId].m_strName,
                             strText, nLevel);
            AddSummaryString("{", strText, nLevel);
            bOpen = true;
            nPrevious = s.m_nMaterialId;
        }
        const QString strPath = QFileInfo(QString::fromStdString(s.m_strFile)).canonicalFilePath();
        AddSummaryString(strPath.toLocal8Bit().toStdString(), strText, nLevel + 1);
        AddSummaryString(std::to_string(s.m_nWidth) + "x" + std::to_string(s.m_nHeight), strText, nLevel + 2);
        AddSummaryString(s.m_strFormat, strText, nLevel + 2);
    }
    if (bOpen)
        AddSummaryString("}\n", strText, nLevel);
}

void GeometrySummary(CTreeGeometry* pGeometry, const std::string& strPath, std::string& strText)
{
    AddSummaryString(strPath, strText, 0);
    AddSummaryString("{", strText, 0);
    AddSummaryString("Geometry", strText, 1);
    AddSummaryString("{", strText, 1);
    for (STreeGeometryBatch* pBatch : pGeometry->m_sRootBatch.m_vChildren)
    {
        int nLevel = 2;
        BatchSummaryRecursive(pBatch, strText, nLevel);
    }
    AddSummaryString("}\n", strText, 1);
    AddSummaryString("Materials", strText, 1);
    AddSummaryString("{", strText, 1);
    MaterialsSummary(pGeometry, strText, 2);
    AddSummaryString("}\n", strText, 1);
    AddSummaryString("Other", strText, 1);
    AddSummaryString("{", strText, 1);
    AddSummaryString("Bones: " + ZizFormatInt(static_cast<int>(pGeometry->m_mapBones.size())), strText, 2);
    AddSummaryString("Collision objects: " + ZizFormatInt(static_cast<int>(pGeometry->m_vCollisionObjects.size())),
                     strText, 2);
    AddSummaryString("}\n", strText, 1);
    AddSummaryString("}\n", strText, 0);
}
} // namespace

std::string CExportManager::SummaryText(std::vector<CTreeGeometry*>& vGeometries, std::vector<std::string>& vNames,
                                        const QString& strDirectory, const QString& strSuffix)
{
    std::string strText;
    for (size_t i = 0; i < vNames.size() && i < vGeometries.size(); ++i)
    {
        const std::string strPath =
            (strDirectory + "/").toStdString() + vNames[i] + strSuffix.toStdString();
        GeometrySummary(vGeometries[i], strPath, strText);
    }
    return strText;
}

void CExportManager::Summary(std::vector<CTreeGeometry*>& vGeometries, std::vector<std::string>& vNames,
                             const QString& strDirectory, const QString& strSuffix)
{
    const bool bSuppressed = ZizSysApp::m_pZizSysApp == nullptr || ZizSysApp::m_pZizSysApp->IsGuiSuppressed();
    if (bSuppressed || vGeometries.empty() || vGeometries.front() == nullptr ||
        !vGeometries.front()->m_sOptions.m_bShowSummary)
        return;
    const std::string strText = SummaryText(vGeometries, vNames, strDirectory, strSuffix);
    InputDialog<Ui_ExportSummaryDialog> cDialog(GetMainWindowWidget());
    cDialog.m_pText->setPlainText(QString::fromUtf8(strText.c_str()));
    cDialog.exec();
}
