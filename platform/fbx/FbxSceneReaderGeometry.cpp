#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxNurbsCurve.h"
#include "platform/fbx/FbxSceneIO.h"

#include <map>

namespace fbxio
{

namespace
{
FbxLayerElement::EMappingMode MappingMode(const std::string& s)
{
    if (s == "ByVertice" || s == "ByVertex" || s == "ByControlPoint")
        return FbxLayerElement::eByControlPoint;
    if (s == "ByPolygonVertex")
        return FbxLayerElement::eByPolygonVertex;
    if (s == "ByPolygon")
        return FbxLayerElement::eByPolygon;
    if (s == "ByEdge")
        return FbxLayerElement::eByEdge;
    if (s == "AllSame")
        return FbxLayerElement::eAllSame;
    return FbxLayerElement::eNone;
}

FbxLayerElement::EReferenceMode ReferenceMode(const std::string& s)
{
    if (s == "IndexToDirect")
        return FbxLayerElement::eIndexToDirect;
    if (s == "Index")
        return FbxLayerElement::eIndex;
    return FbxLayerElement::eDirect;
}

void ReadHeader(const SFbxRecord& r, FbxLayerElement& rElement, const char* pIndex)
{
    rElement.SetName(r.ChildString("Name").c_str());
    rElement.SetMappingMode(MappingMode(r.ChildString("MappingInformationType")));
    rElement.SetReferenceMode(ReferenceMode(r.ChildString("ReferenceInformationType")));
    if (pIndex)
        for (int32_t n : r.ChildInts(pIndex))
            rElement.GetIndexArray().Add(n);
}

template <class E> E* ReadVectors(const SFbxRecord& r, FbxMesh& rMesh, const char* pValues, const char* pIndex)
{
    E* p = E::Create(&rMesh, "");
    ReadHeader(r, *p, pIndex);
    const std::vector<double> v = r.ChildDoubles(pValues);
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        p->GetDirectArray().Add(FbxVector4(v[i], v[i + 1], v[i + 2], 0));
    return p;
}
} // namespace

bool ReadMeshGeometry(const SFbxRecord& rRecord, FbxMesh& rMesh, std::string& strError)
{
    const std::vector<double> vPoints = rRecord.ChildDoubles("Vertices");
    if (vPoints.size() % 3 != 0)
    {
        strError = "mesh vertex array is not a list of 3D points";
        return false;
    }
    rMesh.InitControlPoints(int(vPoints.size() / 3));
    for (size_t i = 0; i < vPoints.size() / 3; ++i)
        rMesh.GetControlPoints()[i] = FbxVector4(vPoints[3 * i], vPoints[3 * i + 1], vPoints[3 * i + 2], 1);
    const std::vector<int32_t> vEncoded = rRecord.ChildInts("PolygonVertexIndex");
    for (int32_t n : vEncoded)
        if ((n < 0 ? ~n : n) >= rMesh.GetControlPointsCount())
        {
            strError = "polygon corner names a vertex the mesh does not have";
            return false;
        }
    rMesh.SetPolygonVertexIndices(std::vector<int>(vEncoded.begin(), vEncoded.end()));

    std::map<std::pair<std::string, int>, FbxLayerElement*> cElements;
    for (const SFbxRecord& r : rRecord.m_vChildren)
    {
        const int nIndex = r.m_vValues.empty() ? 0 : int(r.m_vValues[0].AsLong());
        FbxLayerElement* pElement = nullptr;
        if (r.m_strName == "LayerElementNormal")
            pElement = ReadVectors<FbxLayerElementNormal>(r, rMesh, "Normals", "NormalsIndex");
        else if (r.m_strName == "LayerElementBinormal")
            pElement = ReadVectors<FbxLayerElementBinormal>(r, rMesh, "Binormals", "BinormalsIndex");
        else if (r.m_strName == "LayerElementTangent")
            pElement = ReadVectors<FbxLayerElementTangent>(r, rMesh, "Tangents", "TangentsIndex");
        else if (r.m_strName == "LayerElementUV")
        {
            auto* p = FbxLayerElementUV::Create(&rMesh, "");
            ReadHeader(r, *p, "UVIndex");
            const std::vector<double> v = r.ChildDoubles("UV");
            for (size_t i = 0; i + 1 < v.size(); i += 2)
                p->GetDirectArray().Add(FbxVector2(v[i], v[i + 1]));
            pElement = p;
        }
        else if (r.m_strName == "LayerElementColor")
        {
            auto* p = FbxLayerElementVertexColor::Create(&rMesh, "");
            ReadHeader(r, *p, "ColorIndex");
            const std::vector<double> v = r.ChildDoubles("Colors");
            for (size_t i = 0; i + 3 < v.size(); i += 4)
                p->GetDirectArray().Add(FbxColor(v[i], v[i + 1], v[i + 2], v[i + 3]));
            pElement = p;
        }
        else if (r.m_strName == "LayerElementSmoothing")
        {
            auto* p = FbxLayerElementSmoothing::Create(&rMesh, "");
            ReadHeader(r, *p, nullptr);
            for (int32_t n : r.ChildInts("Smoothing"))
                p->GetDirectArray().Add(n);
            pElement = p;
        }
        else if (r.m_strName == "LayerElementMaterial")
        {
            auto* p = FbxLayerElementMaterial::Create(&rMesh, "");
            ReadHeader(r, *p, "Materials");
            pElement = p;
        }
        if (pElement)
            cElements[{r.m_strName, nIndex}] = pElement;
    }

    auto place = [&](int nLayer, const std::string& strType, FbxLayerElement* pElement)
    {
        while (rMesh.GetLayerCount() <= nLayer)
            rMesh.CreateLayer();
        FbxLayer* pLayer = rMesh.GetLayer(nLayer);
        if (strType == "LayerElementNormal")
            pLayer->SetNormals(static_cast<FbxLayerElementNormal*>(pElement));
        else if (strType == "LayerElementBinormal")
            pLayer->SetBinormals(static_cast<FbxLayerElementBinormal*>(pElement));
        else if (strType == "LayerElementTangent")
            pLayer->SetTangents(static_cast<FbxLayerElementTangent*>(pElement));
        else if (strType == "LayerElementUV")
            pLayer->SetUVs(static_cast<FbxLayerElementUV*>(pElement));
        else if (strType == "LayerElementColor")
            pLayer->SetVertexColors(static_cast<FbxLayerElementVertexColor*>(pElement));
        else if (strType == "LayerElementSmoothing")
            pLayer->SetSmoothing(static_cast<FbxLayerElementSmoothing*>(pElement));
        else if (strType == "LayerElementMaterial")
            pLayer->SetMaterials(static_cast<FbxLayerElementMaterial*>(pElement));
    };
    const std::vector<const SFbxRecord*> vLayers = rRecord.FindAll("Layer");
    for (const SFbxRecord* pLayer : vLayers)
    {
        const int nLayer = pLayer->m_vValues.empty() ? 0 : int(pLayer->m_vValues[0].AsLong());
        if (nLayer < 0 || nLayer > 255)
            continue;
        for (const SFbxRecord* pEntry : pLayer->FindAll("LayerElement"))
        {
            const std::string strType = pEntry->ChildString("Type");
            const auto it = cElements.find({strType, int(pEntry->ChildLong("TypedIndex"))});
            if (it != cElements.end())
                place(nLayer, strType, it->second);
        }
    }
    if (vLayers.empty())
        for (const auto& rEntry : cElements)
            if (rEntry.first.second >= 0 && rEntry.first.second < 256)
                place(rEntry.first.second, rEntry.first.first, rEntry.second);
    return true;
}

void ReadNurbsCurveGeometry(const SFbxRecord& rRecord, FbxNurbsCurve& rCurve)
{
    // An order beyond any real curve's is damage; the usual cubic stands in for it.
    const int64_t nOrder = rRecord.ChildLong("Order", 4);
    rCurve.SetOrder(nOrder >= 1 && nOrder <= 64 ? int(nOrder) : 4);
    rCurve.SetDimension(rRecord.ChildLong("Dimension", 3) == 2 ? FbxNurbsCurve::e2D : FbxNurbsCurve::e3D);
    const std::string strForm = rRecord.ChildString("Form", "Open");
    const FbxNurbsCurve::EType eType = strForm == "Closed"     ? FbxNurbsCurve::eClosed
                                       : strForm == "Periodic" ? FbxNurbsCurve::ePeriodic
                                                               : FbxNurbsCurve::eOpen;
    const std::vector<double> v = rRecord.ChildDoubles("Points");
    rCurve.InitControlPoints(int(v.size() / 4), eType);
    for (size_t i = 0; i < v.size() / 4; ++i)
        rCurve.GetControlPoints()[i] = FbxVector4(v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3]);
    rCurve.SetRational(rRecord.ChildLong("Rational") != 0);
    rCurve.SetKnotVector(rRecord.ChildDoubles("KnotVector"));
}

} // namespace fbxio
