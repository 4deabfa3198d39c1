#include "assets/mesh/CRawMeshFile.h"

#include "assets/mesh/RawMeshArrays.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec4.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <algorithm>
#include <map>
#include <set>
#include <strings.h>

namespace
{

struct SRawReadState
{
    SMeshInfo::SLod* m_pLod = nullptr;
    std::set<int> m_setTaken;
    std::map<int, int> m_mapGroups;
    // Per object.
    size_t m_uiBaseVertex = 0;
    std::vector<ZizVec3> m_vPoints;
    ZizVec3 m_vecOffset;
    bool m_bBadIndex = false;
};

bool IsNamedAnyCase(const ZizXMLInterface& cXml, const char* pName)
{
    return strcasecmp(cXml.GetNodeName().c_str(), pName) == 0;
}

// A count bounded by the longest of the element's arrays, so a huge "Count" takes no memory its
// data does not back.
unsigned int CappedCount(const ZizXMLInterface& cXml, std::initializer_list<const char*> lArrays, unsigned int uiPer)
{
    const int nCount = cXml.ReadIntAttribute("Count", 0);
    if (nCount <= 0)
        return 0;
    size_t uiLongest = 0;
    for (const char* pArray : lArrays)
        uiLongest = std::max(uiLongest, RawMeshArrays::MaxNumbers(cXml.ReadString(pArray, "")));
    return unsigned(std::min<size_t>(size_t(nCount), (uiLongest + uiPer - 1) / uiPer));
}

void ReadPoints(ZizXMLInterface& cXml, SRawReadState& cState)
{
    cState.m_vPoints.clear();
    if (!cXml.MoveToChildNode("Points"))
        return;
    const unsigned int n = CappedCount(cXml, {"X", "Y", "Z"}, 1);
    cState.m_vPoints.assign(n, ZizVec3(0.0f, 0.0f, 0.0f));
    if (n > 0)
    {
        const char* apNames[3] = {"X", "Y", "Z"};
        for (int c = 0; c < 3; ++c)
            RawMeshArrays::LoadFloats(cXml.ReadString(apNames[c], ""), &cState.m_vPoints[0][c], n, sizeof(ZizVec3));
    }
    cXml.MoveToParent();
}

void ReadVertices(ZizXMLInterface& cXml, SRawReadState& cState)
{
    if (!cXml.MoveToChildNode("Vertices"))
        return;
    static const char* const c_apArrays[8] = {"NormalX",   "NormalY",      "NormalZ",      "TexcoordU",
                                              "TexcoordV", "VertexColorR", "VertexColorG", "VertexColorB"};
    const unsigned int n = CappedCount(cXml,
                                       {c_apArrays[0], c_apArrays[1], c_apArrays[2], c_apArrays[3], c_apArrays[4],
                                        c_apArrays[5], c_apArrays[6], c_apArrays[7]},
                                       1);
    std::vector<SMeshAssetVertex>& vVertices = cState.m_pLod->m_vVertices;
    const size_t uiFirst = vVertices.size();
    vVertices.resize(uiFirst + n);
    if (n > 0)
    {
        SMeshAssetVertex& v = vVertices[uiFirst];
        float* apFields[8] = {&v.m_vecNormal.x,    &v.m_vecNormal.y, &v.m_vecNormal.z, &v.m_vecTexCoords.x,
                              &v.m_vecTexCoords.y, &v.m_vecColor.x,  &v.m_vecColor.y,  &v.m_vecColor.z};
        for (int a = 0; a < 8; ++a)
        {
            const std::string strText = cXml.ReadString(c_apArrays[a], "");
            if (!strText.empty())
                RawMeshArrays::LoadFloats(strText, apFields[a], n, sizeof(SMeshAssetVertex));
        }
    }
    cXml.MoveToParent();
}

void ReadFaces(const ZizXMLInterface& cXml, SRawReadState& cState, unsigned int uiCorners)
{
    const unsigned int n = CappedCount(cXml, {"PointIndices", "VertexIndices"}, uiCorners);
    if (n == 0)
        return;
    const unsigned int m = n * uiCorners;
    std::vector<int> vPointIndices(m, 0), vVertexIndices(m, 0);
    RawMeshArrays::LoadIndices(cXml.ReadString("PointIndices", ""), vPointIndices.data(), m);
    RawMeshArrays::LoadIndices(cXml.ReadString("VertexIndices", ""), vVertexIndices.data(), m);
    std::vector<uint32_t>& vList = uiCorners == 3 ? cState.m_pLod->m_vIndices : cState.m_pLod->m_vQuadIndices;
    std::vector<SMeshAssetVertex>& vVertices = cState.m_pLod->m_vVertices;
    for (unsigned int k = 0; k < m; ++k)
    {
        const long long nVertex = (long long)cState.m_uiBaseVertex + vVertexIndices[k];
        const int nPoint = vPointIndices[k];
        if (vVertexIndices[k] < 0 || nVertex >= (long long)vVertices.size() || nPoint < 0 ||
            size_t(nPoint) >= cState.m_vPoints.size())
        {
            cState.m_bBadIndex = true;
            return;
        }
        vList.push_back(uint32_t(nVertex));
        vVertices[nVertex].m_vecPosition = cState.m_vPoints[nPoint] + cState.m_vecOffset;
    }
}

void ReadLeafReferences(const ZizXMLInterface& cXml, SRawReadState& cState)
{
    const unsigned int n = CappedCount(cXml, {"X", "Y", "Z", "RotAxisX", "RotAxisY", "RotAxisZ", "RotAngle"}, 1);
    if (n == 0)
        return;
    const int nMaterial = cXml.ReadIntAttribute("Material", 0);
    const int nGroup = cState.m_mapGroups.try_emplace(nMaterial, int(cState.m_mapGroups.size()) + 1).first->second;
    std::vector<ZizVec3> vPositions(n, ZizVec3(0.0f, 0.0f, 0.0f));
    std::vector<ZizVec4> vRotations(n, ZizVec4(0.0f, 0.0f, 0.0f, 0.0f));
    const char* apPositions[3] = {"X", "Y", "Z"};
    const char* apRotations[4] = {"RotAxisX", "RotAxisY", "RotAxisZ", "RotAngle"};
    for (int c = 0; c < 3; ++c)
        RawMeshArrays::LoadFloats(cXml.ReadString(apPositions[c], ""), &vPositions[0][c], n, sizeof(ZizVec3));
    for (int c = 0; c < 4; ++c)
        RawMeshArrays::LoadFloats(cXml.ReadString(apRotations[c], ""), &vRotations[0][c], n, sizeof(ZizVec4));
    for (unsigned int i = 0; i < n; ++i)
    {
        SMeshInfo::S3dAnchor cAnchor;
        cAnchor.m_vecPoint = vPositions[i] + cState.m_vecOffset;
        if (vRotations[i].w != 0.0f)
            cAnchor.m_matOrientation.Rotate(vRotations[i]);
        cAnchor.m_nGroup = nGroup;
        cState.m_pLod->m_v3dAnchors.push_back(cAnchor);
    }
}

void ReadObject(ZizXMLInterface& cXml, SRawReadState& cState)
{
    cState.m_setTaken.insert(cXml.ReadIntAttribute("ID", -1));
    cState.m_uiBaseVertex = cState.m_pLod->m_vVertices.size();
    ReadPoints(cXml, cState);
    ReadVertices(cXml, cState);
    cState.m_vecOffset = ZizVec3(cXml.ReadFloatAttribute("AbsX", 0.0f), cXml.ReadFloatAttribute("AbsY", 0.0f),
                                 cXml.ReadFloatAttribute("AbsZ", 0.0f));
    if (!cXml.MoveToFirstChildNode())
        return;
    do
    {
        if (IsNamedAnyCase(cXml, "Triangles"))
            ReadFaces(cXml, cState, 3);
        else if (IsNamedAnyCase(cXml, "Quads"))
            ReadFaces(cXml, cState, 4);
        else if (IsNamedAnyCase(cXml, "LeafReferences"))
            ReadLeafReferences(cXml, cState);
    } while (!cState.m_bBadIndex && cXml.MoveToNextSibling());
    cXml.MoveToParent();
}

bool IsTaken(const ZizXMLInterface& cXml, const SRawReadState& cState, const std::string& strObject)
{
    if (strObject.empty() || cState.m_setTaken.count(cXml.ReadIntAttribute("ParentID", -999)) > 0)
        return true;
    return strcasecmp(cXml.ReadStringAttribute("Name", "").c_str(), strObject.c_str()) == 0;
}

} // namespace

