#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ui/export/ExportOptionTable.h"
#include "ui/widgets/CNoWheelComboBox.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QCoreApplication>
#include <QTimer>

#include <cfloat>
#include <cmath>

namespace
{
using E = SExportOptions;

// The extension of a file-type entry: after the first "(*." up to the closing parenthesis.
std::string ExtensionOfEntry(const QString& strEntry)
{
    const qsizetype nStart = strEntry.indexOf("(*.");
    if (nStart < 0 || strEntry.size() < nStart + 4)
        return {};
    std::string strExtension = strEntry.mid(nStart + 3, strEntry.size() - (nStart + 3) - 1).toStdString();
    ZizConvertToLower(strExtension);
    return strExtension;
}

CTreeGeometryExporter* ExporterForEntry(const QString& strEntry, bool bGames)
{
    const std::string strProbe = "test." + ExtensionOfEntry(strEntry);
    return bGames ? CTreeGeometryExporter::GetGameExporterForFilename(strProbe)
                  : CTreeGeometryExporter::GetExporterForFilename(strProbe);
}

int WindModeOf(CTreeModel* pModel)
{
    ZizProperty* pMode = pModel && pModel->m_pFan ? pModel->m_pFan->GetProperty("Settings:Mode") : nullptr;
    return pMode ? pMode->GetAsInt() : 0;
}

const char* WindAlgorithmName(int nMode)
{
    switch (nMode)
    {
    case 0:
        return "Visual Effects";
    case 2:
        return "Legacy UE4/Ormel";
    case 3:
        return "Lumberyard";
    default:
        return "Games";
    }
}
} // namespace

void CCombinedExportDialog::GameVFX()
{
    m_pUi->ClearToolbox();
    m_mapItems.clear();
    const bool bGames = IsGames();
    if (bGames)
    {
        m_pUi->m_pShowAtlasLabel->show();
        m_pUi->Ribbon->show();
        Option(E::ATLAS_ALLOW_SEPARATE)->SetName("Atlas:Allow separate atlases");
        Option(E::INCLUDE_VERTEX_BLENDS)->SetEnumerationNames({"Exclude", "Include"}, {});
    }
    else
    {
        const bool bVisible = m_pUi->m_pAtlas->isVisible();
        m_pUi->m_pShowAtlas->setChecked(false);
        m_pUi->m_pHideAtlas->setChecked(true);
        m_pUi->Ribbon->hide();
        m_pUi->m_pShowAtlasLabel->hide();
        if (bVisible)
            ShowAtlas();
        Option(E::ATLAS_ALLOW_SEPARATE)->SetName("Textures:Allow separate atlases");
        Option(E::INCLUDE_VERTEX_BLENDS)->SetEnumerationNames({"Exclude", "Include", "Separate"}, {});
    }
    PauseGUI();
    const QStringList lEntries =
        QString::fromStdString(CTreeGeometry::GetExportFilenameFilters(bGames)).split(";;", Qt::SkipEmptyParts);
    m_pUi->m_pFileType->clear();
    m_pUi->m_pFileType->addItems(lEntries);
    m_pUi->m_pFileType->setCurrentIndex(0);
    ResumeGUI();
    FiletypeChange(0);
    QCoreApplication::processEvents();
    LoadPresets();
}

