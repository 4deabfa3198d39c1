#include "scene/forces/CForceObject.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include "ziz/gl/ZizOpenGL.h"

#include <algorithm>
#include <cstring>
#include <sstream>

const char* const c_apszCollsionStyleNames[4] = {"Everything", "Ignore siblings", "Knock out others only", "Nothing"};

namespace
{

const char* const c_apszTypeNames[CForceObject::c_nNumTypes] = {"Direction",    "Magnet",      "Gnarl",    "Twist",
                                                                "Curl",         "Planar",      "Geometry", "Return",
                                                                "Season light", "Season wind", "Knockout"};

} // namespace

CForceObject::CForceObject(CTreeModel* model) : m_pModel(model)
{
    m_cGenerators.SetModel(model);
    BuildProperties();
    SetExtents(ZizBox3(ZizVec3::kZero, ZizVec3::kZero));
    m_bConstructed = true;
}

CForceObject::~CForceObject()
{
    if (m_pQuadric)
        gluDeleteQuadric(m_pQuadric);
    if (m_uiIconList)
        glDeleteLists(m_uiIconList, 1);
    if (m_uiIndicatorList)
        glDeleteLists(m_uiIndicatorList, 1);
    MaDestroyEmbreeScene();
}

ZIZ_GUID CForceObject::GetClassID() const
{
    static const unsigned char c_aucId[16] = {0xe9, 0xdd, 0x9c, 0x2d, 0xe3, 0x30, 0xe6, 0x4a,
                                              0x8c, 0xfd, 0x02, 0x15, 0xd5, 0xf4, 0x17, 0xca};
    ZIZ_GUID cId;
    std::memcpy(cId.m_auiWords, c_aucId, sizeof(c_aucId));
    return cId;
}

std::string CForceObject::GetNameOfType(int nType)
{
    return nType >= 0 && nType < c_nNumTypes ? c_apszTypeNames[nType] : std::string();
}

std::string CForceObject::GetNameFromType(int nType)
{
    return GetNameOfType(nType);
}

std::string CForceObject::GetNameFromType() const
{
    return GetNameOfType(m_pType->GetAsInt());
}

bool CForceObject::UsesTransforms() const
{
    return !(m_eType == Geometry && m_eSource == 1);
}

bool CForceObject::SetName(const std::string& strName)
{
    const std::string strUnique = m_pModel ? m_pModel->UniqueForceName(strName, this) : strName;
    ZizDisplayObject::SetName(strUnique);
    // Generators name their force curves after the force; the next hand-over renames them.
    if (m_bConstructed && m_pModel)
        m_pModel->NeedsForceUpdate();
    return true;
}

void CForceObject::Rename()
{
    ZizSysApp::m_pZizSysApp->OpenRenameDialogForSelectedObjects();
}

std::string CForceObject::UniqueBehaviorName(const std::string& strName, int nSet)
{
    std::string strCandidate = strName;
    const int nNumSets = m_pBehaviors ? static_cast<int>(m_pBehaviors->GetNumGroups()) : 0;
    for (bool bTaken = true; bTaken;)
    {
        bTaken = false;
        for (int i = 0; i < nNumSets; ++i)
        {
            ZizProperty* pName = BehaviorChild(i, 1);
            if (i == nSet || !pName || pName->GetAsString() != strCandidate)
                continue;
            strCandidate = ZizNextNameCandidate(strCandidate);
            bTaken = true;
            break;
        }
    }
    return strCandidate;
}

bool CForceObject::Save(ZizXMLInterface* pXml)
{
    pXml->WriteString("fmv2", "true");
    return m_cGenerators.Save(pXml);
}

bool CForceObject::Load(ZizXMLInterface* pXml)
{
    m_nNumLods = 1;
    if (m_vLods.empty())
        m_vLods.emplace_back();
    m_vLods.resize(1);
    std::string strMarker = pXml->ReadString("fmv2", "");
    ZizConvertToLower(strMarker);
    m_bCurrentFormat = strMarker == "true";
    const bool bLoaded = m_cGenerators.Load(pXml);
    m_bReloadDisplay = true;
    m_bRebuildMeshList = true;
    return bLoaded;
}

void CForceObject::SetForceType(int nType)
{
    m_pType->SetAsInt(nType);
}

bool CForceObject::IsEnabled() const
{
    return m_pEnabled->PeekAsBool();
}

float CForceObject::GetStrength() const
{
    return m_pStrength->PeekValue().AsFloat();
}

float CForceObject::GetAlignStrength() const
{
    return std::max(0.0f, m_pAlignStrength->PeekValue().AsFloat());
}

bool CForceObject::IncludeInModel() const
{
    return m_pIncludeInModel->PeekAsBool();
}

bool CForceObject::IsAmbientOccluder() const
{
    return m_pAmbientOccluder->PeekAsBool();
}

int CForceObject::GetNormalsProjection() const
{
    return std::clamp(m_pNormalsProjection->PeekAsInt(), 0, 1);
}

float CForceObject::EvaluateLocalGrowthProfile(float t) const
{
    if (!m_pGrowthLifetime->GetProfileSpline())
        m_pGrowthLifetime->AllocateProfileSpline();
    return m_pGrowthLifetime->GetProfileSpline()->Evaluate(std::clamp(t, 0.0f, 1.0f));
}
