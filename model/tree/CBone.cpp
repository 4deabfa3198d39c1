#include "model/tree/CBone.h"

#include "ziz/xml/ZizXMLInterface.h"

#include <string>

unsigned int CBone::m_uiNextID = 1;

int CBone::ComputeNumChildren()
{
    m_nNumChildren = 0;
    for (CBone* pChild : m_vChildren)
        m_nNumChildren += pChild->ComputeNumChildren();
    return m_nNumChildren + 1;
}

void CBone::ComputeDepth(int nDepth)
{
    m_nDepth = nDepth;
    for (CBone* pChild : m_vChildren)
        pChild->ComputeDepth(nDepth + 1);
}

float CBone::ComputeMassWithChildren()
{
    m_fMassWithChildren = m_fMass;
    for (CBone* pChild : m_vChildren)
        m_fMassWithChildren += pChild->ComputeMassWithChildren();
    return m_fMassWithChildren;
}

namespace
{

void WritePoint(ZizXMLInterface* pXml, const char* szName, const ZizVec3& vecPoint)
{
    pXml->AddAndMoveToChildNode(szName);
    pXml->WriteFloat("X", vecPoint.x);
    pXml->WriteFloat("Y", vecPoint.y);
    pXml->WriteFloat("Z", vecPoint.z);
    pXml->MoveToParent();
}

} // namespace

bool CBone::Save(ZizXMLInterface* pXml) const
{
    if (!pXml->AddAndMoveToChildNode("Bone"))
        return false;
    // Identifiers are unsigned: written as text so that no value wraps to a negative number.
    pXml->WriteStringAttribute("ID", std::to_string(m_uiID));
    pXml->WriteString("ParentID", std::to_string(m_uiParentID));
    pXml->WriteFloat("Radius", m_fRadius);
    pXml->WriteFloat("Mass", m_fMass);
    pXml->WriteFloat("MassWithChildren", m_fMassWithChildren);
    pXml->WriteInt("Depth", m_nDepth);
    pXml->WriteInt("NumChildren", m_nNumChildren);
    pXml->WriteBool("Breakable", m_bBreakable);
    WritePoint(pXml, "Start", m_vecStart);
    WritePoint(pXml, "End", m_vecEnd);
    return pXml->MoveToParent();
}
