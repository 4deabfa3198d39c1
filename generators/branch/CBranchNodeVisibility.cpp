// What the property pane lists of a branch generator and its nodes, what it greys out, and which
// properties are buttons and random seeds.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/EWindMode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <initializer_list>
#include <string>

using namespace BranchRec;

namespace
{

// The settings the rules read, from the node's values or from the generator's properties.
struct SVisibilityInputs
{
    bool m_bDecorator = false;
    bool m_bDroop = false;
    bool m_bMatchParent = false;
    int m_nShapeStyle = 0;
    int m_nSkinType = 0;
    bool m_bFractionalU = false;
    int m_nTilingStyle = 0;
    int m_nExtensionOverride = 0;
    bool m_bFeatureMesh = false;
    int m_nGamesWeightStyle = 0;
    int m_nWindMode = Verdelune::OFF;
};

constexpr int c_nShapeNone = 0;
constexpr int c_nShapeSphere = 1;
constexpr int c_nSkinPolygons = 0;
constexpr int c_nSkinSpineOnly = 3;
constexpr int c_nTiling = 0;
constexpr int c_nPatchesAllMaterials = 2;
constexpr int c_nOverrideAutomatic = 0;
constexpr int c_nOverrideMatch = 1;
constexpr int c_nOverrideFullControl = 3;

bool Contains(const std::string& strName, const char* szPart)
{
    return strName.find(szPart) != std::string::npos;
}

bool ContainsAny(const std::string& strName, std::initializer_list<const char*> lParts)
{
    return std::any_of(lParts.begin(), lParts.end(), [&](const char* sz) { return Contains(strName, sz); });
}

bool In(int nRecord, std::initializer_list<int> lRecords)
{
    return std::find(lRecords.begin(), lRecords.end(), nRecord) != lRecords.end();
}

bool IsSubD(int nSkinType)
{
    return nSkinType == 1 || nSkinType == 2;
}

bool AlwaysHidden(int nRecord)
{
    return In(nRecord,
              {c_nRecWindLegacyUE4OrmelRotation, c_nRecSpineDebug, c_nRecVertexColorHiddenGreenValue,
               c_nRecDecoratorEnabled, c_nRecSkinSplitsBlend, c_nRecSkinIntersectionTextureBlendEnabled,
               c_nRecSkinIntersectionTextureBlendPull, c_nRecSkinIntersectionTextureBlendOffset,
               c_nRecHandDrawnConvertToHandDrawn, c_nRecHandDrawnFitToMesh, c_nRecHandDrawnNewControlPointStyle,
               c_nRecHandDrawnNewCurveFit, c_nRecHandDrawnResampleCurveFitScalar,
               c_nRecHandDrawnResampleControlPointStyle, c_nRecSpineLengthNearestWholeVTile, c_nRecSpineDroopEnabled});
}

bool DroopHidden(int nRecord, const SVisibilityInputs& in)
{
    if (!in.m_bDroop &&
        In(nRecord, {c_nRecSpineDroopStyle, c_nRecSpineDroopAmount, c_nRecSpineDroopFriction, c_nRecSpineDroopStiffness,
                     c_nRecSpineDroopIterations, c_nRecSpineDroopResolveSteps, c_nRecSpineDroopSelfCollide,
                     c_nRecSpineDroopPinStart, c_nRecSpineDroopPinEnd, c_nRecSpineDroopPinHandDrawn,
                     c_nRecSpineDroopPinAdditional, c_nRecSpineStyle}))
        return true;
    return !in.m_bMatchParent && In(nRecord, {c_nRecSpineMatchParentStart, c_nRecSpineMatchParentEnd});
}

bool IsTilingGroup(int nRecord)
{
    return In(nRecord, {c_nRecUVMappingTilingStyle, c_nRecUVMappingTilingOptimizeSegments,
                        c_nRecUVMappingTilingVTolerance, c_nRecUVMappingTilingSeed});
}

bool DecoratorHidden(int nRecord, const std::string& strName)
{
    return IsTilingGroup(nRecord) ||
           !ContainsAny(strName, {"Decorator:", "Materials:Branch", "UV Mapping:", "Lightmap:"});
}

bool MatchParentHidden(const std::string& strName)
{
    return ContainsAny(strName, {"Spine:Length", "Spine:Orientation", "Spine:Shape:", "Spine:Prune:", "Spine:Path:",
                                 "Spine:Noise:Early:", "Spine:Jink:", "Spine:Break:", "Wind:"});
}

// Decorator mode keeps only its own texts, match-parent mode hides the spine's own shaping, and
// otherwise the decorator's settings are hidden.
bool HiddenByMode(int nRecord, const std::string& strName, const SVisibilityInputs& in)
{
    if (in.m_bDecorator)
        return DecoratorHidden(nRecord, strName);
    if (in.m_bMatchParent)
        return MatchParentHidden(strName);
    return In(nRecord, {c_nRecDecoratorScale, c_nRecDecoratorPosition, c_nRecDecoratorExtensionStyle});
}

void SetShapeControlEditable(int nRecord, const SVisibilityInputs& in, ZizProperty* pProperty)
{
    if (nRecord == c_nRecShapeControlDistribution)
        pProperty->SetGuiEditable(in.m_nShapeStyle != c_nShapeNone);
    else if (In(nRecord, {c_nRecShapeControlPosition, c_nRecShapeControlSizeAbsolute,
                          c_nRecShapeControlSizePlusPctOfSize, c_nRecShapeControlDistributionStyle}))
        pProperty->SetGuiEditable(in.m_nShapeStyle == c_nShapeSphere);
}

bool WindHidden(int nRecord, const SVisibilityInputs& in)
{
    if (In(nRecord,
           {c_nRecWindOffset, c_nRecWindRotation, c_nRecWindEditGlobalWind, c_nRecWindApply, c_nRecWindWeight,
            c_nRecWindWeightAmount, c_nRecWindWeightStyle, c_nRecWindLevelOffset, c_nRecWindInheritedWeightScale}))
        return true;
    const bool bGames = In(nRecord, {c_nRecWindGamesApply, c_nRecWindGamesWeightStyle, c_nRecWindGamesWeightValue,
                                     c_nRecWindGamesWeightAmount, c_nRecWindGamesLevelOffset});
    const bool bVfx = In(nRecord, {c_nRecWindVFXApply, c_nRecWindVFXWeight, c_nRecWindVFXInheritedWeightScale,
                                   c_nRecWindVFXLevelOffset});
    const bool bLegacy = In(nRecord, {c_nRecWindLegacyUE4OrmelApply, c_nRecWindLegacyUE4OrmelWeight});
    const bool bLumberyard = In(nRecord, {c_nRecWindLumberyardApply, c_nRecWindLumberyardWeight});
    switch (in.m_nWindMode)
    {
    case Verdelune::SDK:
        if (nRecord == c_nRecWindGamesWeightValue && in.m_nGamesWeightStyle != 0)
            return true;
        if (nRecord == c_nRecWindGamesWeightAmount && in.m_nGamesWeightStyle != 1)
            return true;
        return bVfx || bLegacy || bLumberyard;
    case Verdelune::VFX:
        return bGames || bLegacy || bLumberyard;
    case Verdelune::LUMBERYARD:
        return bGames || bVfx || bLegacy;
    default:
        return bGames || bVfx || bLumberyard;
    }
}

void SetFeatureMeshEditable(int nRecord, const SVisibilityInputs& in, ZizProperty* pProperty)
{
    if (nRecord == c_nRecSegmentsFeaturesMeshLODOffset)
        pProperty->SetGuiEditable(in.m_bFeatureMesh);
}

bool IsUGroup(int nRecord)
{
    return In(nRecord, {c_nRecUVMappingUAbsolute, c_nRecUVMappingUPlusRelative, c_nRecUVMappingUOffset,
                        c_nRecUVMappingUFractionalEnable, c_nRecUVMappingUFractionalAuto,
                        c_nRecUVMappingUFractionalValue, c_nRecUVMappingUTwistAmount, c_nRecUVMappingUTwistRandomFlip});
}

bool IsVGroup(int nRecord)
{
    return In(nRecord, {c_nRecUVMappingVStyle, c_nRecUVMappingVAnchor, c_nRecUVMappingVScale, c_nRecUVMappingVPinch,
                        c_nRecUVMappingVOffset});
}

// The UV editability of the generator level, by whether the generator is one extension's.
void SetGeneratorUvEditable(int nRecord, const SVisibilityInputs& in, bool bExtension, ZizProperty* pProperty)
{
    if (bExtension)
    {
        const int o = in.m_nExtensionOverride;
        if (IsUGroup(nRecord))
            pProperty->SetGuiEditable(o == c_nOverrideMatch || o == c_nOverrideFullControl);
        else if (IsVGroup(nRecord) || nRecord == c_nRecUVMappingTilingStyle)
            pProperty->SetGuiEditable(o != c_nOverrideAutomatic);
        return;
    }
    if (IsUGroup(nRecord) || In(nRecord, {c_nRecUVMappingVStyle, c_nRecUVMappingVAnchor, c_nRecUVMappingTilingStyle}))
        pProperty->SetGuiEditable(true);
    else if (In(nRecord,
                {c_nRecUVMappingVScale, c_nRecUVMappingVOffset, c_nRecUVMappingVPinch, c_nRecUVMappingVSkewCorrection}))
        pProperty->SetGuiEditable(in.m_nTilingStyle != c_nPatchesAllMaterials);
}

int WindModeOfHost()
{
    return ZizSysApp::m_pZizSysApp ? static_cast<int>(ZizSysApp::m_pZizSysApp->GetWindMode()) : Verdelune::OFF;
}

// A generator property's value, brought up to date first; 0 when the list lacks the record.
int GeneratorInt(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* p =
        static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[static_cast<size_t>(nRecord)] : nullptr;
    if (!p)
        return 0;
    p->PullData();
    return p->GetAsInt();
}

SVisibilityInputs GeneratorInputs(const std::vector<ZizProperty*>& v)
{
    SVisibilityInputs in;
    in.m_bDecorator = GeneratorInt(v, c_nRecDecoratorEnabled) != 0;
    in.m_bDroop = GeneratorInt(v, c_nRecSpineDroopEnabled) != 0;
    in.m_bMatchParent = in.m_bDroop && GeneratorInt(v, c_nRecSpineStyle) == 1;
    in.m_nShapeStyle = GeneratorInt(v, c_nRecShapeControlStyle);
    in.m_nSkinType = GeneratorInt(v, c_nRecSkinType);
    in.m_bFractionalU = GeneratorInt(v, c_nRecUVMappingUFractionalEnable) != 0;
    in.m_nTilingStyle = GeneratorInt(v, c_nRecUVMappingTilingStyle);
    in.m_nExtensionOverride = GeneratorInt(v, c_nRecUVMappingVOverrideVCoordsForExtensions);
    in.m_bFeatureMesh = GeneratorInt(v, c_nRecSegmentsFeaturesMeshEnabled) != 0;
    in.m_nGamesWeightStyle = GeneratorInt(v, c_nRecWindGamesWeightStyle);
    in.m_nWindMode = WindModeOfHost();
    return in;
}

int RecordIn(const ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties)
{
    const auto it = std::find(vProperties.begin(), vProperties.end(), pProperty);
    return it == vProperties.end() ? -1 : static_cast<int>(it - vProperties.begin());
}

} // namespace

