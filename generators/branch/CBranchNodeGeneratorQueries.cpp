// A branch generator's answers about itself (icon, geometry, selection string, styles) and the
// settings it keeps in step with others.
#include "generators/CurveEdits.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <cfloat>

using namespace BranchRec;

namespace
{

constexpr int c_nSkinSpineOnly = 3;

// The generator's property of a record as stored; null when the list lacks it.
ZizProperty* At(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    return static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[static_cast<size_t>(nRecord)] : nullptr;
}

// The generator's property of a record, brought up to date; null when the list lacks it.
ZizProperty* Pulled(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* p = At(vProperties, nRecord);
    if (p)
        p->PullData();
    return p;
}

int IntOf(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    ZizProperty* p = Pulled(vProperties, nRecord);
    return p ? p->GetAsInt() : 0;
}

bool IsSubDSkin(int nSkinType)
{
    return nSkinType == 1 || nSkinType == 2;
}

// Which of the five looks a generator shows: decorator, vine (droop), subdivision, spine only or
// plain polygons, the first that applies.
enum EIconLook
{
    LOOK_DECORATOR,
    LOOK_VINE,
    LOOK_SUBD,
    LOOK_SPINE,
    LOOK_POLYGONS
};

EIconLook IconLook(const std::vector<ZizProperty*>& vProperties)
{
    if (IntOf(vProperties, c_nRecDecoratorEnabled) != 0)
        return LOOK_DECORATOR;
    if (IntOf(vProperties, c_nRecSpineDroopEnabled) != 0)
        return LOOK_VINE;
    const int nSkin = IntOf(vProperties, c_nRecSkinType);
    if (IsSubDSkin(nSkin))
        return LOOK_SUBD;
    return nSkin == c_nSkinSpineOnly ? LOOK_SPINE : LOOK_POLYGONS;
}

// The rounding of "Physics:Bones" follows "Physics:Bone style": whole numbers round to nearest
// unless the style is "Relative".
void SetBoneRounding(ZizProperty* pBones, int nBoneStyle)
{
    if (!pBones || !pBones->IsSplineProperty())
        return;
    auto* pCurve = static_cast<CSplineProperty*>(pBones);
    pCurve->m_bRound = nBoneStyle != 1;
    pCurve->MarkAsDirty();
}

} // namespace

void CBranchNode::UpdateGui()
{
    if (!m_uiFlags.m_bHasProperties)
        return;
    SetBoneRounding(GetNodeEditProperty(c_nRecPhysicsBones), EnumValue(c_nRecPhysicsBoneStyle));
}

void CBranchNode::UpdateGeneratorGui(std::vector<ZizProperty*>& vProperties)
{
    ZizProperty* pBones = Pulled(vProperties, c_nRecPhysicsBones);
    SetBoneRounding(pBones, IntOf(vProperties, c_nRecPhysicsBoneStyle));
    if (!pBones || !pBones->IsSplineProperty())
        return;
    auto* pCurve = static_cast<CSplineProperty*>(pBones);
    pCurve->m_fValueMin = 0.0f;
    pCurve->m_fValueMax = FLT_MAX;
    pCurve->MarkAsDirty();
}

ZizVec4 CBranchNode::GetDefaultBackgroundIconColor(const std::vector<ZizProperty*>& vProperties) const
{
    static constexpr float c_afColors[][3] = {{170.0f, 70.0f, 35.0f},
                                              {153.0f, 170.0f, 35.0f},
                                              {7.0f, 104.0f, 133.0f},
                                              {0.0f, 0.0f, 0.0f},
                                              {133.0f, 35.0f, 7.0f}};
    const float* c = c_afColors[IconLook(vProperties)];
    return ZizVec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
}

void CBranchNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties)
{
    // One texture per look, shared by every branch generator and loaded on first use.
    static ZizTexture texDecoratorIcon;
    static ZizTexture texVineIcon;
    static ZizTexture texSubDIcon;
    static ZizTexture texSpineIcon;
    static ZizTexture texIcon;
    static ZizTexture* const c_apTextures[] = {&texDecoratorIcon, &texVineIcon, &texSubDIcon, &texSpineIcon, &texIcon};
    static constexpr const char* c_aszFiles[] = {
        "/../app_data/generator_branch_node_decorator.tga", "/../app_data/generator_branch_node_vine.tga",
        "/../app_data/generator_branches_subd.tga", "/../app_data/generator_branch_spine.tga",
        "/../app_data/generator_branch_node.tga"};
    const EIconLook eLook = IconLook(vProperties);
    ZizTexture& cTexture = *c_apTextures[eLook];
    if (cTexture.GetGlTexture() == 0 && ZizSysApp::m_pZizSysApp)
        cTexture.LoadFromFile(ZizSysApp::m_pZizSysApp->GetExePath() + c_aszFiles[eLook], false);
    cTexture.Bind();
}

bool CBranchNode::DoesGeneratorMakeGeometry(const std::vector<ZizProperty*>& vProperties) const
{
    return IntOf(vProperties, c_nRecSkinType) != c_nSkinSpineOnly;
}

bool CBranchNode::IsAffectingSubDiv(const std::vector<ZizProperty*>& vProperties) const
{
    return IsSubDSkin(IntOf(vProperties, c_nRecSkinType));
}

bool CBranchNode::IsShell(const std::vector<ZizProperty*>& vProperties) const
{
    return IntOf(vProperties, c_nRecDecoratorEnabled) != 0;
}

bool CBranchNode::ShapingUsedAllDescendants(const std::vector<ZizProperty*>& vProperties) const
{
    return IntOf(vProperties, c_nRecShapeControlDistributionStyle) == 1;
}

std::string CBranchNode::GetSelectionString(const std::vector<ZizProperty*>& vProperties) const
{
    const int nSkin = IntOf(vProperties, c_nRecSkinType);
    const char* szSuffix = IsSubDSkin(nSkin) ? "_SubD" : (nSkin == c_nSkinSpineOnly ? "_Spine" : "_Polygons");
    return GetType() + szSuffix;
}

void CBranchNode::MatchStyles(std::vector<ZizProperty*>& vTarget, const std::vector<ZizProperty*>& vSource)
{
    // The stored values are read without pulling: a pull recomputes a dirty generator, which
    // would delete the nodes the caller (a stroke starting on a parent node) still holds.
    ZizProperty* pTarget = At(vTarget, c_nRecSkinType);
    ZizProperty* pSource = At(vSource, c_nRecSkinType);
    if (!pTarget || !pSource || pTarget->PeekAsInt() == pSource->PeekAsInt())
        return;
    pTarget->SetAsInt(pSource->PeekAsInt());
    pTarget->ValueChanged();
}

void CBranchNode::TreeLibraryCheck(std::string& strReport, const std::vector<ZizProperty*>& vProperties)
{
    if (IntOf(vProperties, c_nRecDecoratorEnabled) == 0 && IntOf(vProperties, c_nRecUVMappingVStyle) == 0 &&
        IntOf(vProperties, c_nRecSpineLengthMatchOneVTile) == 0)
        strReport += "<warning>Absolute V coord style used, consider relative to maintain aspect ratio\n";
}

void CBranchNode::HandleGeneratorHandDrawEnable(const std::vector<ZizProperty*>& vProperties)
{
    for (int nRecord : {c_nRecSpineNoiseEarlyAmount, c_nRecSpineNoiseLateAmount})
        if (CSplineProperty* pCurve = CurveEdits::Curve(vProperties, nRecord))
            CurveEdits::SetValue(*pCurve, 0.0f);
}