void CCombinedExportDialog::FiletypeChange(int)
{
    m_pUi->ClearToolbox();
    m_mapItems.clear();
    const bool bGames = IsGames();
    const QString strEntry = m_pUi->m_pFileType->currentText();
    const std::string strExtension = ExtensionOfEntry(strEntry);
    m_setProperties.clear();
    if (CTreeGeometryExporter* pExporter = ExporterForEntry(strEntry, bGames))
        pExporter->SetupCombinedDialog(m_setProperties);
    m_setProperties.insert(E::SHOW_SUMMARY);
    m_setProperties.insert(E::TEXTURE_SKIP_WRITING);
    if (strExtension != "vqe")
    {
        if (bGames)
        {
            m_setProperties.insert(E::GROUPING_LOD);
            if (m_vTrees.size() >= 2)
                m_setProperties.insert({E::COMBINED_EXPORT, E::COMBINED_ATLAS_FILENAME, E::COMBINED_TREE_FILENAMES});
        }
        else
            m_setProperties.insert({E::GROUPING, E::GROUPING_HIERARCHY_LEVEL});
        m_setProperties.erase(E::GROUPING_ONLY_SELECTED);
        CTreeModel* pActive =
            ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetActiveTreeModel(false) : nullptr;
        if (!bGames && pActive && pActive->GetNumObjectsSelected() > 0)
            m_setProperties.insert(E::GROUPING_ONLY_SELECTED);
    }
    SExportOptions sDefaults;
    MakeDefaults(sDefaults, bGames);
    ApplyRecordOutsideSet(sDefaults);
    if (m_nPauseCount == 0)
        m_pUi->m_pPresetList->setCurrentRow(0);
    UpdateWarning();
    QTimer::singleShot(10, this, &CCombinedExportDialog::RefillProperties);
}

void CCombinedExportDialog::ApplyRecordOutsideSet(const SExportOptions& sDefaults)
{
    SExportOptions sPartial = sDefaults;
    // Options in the set keep their values: the record takes them from the dialog first.
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
    {
        if (!m_setProperties.count(static_cast<EExportProperties>(i)) || i == E::INCLUDE_VERTEX_COLOR)
            continue;
        const SExportOptionEntry& s = ExportOptionEntry(i);
        ZizProperty* p = Option(i);
        if (s.m_eTransfer == TRANSFER_BOOL)
            *s.m_pfnBool(sPartial) = p->PeekAsBool();
        else if (s.m_eTransfer == TRANSFER_INT)
            *s.m_pfnInt(sPartial) = p->PeekValue().AsInt();
        else if (s.m_eTransfer == TRANSFER_REAL)
            *s.m_pfnFloat(sPartial) = p->PeekValue().AsFloat();
        else if (s.m_eTransfer == TRANSFER_NAME)
            *s.m_pfnString(sPartial) = p->GetEnumerationString();
        else if (s.m_eTransfer == TRANSFER_STRING)
            *s.m_pfnString(sPartial) = p->GetAsString();
    }
    const int anChannels[4] = {m_anVertexColor[0], m_anVertexColor[1], m_anVertexColor[2], m_anVertexColor[3]};
    sPartial.m_nVertexColorRed = anChannels[0];
    sPartial.m_nVertexColorGreen = anChannels[1];
    sPartial.m_nVertexColorBlue = anChannels[2];
    sPartial.m_nVertexColorAlpha = anChannels[3];
    LoadFrom(sPartial);
}

void CCombinedExportDialog::RefillProperties()
{
    m_mapItems.clear();
    m_pUi->ClearToolbox();
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
    {
        if (!m_setProperties.count(static_cast<EExportProperties>(i)))
            continue;
        ZizProperty* p = Option(i);
        const std::string strName = p->GetDisplayName();
        const bool bRadios = i == E::GROUPING || i == E::GROUPING_LOD || i == E::ATLAS_INCLUDE;
        if (bRadios && !p->IsEnumerated())
            continue;
        MakeControl(strName, p, false);
    }
    UpdateTimer();
}