bool CBranchNode::IsPropertyVisible(ZizProperty* pProperty) const
{
    if (!pProperty)
        return true;
    const std::string strName = pProperty->GetName();
    const CTreeModel* pModel = GetTreeModel();
    if (pModel && !pModel->m_bComputeVertexColors && Contains(strName, "Vertex Color:"))
        return false;
    // A node without its own properties has no property of any record: only the name rules apply.
    int r = -1;
    for (int i = 0; m_uiFlags.m_bHasProperties && i < c_nNumPropertyRecs && r < 0; ++i)
        if (GetNodeEditProperty(i) == pProperty)
            r = i;
    SVisibilityInputs in;
    in.m_bDecorator = IsDecorator();
    in.m_bDroop = BoolValue(c_nRecSpineDroopEnabled);
    in.m_bMatchParent = in.m_bDroop && EnumValue(c_nRecSpineStyle) == 1;
    in.m_nShapeStyle = EnumValue(c_nRecShapeControlStyle);
    in.m_nSkinType = EnumValue(c_nRecSkinType);
    in.m_bFractionalU = BoolValue(c_nRecUVMappingUFractionalEnable);
    in.m_bFeatureMesh = BoolValue(c_nRecSegmentsFeaturesMeshEnabled);
    in.m_nGamesWeightStyle = EnumValue(c_nRecWindGamesWeightStyle);
    in.m_nWindMode = WindModeOfHost();
    if (AlwaysHidden(r) || DroopHidden(r, in))
        return false;
    if (HiddenByMode(r, strName, in))
        return false;
    if (!in.m_bDecorator && !in.m_bMatchParent)
    {
        if (In(r, {c_nRecSpineLengthShapeScale, c_nRecSpineLengthStopShapeControl}))
            pProperty->SetGuiEditable(m_uiFlags.m_bUnderShapeInfluence);
        SetShapeControlEditable(r, in, pProperty);
        if (Contains(strName, "Subdivision:"))
            pProperty->SetGuiEditable(IsSubD(in.m_nSkinType));
        if (Contains(strName, "Welding:"))
            pProperty->SetGuiEditable(in.m_nSkinType == c_nSkinPolygons || in.m_nSkinType == c_nSkinSpineOnly);
        if (In(r, {c_nRecUVMappingUAbsolute, c_nRecUVMappingUPlusRelative}))
            pProperty->SetGuiEditable(!in.m_bFractionalU);
        else if (r == c_nRecUVMappingUFractionalValue)
            pProperty->SetGuiEditable(in.m_bFractionalU);
    }
    if (WindHidden(r, in))
        return false;
    if (In(r, {c_nRecUVMappingTilingOptimizeSegments, c_nRecUVMappingTilingVTolerance, c_nRecUVMappingTilingSeed}))
        pProperty->SetGuiEditable(m_pUvTiles != nullptr);
    SetFeatureMeshEditable(r, in, pProperty);
    return true;
}

