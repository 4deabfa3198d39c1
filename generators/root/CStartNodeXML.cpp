#include "generators/root/CStartNode.h"

#include "ziz/xml/ZizXMLInterface.h"

#include <strings.h>

bool CStartNode::Save(ZizXMLInterface* pXml)
{
    const bool bSaved = CNode::Save(pXml);
    pXml->WriteFloat("m_fRadius", m_fRadius);
    pXml->WriteString("LOD_enabled", RecordBool(REC_LOD_ENABLED) ? "true" : "false");
    pXml->WriteFloat("LOD_near", RecordFloat(REC_LOD_NEAR));
    pXml->WriteFloat("LOD_far", RecordFloat(REC_LOD_FAR));
    pXml->WriteFloat("LOD_BB_start", RecordFloat(REC_LOD_BB_START));
    pXml->WriteFloat("LOD_BB_end", RecordFloat(REC_LOD_BB_END));
    pXml->WriteString("GeometryEmbedded", RecordBool(REC_EMBED_GEOMETRY) ? "true" : "false");
    if (pXml->IsValid())
    {
        pXml->AddAndMoveToChildNode("TreeInfo");
        for (const auto& [strKey, strValue] : m_mapTreeInfo)
        {
            pXml->AddAndMoveToChildNode("Item");
            pXml->WriteStringAttribute("Key", strKey);
            pXml->WriteStringAttribute("Value", strValue);
            pXml->MoveToParent();
        }
        pXml->MoveToParent();
    }
    return bSaved;
}

bool CStartNode::Load(ZizXMLInterface* pXml)
{
    m_fRadius = pXml->IsValid() && pXml->HasData("m_fRadius") ? pXml->ReadFloat("m_fRadius", 0.0f) : 0.0f;
    m_mapTreeInfo.clear();
    if (pXml->IsValid() && pXml->MoveToChildNode("TreeInfo"))
    {
        if (pXml->MoveToFirstChildNode())
        {
            do
            {
                if (strcasecmp(pXml->GetNodeName().c_str(), "Item") != 0)
                    continue;
                const std::string strKey = pXml->ReadStringAttribute("Key", "");
                const std::string strValue = pXml->ReadStringAttribute("Value", "");
                if (!strKey.empty() && !strValue.empty())
                    m_mapTreeInfo[strKey] = strValue;
            } while (pXml->MoveToNextSibling());
            pXml->MoveToParent();
        }
        pXml->MoveToParent();
    }
    return CNode::Load(pXml);
}