void CCombinedExportDialog::Calculate()
{
    auto Changed = [this](int i) { return Option(i)->HasChanged(); };
    if (m_nPauseCount == 0)
    {
        bool bCustom = false, bAtlas = false;
        for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
        {
            if (!Changed(i))
                continue;
            if (!bCustom)
                m_pUi->m_pPresetList->setCurrentRow(0);
            bCustom = true;
            const bool bShapesAtlas = i == 0 || i == 5 || i == 12 || i == 28 || (i >= 31 && i <= 35);
            if (bShapesAtlas && !bAtlas)
                AtlasNeedsRecompute();
            bAtlas = bAtlas || bShapesAtlas;
        }
    }
    if (Changed(E::COMBINED_EXPORT) || Changed(E::ANIMATION_WIND) || Changed(E::ANIMATION_GROWTH))
        UpdateWarning();
    const bool bLeafRefs = Option(E::INCLUDE_LEAF_REFERENCES)->PeekAsBool();
    const bool bW = !bLeafRefs && Option(E::ANIMATION_WIND)->PeekAsBool();
    const bool bG = !bLeafRefs && Option(E::ANIMATION_GROWTH)->PeekAsBool();
    UpdateEnabledOptions(bW, bG);
    UpdateSceneUnit();
    if (Changed(E::MESH_PACKING))
    {
        Option(E::INCLUDE_VERTEX_COLOR)->SetGuiEditable(MeshPackingIsDefault());
        VertexColorChanged(0);
    }
    if (Option(E::ANIMATION_WIND_STRENGTH_FROM)->PeekValue().AsInt() == 0 && !m_vTrees.empty())
    {
        bool bAnimated = false;
        Option(E::ANIMATION_WIND_STRENGTH)->SetAsDouble(m_vTrees.front()->GetWindStrength(bAnimated));
    }
    UpdateFramesAndLength(bW, bG);
    // A command entry of the packer list opens nothing here: the previous packer stays chosen.
    ZizProperty* pPacking = Option(E::TEXTURE_PACKING);
    if (Changed(E::TEXTURE_PACKING) && IsPackingCommand(pPacking->PeekValue().AsInt()))
        pPacking->SetAsInt(m_nLastPacking);
    m_nLastPacking = pPacking->PeekValue().AsInt();
    QTimer::singleShot(10, this, &CCombinedExportDialog::UpdateTimer);
}

void CCombinedExportDialog::UpdateEnabledOptions(bool bW, bool bG)
{
    const bool bLeafRefs = Option(E::INCLUDE_LEAF_REFERENCES)->PeekAsBool();
    Option(E::GROUPING_HIERARCHY_LEVEL)->SetGuiEditable(Option(E::GROUPING)->PeekValue().AsInt() == 0);
    Option(E::ANIMATION_WIND)->SetGuiEditable(!bLeafRefs);
    Option(E::ANIMATION_GROWTH)->SetGuiEditable(!bLeafRefs);
    for (int i : {E::ANIMATION_WIND_LOOP, E::ANIMATION_WIND_GUSTING, E::ANIMATION_WIND_STRENGTH_FROM})
        Option(i)->SetGuiEditable(bW);
    Option(E::ANIMATION_WIND_STRENGTH)
        ->SetGuiEditable(bW && Option(E::ANIMATION_WIND_STRENGTH_FROM)->PeekValue().AsInt() == 1);
    for (int i : {E::ANIMATION_FPS, E::ANIMATION_TOTAL_FRAMES, E::CACHE_VELOCITIES, E::FBX_CACHE_FORMAT,
                  E::FBX_CACHE_COMPATIBLE, E::FBX_CACHE_FILE_PER_FRAME})
        Option(i)->SetGuiEditable(bW || bG);
    Option(E::TEXTURE_UNWRAP_UVS)->SetGuiEditable(!bG);
    Option(E::FBX_BONES_SMOOTH)->SetGuiEditable(Option(E::INCLUDE_BONES)->PeekAsBool());
}

void CCombinedExportDialog::UpdateSceneUnit()
{
    static const char* const s_aszUnits[7] = {"Kilometer", "Meter", "Centimeter", "Mile", "Yard", "Foot", "Inch"};
    static const float s_afHeights[7] = {0.0018288f, 1.8288f, 182.88f, 0.00113636f, 2.0f, 6.0f, 72.0f};
    const float fMan = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetManHeight() : 6.0f;
    int nBest = 0;
    float fBest = std::fabs(s_afHeights[0] - fMan);
    if (!(fBest < FLT_MAX))
    {
        nBest = 5;
        fBest = FLT_MAX;
    }
    for (int i = 1; i < 7; ++i)
        if (std::fabs(s_afHeights[i] - fMan) < fBest)
        {
            fBest = std::fabs(s_afHeights[i] - fMan);
            nBest = i;
        }
    ZizProperty* pUnit = Option(E::SCENE_UNIT);
    if (pUnit->GetAsString() != s_aszUnits[nBest])
        pUnit->SetAsString(s_aszUnits[nBest]);
}