bool CBranchNode::IsGeneratorPropertyVisible(ZizProperty* pProperty) const
{
    if (!pProperty)
        return true;
    // The shared template node asked about a generator has none of its own: the property's is it.
    CGenerator* pGenerator = dynamic_cast<CGenerator*>(pProperty->GetContainer());
    if (!pGenerator)
        pGenerator = GetGenerator();
    if (!pGenerator)
        return true;
    const CTreeModel* pModel = pGenerator->GetTreeModel();
    return IsGeneratorPropertyVisible(pProperty, pGenerator->GetDerivedProperties(), false,
                                      !pModel || pModel->m_bComputeVertexColors);
}

bool CBranchNode::IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties, bool,
                                             bool bVertexColors) const
{
    if (!pProperty)
        return true;
    const std::string strName = pProperty->GetName();
    if (!bVertexColors && strName.starts_with("Vertex Color:"))
        return false;
    const int r = RecordIn(pProperty, vProperties);
    const SVisibilityInputs in = GeneratorInputs(vProperties);
    if (AlwaysHidden(r) || DroopHidden(r, in))
        return false;
    // A decorator keeps the knockout of its generator although it matches no kept text.
    if (in.m_bDecorator && Contains(strName, "Generation:Knockout"))
        return true;
    if (HiddenByMode(r, strName, in))
        return false;
    if (!in.m_bDecorator && !in.m_bMatchParent)
    {
        SetShapeControlEditable(r, in, pProperty);
        if (r == c_nRecSpineBreakBroken)
            return false;
        if (r == c_nRecSkinType)
            return true;
        if (Contains(strName, "Subdivision:"))
            pProperty->SetGuiEditable(IsSubD(in.m_nSkinType));
    }
    if (WindHidden(r, in))
        return false;
    if (In(r, {c_nRecUVMappingTilingOptimizeSegments, c_nRecUVMappingTilingVTolerance, c_nRecUVMappingTilingSeed}))
        pProperty->SetGuiEditable(in.m_nTilingStyle != c_nTiling);
    if (dynamic_cast<CUvPatchProperty*>(pProperty) && in.m_nTilingStyle == c_nTiling)
        return false;
    SetFeatureMeshEditable(r, in, pProperty);
    const CGenerator* pGenerator = dynamic_cast<CGenerator*>(pProperty->GetContainer());
    if (!pGenerator)
        pGenerator = GetGenerator();
    const bool bExtension = pGenerator && pGenerator->GetNodes().size() == 1 &&
                            pGenerator->GetNodes().front() == this && m_uiFlags.m_bExtension;
    if (bExtension && Contains(strName, "Materials:Branch"))
        return false;
    SetGeneratorUvEditable(r, in, bExtension, pProperty);
    return true;
}

