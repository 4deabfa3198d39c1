#include "model/generation/CLink.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"

CLink::CLink(CTreeModel* model) : m_pTreeModel(model) {}

CLink::~CLink() = default;

ZIZ_GUID CLink::GetClassID() const
{
    // Fixed for the class; identifies links at run time and is never written to files.
    static const ZIZ_GUID c_guidLinkClass{{0x4c696e6bu, 0x9e3a41d2u, 0xb6c8f05au, 0x1d27c3e4u}};
    return c_guidLinkClass;
}

void CLink::Calculate()
{
    ZizDisplayObject::Calculate();
}

std::string CLink::GetPropertyDescription(const ZizProperty* property) const
{
    return ZizDisplayObject::GetPropertyDescription(property);
}

void CLink::SetSourceGenerator(CGenerator* generator)
{
    m_pSourceGenerator = generator;
    MakeName();
}

void CLink::SetTargetGenerator(CGenerator* generator)
{
    m_pTargetGenerator = generator;
    MakeName();
}

void CLink::MakeName()
{
    std::string strName;
    if (m_pSourceGenerator != nullptr)
    {
        strName = m_pSourceGenerator->GetName() + "->";
    }
    if (m_pTargetGenerator != nullptr)
    {
        strName += m_pTargetGenerator->GetName();
    }
    SetName(strName);
}

void CLink::OnDelete()
{
    if (m_pTargetGenerator != nullptr)
    {
        m_pTargetGenerator->DeleteGeneratedNodes();
    }
    if (m_pSourceGenerator != nullptr)
    {
        m_pSourceGenerator->MarkNodesAsDirty(false);
    }
    ZizPropertyContainer::OnDelete();
}
