#include "model/generation/CGeneratorList.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/xml/ZizXMLInterface.h"

void CGeneratorList::Add(const CGenerator* pGenerator)
{
    if (pGenerator)
        m_setGuids.insert(pGenerator->GetGuid());
}

void CGeneratorList::Remove(const CGenerator* pGenerator)
{
    if (pGenerator)
        m_setGuids.erase(pGenerator->GetGuid());
}

bool CGeneratorList::Contains(const CGenerator* pGenerator) const
{
    return pGenerator && m_setGuids.count(pGenerator->GetGuid()) != 0;
}

template <class F> void CGeneratorList::Resolve(F fnAdd)
{
    for (auto it = m_setGuids.begin(); it != m_setGuids.end();)
    {
        CGenerator* pFound = nullptr;
        if (m_pModel)
        {
            for (CGenerator* pGenerator : m_pModel->m_vGenerators)
            {
                if (pGenerator->GetGuid() == *it)
                {
                    pFound = pGenerator;
                    break;
                }
            }
        }
        if (pFound)
        {
            fnAdd(pFound);
            ++it;
        }
        else
            it = m_setGuids.erase(it);
    }
}

void CGeneratorList::GetGenerators(std::set<CGenerator*>& setOut)
{
    Resolve([&](CGenerator* p) { setOut.insert(p); });
}

void CGeneratorList::GetGenerators(std::vector<CGenerator*>& vOut)
{
    Resolve([&](CGenerator* p) { vOut.push_back(p); });
}

void CGeneratorList::SelectAll()
{
    Resolve(
        [](CGenerator* pGenerator)
        {
            pGenerator->Select(true);
            for (CNode* pNode : pGenerator->GetNodes())
            {
                if (pNode)
                    pNode->Select(true);
            }
        });
}

bool CGeneratorList::Save(ZizXMLInterface* pXml) const
{
    if (!pXml->AddAndMoveToChildNode("Generators"))
        return false;
    for (const ZIZ_GUID& cGuid : m_setGuids)
    {
        pXml->AddAndMoveToChildNode("Generator");
        pXml->WriteData("guid", reinterpret_cast<const char*>(cGuid.m_auiWords), 16);
        pXml->MoveToParent();
    }
    return pXml->MoveToParent();
}

bool CGeneratorList::Load(ZizXMLInterface* pXml)
{
    if (!pXml->MoveToChildNode("Generators"))
        return false;
    if (pXml->MoveToFirstChildNode())
    {
        do
        {
            ZIZ_GUID cGuid;
            if (pXml->ReadData("guid", reinterpret_cast<char*>(cGuid.m_auiWords), 16))
                m_setGuids.insert(cGuid);
        } while (pXml->MoveToNextSibling());
        pXml->MoveToParent();
    }
    return pXml->MoveToParent();
}