void CRawMeshFile::Load(SMeshInfo::SLod* pLod)
{
    const size_t uiHash = pLod->m_strFilename.rfind('#');
    const std::string strPath = pLod->m_strFilename.substr(0, uiHash);
    const std::string strObject = uiHash == std::string::npos ? std::string() : pLod->m_strFilename.substr(uiHash + 1);
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromFile(strPath) || cXml.GetRootNodeName() != "VerdeluneRaw" || !cXml.MoveToChildNode("Objects"))
        return;
    // Work on a copy so that a file with bad indices leaves the level as it was.
    SMeshInfo::SLod cRead;
    cRead.m_vVertices.swap(pLod->m_vVertices);
    cRead.m_vIndices.swap(pLod->m_vIndices);
    cRead.m_vQuadIndices.swap(pLod->m_vQuadIndices);
    cRead.m_v3dAnchors.swap(pLod->m_v3dAnchors);
    const size_t auiSizes[4] = {cRead.m_vVertices.size(), cRead.m_vIndices.size(), cRead.m_vQuadIndices.size(),
                                cRead.m_v3dAnchors.size()};
    SRawReadState cState;
    cState.m_pLod = &cRead;
    if (cXml.MoveToFirstChildNode())
        do
        {
            if (IsNamedAnyCase(cXml, "Object") && IsTaken(cXml, cState, strObject))
                ReadObject(cXml, cState);
        } while (!cState.m_bBadIndex && cXml.MoveToNextSibling());
    if (cState.m_bBadIndex)
    {
        cRead.m_vVertices.resize(auiSizes[0]);
        cRead.m_vIndices.resize(auiSizes[1]);
        cRead.m_vQuadIndices.resize(auiSizes[2]);
        cRead.m_v3dAnchors.resize(auiSizes[3]);
    }
    cRead.m_vVertices.swap(pLod->m_vVertices);
    cRead.m_vIndices.swap(pLod->m_vIndices);
    cRead.m_vQuadIndices.swap(pLod->m_vQuadIndices);
    cRead.m_v3dAnchors.swap(pLod->m_v3dAnchors);
}
