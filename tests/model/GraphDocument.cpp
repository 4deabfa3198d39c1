#include "tests/model/GraphDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cstring>
#include <map>

namespace
{

void SaveProperty(ZizProperty* property, ZizXMLInterface* xml)
{
    xml->AddAndMoveToChildNode("Property");
    xml->WriteStringAttribute("Name", property->GetName());
    if (property->IsSplineProperty())
    {
        static_cast<CSplineProperty*>(property)->Save(xml);
    }
    else if (property->GetType() == ZIZ_BOOL)
    {
        xml->WriteBool("Value", property->GetAsBool());
    }
    else if (property->GetType() == ZIZ_INT)
    {
        xml->WriteInt("Value", property->GetAsInt());
    }
    else if (property->GetType() == ZIZ_STRING)
    {
        xml->WriteString("Value", property->GetAsString());
    }
    xml->MoveToParent();
}

void LoadProperty(CGenerator* generator, ZizXMLInterface* xml)
{
    ZizProperty* pProperty = generator->GetProperty(xml->ReadStringAttribute("Name", ""));
    if (pProperty == nullptr)
    {
        return;
    }
    if (pProperty->IsSplineProperty())
    {
        static_cast<CSplineProperty*>(pProperty)->Load(xml);
    }
    else if (pProperty->GetType() == ZIZ_BOOL)
    {
        pProperty->SetAsBool(xml->ReadBool("Value", false));
    }
    else if (pProperty->GetType() == ZIZ_INT)
    {
        pProperty->SetAsInt(xml->ReadInt("Value", 0));
    }
    else if (pProperty->GetType() == ZIZ_STRING)
    {
        pProperty->SetAsString(xml->ReadString("Value", ""));
    }
}

void WriteGuid(ZizXMLInterface* xml, const char* name, const ZIZ_GUID& guid)
{
    xml->WriteData(name, reinterpret_cast<const char*>(guid.m_auiWords), 16);
}

ZIZ_GUID ReadGuid(ZizXMLInterface* xml, const char* name)
{
    ZIZ_GUID guid;
    xml->ReadData(name, reinterpret_cast<char*>(guid.m_auiWords), 16);
    return guid;
}

} // namespace

void SaveGraph(CTreeModel& model, ZizXMLInterface* xml)
{
    for (CGenerator* pGenerator : model.m_vGenerators)
    {
        xml->AddAndMoveToChildNode("Generator");
        xml->WriteStringAttribute("Type", pGenerator->GetType());
        xml->WriteInt("Level", pGenerator->GetLevel());
        xml->WriteString("Name", pGenerator->GetName());
        WriteGuid(xml, "GUID", pGenerator->GetGuid());
        xml->WriteBool("Hidden", pGenerator->IsHidden());
        xml->AddAndMoveToChildNode("Properties");
        for (unsigned int i = 0; i < pGenerator->GetNumProperties(); ++i)
        {
            if (pGenerator->GetProperty(i)->m_bSaved)
            {
                SaveProperty(pGenerator->GetProperty(i), xml);
            }
        }
        xml->MoveToParent();
        xml->AddAndMoveToChildNode("Extra");
        pGenerator->Save(xml);
        xml->MoveToParent();
        xml->MoveToParent();
    }
    for (CLink* pLink : model.m_vLinks)
    {
        xml->AddAndMoveToChildNode("Link");
        WriteGuid(xml, "SourceGUID", pLink->GetSourceGenerator()->GetGuid());
        WriteGuid(xml, "TargetGUID", pLink->GetTargetGenerator()->GetGuid());
        xml->MoveToParent();
    }
}

bool LoadGraph(CTreeModel& model, ZizXMLInterface* xml)
{
    std::map<ZIZ_GUID, CGenerator*> mapByGuid;
    bool bOk = true;
    if (xml->MoveToFirstChildNode())
    {
        do
        {
            if (xml->IsNodeNamed("Generator"))
            {
                CNode* pTemplate = model.GetNodeTemplate(xml->ReadStringAttribute("Type", ""));
                if (pTemplate == nullptr)
                {
                    bOk = false;
                    continue;
                }
                CGenerator* pGenerator = CObjectManager::NewGenerator(&model, pTemplate);
                pGenerator->SetLevel(xml->ReadInt("Level", 0));
                pGenerator->SetName(xml->ReadString("Name", ""));
                mapByGuid[ReadGuid(xml, "GUID")] = pGenerator;
                if (xml->MoveToChildNode("Properties"))
                {
                    if (xml->MoveToFirstChildNode())
                    {
                        do
                        {
                            LoadProperty(pGenerator, xml);
                        } while (xml->MoveToNextSibling());
                        xml->MoveToParent();
                    }
                    xml->MoveToParent();
                }
                if (xml->MoveToChildNode("Extra"))
                {
                    pGenerator->Load(xml);
                    xml->MoveToParent();
                }
            }
            else if (xml->IsNodeNamed("Link"))
            {
                CGenerator* pSource = mapByGuid[ReadGuid(xml, "SourceGUID")];
                CGenerator* pTarget = mapByGuid[ReadGuid(xml, "TargetGUID")];
                bOk = bOk && pSource != nullptr && pTarget != nullptr &&
                      CObjectManager::NewLink(&model, pSource, pTarget) != nullptr;
            }
        } while (xml->MoveToNextSibling());
        xml->MoveToParent();
    }
    return bOk;
}