void CCombinedExportDialog::UpdateFramesAndLength(bool bW, bool bG)
{
    const int nFrom = Option(E::ANIMATION_WIND_STRENGTH_FROM)->PeekValue().AsInt();
    const bool bT = bG || (nFrom == 2 && bW);
    ZizProperty* pLength = Option(E::ANIMATION_LENGTH);
    ZizProperty* pFrames = Option(E::ANIMATION_TOTAL_FRAMES);
    const float fFps = Option(E::ANIMATION_FPS)->PeekValue().AsFloat();
    auto SetText = [](ZizProperty* p, const std::string& s) {
        if (p->GetAsString() != s)
            p->SetAsString(s);
    };
    if (bT && !m_vTrees.empty())
    {
        const int nEnd = m_vTrees.front()->m_sTimelineData.m_uiEndFrame;
        SetText(pFrames, std::to_string(nEnd));
        pLength->SetGuiEditable(false);
        // A frame rate of zero or less keeps the length.
        if (fFps > 0.0f)
            pLength->SetAsDouble(static_cast<float>(nEnd) / fFps);
    }
    else if (bW)
    {
        pLength->SetGuiEditable(true);
        const float fFrames = std::ceil(pLength->PeekValue().AsFloat() * fFps);
        SetText(pFrames, std::to_string(static_cast<int>(fFrames)));
    }
    else
        pLength->SetGuiEditable(false);
}

void CCombinedExportDialog::UpdateWarning()
{
    std::string strText;
    auto Append = [&strText](const std::string& s) { strText += (strText.empty() ? "" : "\n\n") + s; };
    const QString strEntry = m_pUi->m_pFileType->currentText();
    if (IsGames())
    {
        CTreeGeometryExporter* pExporter = ExporterForEntry(strEntry, true);
        const int nWanted = pExporter ? pExporter->GetWantedWindAlgorithm() : 4;
        const std::string strType = strEntry.left(strEntry.indexOf(" (*.")).toStdString();
        bool bFirstWrong = false, bLaterWrong = false;
        for (size_t i = 0; nWanted != 4 && i < m_vTrees.size(); ++i)
        {
            if (i > 0 && !Option(E::COMBINED_EXPORT)->PeekAsBool())
                break;
            if (WindModeOf(m_vTrees[i]) != nWanted)
                (i == 0 ? bFirstWrong : bLaterWrong) = true;
        }
        const std::string strAlgorithm = WindAlgorithmName(nWanted);
        if (bFirstWrong)
            Append("This tree is not set to the '" + strAlgorithm + "' wind algorithm expected by the '" + strType +
                   "' file type. Wind effects may not work correctly.");
        else if (bLaterWrong)
            Append("One or more trees are not set to the '" + strAlgorithm + "' wind algorithm expected by the '" +
                   strType + "' file type. Wind effects may not work correctly.");
    }
    else if (!m_vTrees.empty())
    {
        ZizProperty* pWind = Option(E::ANIMATION_WIND);
        if (WindModeOf(m_vTrees.front()) != 0 && m_setProperties.count(E::ANIMATION_WIND) && pWind->IsGuiEditable() &&
            pWind->PeekAsBool())
            Append("This tree is not set to the 'Visual Effects' wind algorithm, which may provide better results in "
                   "point cache animations.");
        bool bNoGrowth = false;
        for (CTreeModel* pTree : m_vTrees)
            bNoGrowth = bNoGrowth || !pTree->m_sTimelineData.m_bGrowth;
        if (m_setProperties.count(E::ANIMATION_GROWTH) && Option(E::ANIMATION_GROWTH)->PeekAsBool() && bNoGrowth)
            Append("Growth is being exported, but one or more trees is not set up for growth.");
    }
    if (strText.empty())
    {
        m_pUi->m_pWarningBox->hide();
        return;
    }
    m_pUi->m_pWarningBox->show();
    QString strHtml = QString::fromStdString(strText).replace("\n", "<br/>");
    m_pUi->m_pWarningText->setText(QString("<p style=\"line-height:20px;\">%1</p>").arg(strHtml));
}
