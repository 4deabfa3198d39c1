#include "ziz/core/ZizRefusal.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizMaterial.h"
#include "ziz/xml/ZizXMLInterface.h"

namespace
{

const char* const c_apColorNames[4][4] = {
    {"AmbientR", "AmbientG", "AmbientB", "AmbientA"},
    {"DiffuseR", "DiffuseG", "DiffuseB", "DiffuseA"},
    {"SpecularR", "SpecularG", "SpecularB", "SpecularA"},
    {"EmissiveR", "EmissiveG", "EmissiveB", "EmissiveA"},
};

std::string FileNameOnly(const std::string& strPath)
{
    const size_t nSlash = strPath.find_last_of("/\\");
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string ConvertPath(const std::string& strPath, bool bToRelative)
{
    const ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (!pHost)
        return strPath;
    return bToRelative ? pHost->ConvertPathToRelative(strPath) : pHost->ConvertPathToAbsolute(strPath);
}

void SaveLayer(ZizXMLInterface* pXml, const ZizMaterial::STexture& cLayer, bool bFileNamesOnly)
{
    pXml->WriteBool("Enable", cLayer.m_bEnabled);
    pXml->WriteString("Filename",
                      bFileNamesOnly ? FileNameOnly(cLayer.m_strFilename) : ConvertPath(cLayer.m_strFilename, true));
    pXml->WriteInt("Type", cLayer.m_nCoordinates);
    pXml->WriteInt("Tile", cLayer.m_nTile);
    pXml->WriteInt("Function", cLayer.m_nFunction);
    pXml->WriteFloat("TileU", cLayer.m_fTileU);
    pXml->WriteFloat("TileV", cLayer.m_fTileV);
    pXml->WriteFloat("OffsetU", cLayer.m_fOffsetU);
    pXml->WriteFloat("OffsetV", cLayer.m_fOffsetV);
    pXml->WriteFloat("Rotation", cLayer.m_fRotation);
}

// True for a stored name that leaves the folder it is relative to: absolute (a root, a drive, a
// network share, the host's "*" prefix for names kept as written) or with a ".." component.
bool ClimbsOut(const std::string& strPath)
{
    if (strPath[0] == '/' || strPath[0] == '\\' || strPath[0] == '*' || (strPath.size() > 1 && strPath[1] == ':'))
        return true;
    size_t nStart = 0;
    for (;;)
    {
        const size_t nEnd = strPath.find_first_of("/\\", nStart);
        if (strPath.compare(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart, "..") == 0)
            return true;
        if (nEnd == std::string::npos)
            return false;
        nStart = nEnd + 1;
    }
}

// A stored texture name resolved inside the model's folder (by the host, which knows it); names
// that climb out are refused, and a host that cannot convert keeps the name as stored.
std::string ResolveStoredPath(const std::string& strStored)
{
    if (strStored.empty())
        return strStored;
    if (ClimbsOut(strStored))
    {
        ZizReportRefusal("Texture file", "\"%s\" lies outside the model's folder", strStored.c_str());
        return std::string();
    }
    const std::string strResolved = ConvertPath(strStored, false);
    return strResolved.empty() ? strStored : strResolved;
}

void LoadLayer(const ZizXMLInterface* pXml, ZizMaterial::STexture& cLayer)
{
    cLayer.m_bEnabled = pXml->ReadBool("Enable", true);
    cLayer.m_strFilename = ResolveStoredPath(pXml->ReadString("Filename", ""));
    cLayer.m_nCoordinates = pXml->ReadInt("Type", 0);
    cLayer.m_nTile = pXml->ReadInt("Tile", 3);
    cLayer.m_nFunction = pXml->ReadInt("Function", 0);
    cLayer.m_fTileU = pXml->ReadFloat("TileU", 1.0f);
    cLayer.m_fTileV = pXml->ReadFloat("TileV", 1.0f);
    cLayer.m_fOffsetU = pXml->ReadFloat("OffsetU", 0.0f);
    cLayer.m_fOffsetV = pXml->ReadFloat("OffsetV", 0.0f);
    cLayer.m_fRotation = pXml->ReadFloat("Rotation", 0.0f);
    cLayer.m_bReload = true;
}

} // namespace

bool ZizMaterial::Save(ZizXMLInterface* pXml, bool bFileNamesOnly)
{
    if (!pXml)
        return false;
    pXml->WriteString("Name", m_strName);
    const ZizVec4* apColors[4] = {&m_vecAmbient, &m_vecDiffuse, &m_vecSpecular, &m_vecEmissive};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            pXml->WriteFloat(c_apColorNames[c][k], (*apColors[c])[k]);
    pXml->WriteFloat("Shininess", m_fShininess);
    pXml->WriteInt("RenderLayer", m_nRenderLayer);

    pXml->AddAndMoveToChildNode("Textures");
    for (const STexture& cLayer : m_vTextures)
    {
        pXml->AddAndMoveToChildNode("Texture");
        SaveLayer(pXml, cLayer, bFileNamesOnly);
        pXml->MoveToParent();
    }
    return pXml->MoveToParent();
}

bool ZizMaterial::Load(ZizXMLInterface* pXml)
{
    if (!pXml)
        return false;
    m_strName = pXml->ReadString("Name", "");
    static const ZizVec4 c_aDefaults[4] = {ZizVec4::kOne, ZizVec4::kOne, ZizVec4::kOne, ZizVec4::kUnitW};
    ZizVec4* apColors[4] = {&m_vecAmbient, &m_vecDiffuse, &m_vecSpecular, &m_vecEmissive};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            (*apColors[c])[k] = pXml->ReadFloat(c_apColorNames[c][k], c_aDefaults[c][k]);
    m_fShininess = pXml->ReadFloat("Shininess", 64.0f);
    m_nRenderLayer = pXml->ReadInt("RenderLayer", 0);

    if (!pXml->MoveToChildNode("Textures"))
        return false;
    // Layers are appended to those the material already has.
    if (pXml->MoveToFirstChildNode())
    {
        do
        {
            if (!pXml->IsNodeNamed("Texture"))
                continue;
            STexture& cLayer = m_vTextures.emplace_back();
            LoadLayer(pXml, cLayer);
        } while (pXml->MoveToNextSibling());
        pXml->MoveToParent();
    }
    return pXml->MoveToParent();
}
