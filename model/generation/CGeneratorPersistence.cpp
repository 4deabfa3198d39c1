#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cstdarg>
#include <ostream>
#include <string>

namespace
{

// The type of a "Batched" element that carries none; no node template bears it.
constexpr const char* c_szUnknownBatchType = "&$UNKNOWN&$";

void WriteColor(ZizXMLInterface* xml, const std::string& prefix, const ZizVec4& color)
{
    xml->WriteFloat(prefix + "_r", color.x);
    xml->WriteFloat(prefix + "_g", color.y);
    xml->WriteFloat(prefix + "_b", color.z);
    xml->WriteFloat(prefix + "_a", color.w);
}

void ReadColor(ZizXMLInterface* xml, const std::string& prefix, ZizVec4& color)
{
    color.x = xml->ReadFloat(prefix + "_r", color.x);
    color.y = xml->ReadFloat(prefix + "_g", color.y);
    color.z = xml->ReadFloat(prefix + "_b", color.z);
    color.w = xml->ReadFloat(prefix + "_a", color.w);
}

void ReadBool(ZizXMLInterface* xml, const char* name, bool& field)
{
    field = xml->ReadBool(name, field);
}

void ReadInt(ZizXMLInterface* xml, const char* name, int& field)
{
    field = xml->ReadInt(name, field);
}

} // namespace

bool CGenerator::Save(ZizXMLInterface* xml)
{
    xml->WriteBool("m_bHasDescendants", m_bHasDescendants);
    xml->WriteBool("m_bHandDrawn", m_bHandDrawn);
    xml->WriteBool("m_bHandDrawnTarget", m_bHandDrawnTarget);
    xml->WriteBool("m_bHandDrawnSource", m_bHandDrawnSource);
    xml->WriteBool("m_bEverBeenLinked", m_bEverBeenLinked);
    xml->WriteBool("m_bCollapsed", m_bCollapsed);
    xml->WriteBool("m_bHiddenByCollapse", m_bHiddenByCollapse);
    xml->WriteInt("m_eFadePolicy", m_eFadePolicy);
    xml->WriteInt("m_nOrderValue", m_nOrderValue);
    xml->WriteInt("m_nMaPass", m_nMaPass);
    xml->WriteBool("m_bSetForegroundIconColor", m_bSetForegroundIconColor);
    WriteColor(xml, "m_vecForegroundIconColor", m_vecForegroundIconColor);
    xml->WriteBool("m_bSetBackgroundIconColor", m_bSetBackgroundIconColor);
    WriteColor(xml, "m_vecBackgroundIconColor", m_vecBackgroundIconColor);
    if (m_pBatchNode != nullptr)
    {
        if (xml->AddAndMoveToChildNode("Batched"))
        {
            xml->WriteStringAttribute("Type", m_pBatchNode->GetType());
            m_pBatchNode->Save(xml);
            xml->MoveToParent();
        }
    }
    return true;
}

bool CGenerator::Load(ZizXMLInterface* xml)
{
    if (xml->HasData("Level"))
    {
        const int nLevel = xml->ReadInt("Level", 0);
        if (nLevel >= 0)
        {
            SetLevel(nLevel);
        }
    }
    ReadBool(xml, "m_bHasDescendants", m_bHasDescendants);
    ReadBool(xml, "m_bHandDrawn", m_bHandDrawn);
    ReadBool(xml, "m_bCollapsed", m_bCollapsed);
    ReadBool(xml, "m_bHiddenByCollapse", m_bHiddenByCollapse);
    ReadInt(xml, "m_eFadePolicy", m_eFadePolicy);
    // Templates and pastes keep the graph flags of the generator they land on; without an
    // application host (a tool, a batch run) nothing is a file load or an undo record.
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost && (pHost->IsInUndoRedo() || pHost->IsActualFileLoad()))
    {
        ReadBool(xml, "m_bHandDrawnTarget", m_bHandDrawnTarget);
        ReadBool(xml, "m_bEverBeenLinked", m_bEverBeenLinked);
        ReadBool(xml, "m_bHandDrawnSource", m_bHandDrawnSource);
    }
    ReadInt(xml, "m_nOrderValue", m_nOrderValue);
    ReadInt(xml, "m_nMaPass", m_nMaPass);
    ReadBool(xml, "m_bSetForegroundIconColor", m_bSetForegroundIconColor);
    ReadColor(xml, "m_vecForegroundIconColor", m_vecForegroundIconColor);
    ReadBool(xml, "m_bSetBackgroundIconColor", m_bSetBackgroundIconColor);
    ReadColor(xml, "m_vecBackgroundIconColor", m_vecBackgroundIconColor);
    if (xml->MoveToChildNode("Batched"))
    {
        LoadBatchNode(xml);
        xml->MoveToParent();
    }
    return true;
}

void CGenerator::LoadBatchNode(ZizXMLInterface* xml)
{
    const std::string strType = xml->ReadStringAttribute("Type", c_szUnknownBatchType);
    CNode* pTemplate = m_pTreeModel != nullptr ? m_pTreeModel->GetNodeTemplate(strType) : nullptr;
    if (pTemplate == nullptr)
    {
        return;
    }
    // A batch node loaded over an existing one replaces it; the old one would otherwise leak.
    delete m_pBatchNode;
    m_pBatchNode = pTemplate->Clone();
    m_pBatchNode->SetGenerator(this);
    m_pBatchNode->Load(xml);
}

void CGenerator::Snapshot(FILE* file, int& indent)
{
    for (int i = 0; i < 2 * indent; ++i)
    {
        std::fputc(' ', file);
    }
    CompactNodesArray();
    std::fprintf(file, "%s: %d nodes, [%d] dirty\n", GetName().c_str(), static_cast<int>(m_vGeneratedNodes.size()),
                 m_bNeedsCompute ? 1 : 0);
}

void CGenerator::PrintReport(std::ostream& stream)
{
    CompactNodesArray();
    stream << '\t' << GetName() << ",\t" << m_vGeneratedNodes.size() << " nodes (" << m_vVisibleNodes.size()
           << " visible)" << std::endl;
}

void CGenerator::Debug(const char*, ...) {}

void CGenerator::DebugPrint() {}