bool CBranchNode::IsPropertyRandom(ZizProperty* pProperty) const
{
    if (!pProperty || !m_uiFlags.m_bHasProperties)
        return false;
    for (int r : {c_nRecSpineNoiseSeed, c_nRecSpineBreakSeed, c_nRecDisplacementSeed, c_nRecDisplacementFlaresSeed})
        if (GetNodeEditProperty(r) == pProperty)
            return true;
    return false;
}

bool CBranchNode::IsPropertyButton(ZizProperty* pProperty) const
{
    if (!pProperty)
        return false;
    if (CNode::IsPropertyButton(pProperty))
        return true;
    if (!m_uiFlags.m_bHasProperties)
        return false;
    for (int r : {c_nRecWindEditGlobalWind, c_nRecHandDrawnConvertToHandDrawn, c_nRecHandDrawnFitToMesh})
        if (GetNodeEditProperty(r) == pProperty)
            return true;
    return false;
}

bool CBranchNode::IsGeneratorPropertyButton(ZizProperty* pProperty) const
{
    const CGenerator* pGenerator = pProperty ? dynamic_cast<CGenerator*>(pProperty->GetContainer()) : nullptr;
    if (!pGenerator)
        pGenerator = GetGenerator();
    return pGenerator && IsGeneratorPropertyButton(pProperty, pGenerator->GetDerivedProperties());
}

bool CBranchNode::IsGeneratorPropertyButton(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties) const
{
    const int r = pProperty ? RecordIn(pProperty, vProperties) : -1;
    return In(r, {c_nRecWindEditGlobalWind, c_nRecHandDrawnConvertToHandDrawn, c_nRecHandDrawnFitToMesh});
}
