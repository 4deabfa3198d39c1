#include "model/tree/CTreeModel.h"
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/ExportOptionTable.h"
#include "ziz/properties/ZizProperty.h"

#include <cstring>

namespace
{
using E = SExportOptions;

// The value setters leave a button option alone and store a value only when it differs.
void SetProp(ZizProperty* pProperty, bool bValue)
{
    if (pProperty->GetContainer()->IsPropertyButton(pProperty) || pProperty->PeekAsBool() == bValue)
        return;
    pProperty->SetAsBool(bValue);
}

void SetProp(ZizProperty* pProperty, int nValue)
{
    if (pProperty->GetContainer()->IsPropertyButton(pProperty) || pProperty->PeekValue().AsInt() == nValue)
        return;
    pProperty->SetAsInt(nValue);
}

void SetProp(ZizProperty* pProperty, float fValue)
{
    if (pProperty->GetContainer()->IsPropertyButton(pProperty))
        return;
    const float fStored = pProperty->PeekValue().AsFloat();
    if (std::memcmp(&fStored, &fValue, sizeof(float)) != 0)
        pProperty->SetAsDouble(fValue);
}

// A name selects the enumeration entry of that name (nothing when none has it); other
// properties take the text.
void SetProp(ZizProperty* pProperty, const std::string& strValue)
{
    if (pProperty->GetType() == ZIZ_INT && pProperty->IsEnumerated())
    {
        int nValue = 0;
        if (pProperty->GetValueForEnumerationString(strValue, nValue))
            pProperty->SetAsInt(nValue);
        return;
    }
    pProperty->SetAsString(strValue);
}

void GetProp(ZizProperty* pProperty, bool& bTarget)
{
    if (!pProperty->GetContainer()->IsPropertyButton(pProperty))
        bTarget = pProperty->GetAsBool();
}

void GetProp(ZizProperty* pProperty, std::string& strTarget)
{
    if (pProperty->GetType() == ZIZ_INT && pProperty->IsEnumerated())
        strTarget = pProperty->GetEnumerationString();
    else
        strTarget = pProperty->GetAsString();
}

void PropertyToRecord(ZizProperty* pProperty, const SExportOptionEntry& s, SExportOptions& sOptions)
{
    switch (s.m_eTransfer)
    {
    case TRANSFER_BOOL:
        GetProp(pProperty, *s.m_pfnBool(sOptions));
        break;
    case TRANSFER_INT:
        *s.m_pfnInt(sOptions) = pProperty->GetAsInt();
        break;
    case TRANSFER_REAL:
        *s.m_pfnFloat(sOptions) = static_cast<float>(pProperty->GetAsDouble());
        break;
    case TRANSFER_STRING:
    case TRANSFER_NAME:
        GetProp(pProperty, *s.m_pfnString(sOptions));
        break;
    case TRANSFER_NONE:
        break;
    }
}

void RecordToProperty(ZizProperty* pProperty, const SExportOptionEntry& s, SExportOptions& sOptions)
{
    switch (s.m_eTransfer)
    {
    case TRANSFER_BOOL:
        SetProp(pProperty, *s.m_pfnBool(sOptions));
        break;
    case TRANSFER_INT:
        SetProp(pProperty, *s.m_pfnInt(sOptions));
        break;
    case TRANSFER_REAL:
        SetProp(pProperty, *s.m_pfnFloat(sOptions));
        break;
    case TRANSFER_STRING:
    case TRANSFER_NAME:
        SetProp(pProperty, *s.m_pfnString(sOptions));
        break;
    case TRANSFER_NONE:
        break;
    }
}
} // namespace

void CCombinedExportDialog::MakeDefaults(SExportOptions& sOptions, bool bGames)
{
    sOptions = SExportOptions();
    if (!bGames)
        return;
    sOptions.m_bGameExport = true;
    sOptions.m_bGameDefaults = true;
    sOptions.m_bTextureVariations = false;
    sOptions.m_bAtlasAllowVWrapping = true;
    sOptions.m_nTextureMaxResolution = 2048;
}

void CCombinedExportDialog::SaveTo(SExportOptions& sOptions)
{
    // Pending edits settle first: they decide which options are editable.
    if (NeedsCalculation())
        InvokeCalculate();
    const bool bGames = IsGames();
    MakeDefaults(sOptions, bGames);
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
    {
        ZizProperty* pProperty = Option(i);
        if (m_setProperties.count(static_cast<EExportProperties>(i)) && pProperty->IsGuiEditable())
            PropertyToRecord(pProperty, ExportOptionEntry(i), sOptions);
    }
    sOptions.m_bGameExport = bGames;
    sOptions.m_bGameDefaults = bGames;
    sOptions.m_nVertexColorRed = m_anVertexColor[0];
    sOptions.m_nVertexColorGreen = m_anVertexColor[1];
    sOptions.m_nVertexColorBlue = m_anVertexColor[2];
    sOptions.m_nVertexColorAlpha = m_anVertexColor[3];
    CTreeModel* pFirst = m_vTrees.empty() ? nullptr : m_vTrees.front();
    const bool bTimelineWind = sOptions.m_bAnimationWind && sOptions.m_nAnimationWindStrengthFrom == 2;
    // A frame rate of zero or less would give no length: the length stays as it is.
    if (pFirst && (sOptions.m_bAnimationGrowth || bTimelineWind) && sOptions.m_fAnimationFPS > 0.0f)
        sOptions.m_fAnimationLength =
            static_cast<float>(static_cast<unsigned>(pFirst->m_sTimelineData.m_uiEndFrame)) / sOptions.m_fAnimationFPS;
    if (pFirst && sOptions.m_nAnimationWindStrengthFrom == 0)
    {
        bool bAnimated = false;
        sOptions.m_fAnimationWindStrength = pFirst->GetWindStrength(bAnimated);
    }
}

void CCombinedExportDialog::LoadFrom(const SExportOptions& sOptions)
{
    SExportOptions sCopy = sOptions;
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
        if (i != E::INCLUDE_VERTEX_COLOR)
            RecordToProperty(Option(i), ExportOptionEntry(i), sCopy);
    m_anVertexColor[0] = sOptions.m_nVertexColorRed;
    m_anVertexColor[1] = sOptions.m_nVertexColorGreen;
    m_anVertexColor[2] = sOptions.m_nVertexColorBlue;
    m_anVertexColor[3] = sOptions.m_nVertexColorAlpha;
    VertexColorChanged(0);
    UpdateTimer();
}
