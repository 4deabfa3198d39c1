// What the branch's button properties do when pressed, and the copying of materials between
// generators.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

using namespace BranchRec;

namespace
{

// Presses are ignored while a file loads or an undo or redo is applied: the property values then
// arrive from the file, not from the user.
bool PressesIgnored()
{
    const ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    return !pHost || pHost->IsLoading() || pHost->IsInUndoRedo();
}

int RecordIn(const ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties)
{
    const auto it = std::find(vProperties.begin(), vProperties.end(), pProperty);
    return it == vProperties.end() ? -1 : static_cast<int>(it - vProperties.begin());
}

// Copies the material groups of a multi-property when the target has none.
void CopyMaterialGroups(CGenerator* pSource, CGenerator* pTarget, const std::string& strSwitch,
                        const std::string& strGroups)
{
    ZizProperty* pSwitch = pSource->GetProperty(strSwitch);
    if (!pSwitch || !pSwitch->GetAsBool())
        return;
    auto* pFrom = dynamic_cast<ZizMultiProperty*>(pSource->GetProperty(strGroups));
    auto* pTo = dynamic_cast<ZizMultiProperty*>(pTarget->GetProperty(strGroups));
    if (!pFrom || !pTo || pTo->GetNumGroups() != 0 || pFrom->GetNumGroups() == 0)
        return;
    for (unsigned int g = 0; g < pFrom->GetNumGroups(); ++g)
    {
        const unsigned int uiNew = pTo->GetNumGroups();
        pTo->AddPropertyGroup();
        ZizProperty* pMaterial = pFrom->GetProperty(g, 0);
        ZizProperty* pWeight = pFrom->GetProperty(g, 1);
        if (ZizProperty* p = pTo->GetProperty(uiNew, 0); p && pMaterial)
            p->SetAsInt(pMaterial->GetAsInt());
        if (ZizProperty* p = pTo->GetProperty(uiNew, 1); p && pWeight)
            p->SetAsDouble(pWeight->GetAsDouble());
    }
}

void CopyTexCoords(CGenerator* pSource, CGenerator* pTarget)
{
    ZizProperty* pFromStyle = pSource->GetProperty("Texture Coordinates:Base:Style");
    ZizProperty* pToStyle = pTarget->GetProperty("Texture Coordinates:Base:Style");
    if (!pFromStyle || !pToStyle)
        return;
    const int nStyle = pFromStyle->GetAsInt();
    if (nStyle >= 0 && nStyle <= 2)
    {
        if (nStyle != 2)
            CNode::CopyGeneratorProperty(pSource, pTarget, "Texture Coordinates:Base:U tile");
        if (nStyle != 1)
            CNode::CopyGeneratorProperty(pSource, pTarget, "Texture Coordinates:Base:V tile");
        pToStyle->SetAsInt(nStyle);
    }
    for (const char* szName :
         {"Texture Coordinates:Detail:Style", "Texture Coordinates:Detail:U tile", "Texture Coordinates:Detail:V tile",
          "Texture Coordinates:Detail:Twist", "Texture Coordinates:Detail:Random twist direction",
          "Texture Coordinates:Detail:Clamp:Style", "Texture Coordinates:Detail:Clamp:Left",
          "Texture Coordinates:Detail:Clamp:Right", "Texture Coordinates:Detail:Clamp:Bottom",
          "Texture Coordinates:Detail:Clamp:Top"})
        CNode::CopyGeneratorProperty(pSource, pTarget, szName);
}

// The generator a generator property belongs to; the shared template node asked about a
// generator has none of its own.
CGenerator* OwnerOf(ZizProperty* pProperty, CGenerator* pFallback)
{
    auto* pOwner = dynamic_cast<CGenerator*>(pProperty->GetContainer());
    return pOwner ? pOwner : pFallback;
}

// Selects the model's wind object so that the pane shows its properties.
void EditGlobalWind(CGenerator* pGenerator)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    pHost->SelectAll(false, false);
    CTreeModel* pModel = pGenerator ? pGenerator->GetTreeModel() : nullptr;
    if (pModel && pModel->m_pFan)
        pModel->m_pFan->Select(true);
    pHost->SetPropertyBarFilter(std::string());
    pHost->SelectionChanged(false);
}

} // namespace

void CBranchNode::ButtonPressed(ZizProperty* pProperty)
{
    if (PressesIgnored())
        return;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (m_uiFlags.m_bHasProperties && pProperty)
    {
        if (pProperty == GetNodeEditProperty(c_nRecWindEditGlobalWind))
            EditGlobalWind(GetGenerator());
        else if (pProperty == GetNodeEditProperty(c_nRecHandDrawnConvertToHandDrawn))
        {
            if (CTreeModel* pModel = GetTreeModel())
                pModel->ConvertNodeToHandDrawn(this, false, false, false);
            pHost->RedrawActiveDisplaySystem();
            pHost->RedrawPropertyBars(true, true);
        }
        else if (pProperty == GetNodeEditProperty(c_nRecHandDrawnFitToMesh))
            FitHandDrawnToMesh();
    }
    CNode::ButtonPressed(pProperty);
}

void CBranchNode::GeneratorButtonPressed(ZizProperty* pProperty)
{
    if (CGenerator* pGenerator = pProperty ? OwnerOf(pProperty, GetGenerator()) : nullptr)
        GeneratorButtonPressed(pProperty, pGenerator->GetDerivedProperties());
}

void CBranchNode::GeneratorButtonPressed(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties)
{
    if (PressesIgnored() || !pProperty)
        return;
    CGenerator* pGenerator = OwnerOf(pProperty, GetGenerator());
    switch (RecordIn(pProperty, vProperties))
    {
    case c_nRecWindEditGlobalWind:
        EditGlobalWind(pGenerator);
        break;
    case c_nRecHandDrawnConvertToHandDrawn:
        if (CTreeModel* pModel = pGenerator ? pGenerator->GetTreeModel() : nullptr)
            pModel->ConvertGeneratorToHandDrawn(pGenerator);
        break;
    case c_nRecHandDrawnFitToMesh:
        ZizPrintToConsole("<warning>'Fit to mesh' should be done on a node by node basis.\n");
        break;
    default:
        break;
    }
}

void CBranchNode::CopyGeneratorMaterials(CGenerator* pSource, CGenerator* pTarget, bool bCopyTexCoords)
{
    if (!pSource || !pTarget)
        return;
    CopyMaterialGroups(pSource, pTarget, "Geometry Types:Branch", "Materials:Branch");
    CopyMaterialGroups(pSource, pTarget, "Geometry Types:Cap", "Materials:Cap");
    if (bCopyTexCoords)
        CopyTexCoords(pSource, pTarget);
}
