#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxNurbsCurve.h"
#include "platform/fbx/FbxSceneIO.h"

#include <map>
#include <unordered_set>
#include <utility>

namespace fbxio
{

namespace
{
const char* MappingText(FbxLayerElement::EMappingMode e)
{
    switch (e)
    {
    case FbxLayerElement::eByControlPoint:
        return "ByVertice";
    case FbxLayerElement::eByPolygonVertex:
        return "ByPolygonVertex";
    case FbxLayerElement::eByPolygon:
        return "ByPolygon";
    case FbxLayerElement::eByEdge:
        return "ByEdge";
    case FbxLayerElement::eAllSame:
        return "AllSame";
    default:
        return "NoMappingInformation";
    }
}

const char* ReferenceText(FbxLayerElement::EReferenceMode e)
{
    switch (e)
    {
    case FbxLayerElement::eIndex:
        return "Index";
    case FbxLayerElement::eIndexToDirect:
        return "IndexToDirect";
    default:
        return "Direct";
    }
}

SFbxRecord& ElementHeader(SFbxRecord& rGeometry, const char* pRecord, int nIndex, const FbxLayerElement& rElement,
                          int nVersion)
{
    SFbxRecord& r = rGeometry.Add(pRecord, {SFbxValue::Int(nIndex)});
    r.Add("Version", {SFbxValue::Int(nVersion)});
    r.Add("Name", {SFbxValue::String(rElement.GetName())});
    r.Add("MappingInformationType", {SFbxValue::String(MappingText(rElement.GetMappingMode()))});
    r.Add("ReferenceInformationType", {SFbxValue::String(ReferenceText(rElement.GetReferenceMode()))});
    return r;
}

void WriteIndex(SFbxRecord& r, const char* pName, const FbxLayerElement& rElement)
{
    if (rElement.GetReferenceMode() != FbxLayerElement::eDirect)
        r.Add(pName, {SFbxValue::Ints(std::vector<int32_t>(rElement.GetIndexArray().Values().begin(),
                                                           rElement.GetIndexArray().Values().end()))});
}

template <class E> void WriteVectors(SFbxRecord& r, const E& rElement, const char* pValues, const char* pIndex)
{
    std::vector<double> v;
    for (const FbxVector4& n : rElement.GetDirectArray().Values())
        v.insert(v.end(), {n[0], n[1], n[2]});
    r.Add(pValues, {SFbxValue::Doubles(std::move(v))});
    WriteIndex(r, pIndex, rElement);
}

// Per edge, the corner that starts it: the first corner met of each unordered vertex pair.
std::vector<int32_t> Edges(const FbxMesh& rMesh)
{
    std::vector<int32_t> vEdges;
    std::unordered_set<uint64_t> cSeen;
    cSeen.reserve(size_t(rMesh.GetPolygonVertexCount()));
    for (int p = 0; p < rMesh.GetPolygonCount(); ++p)
    {
        const int nSize = rMesh.GetPolygonSize(p), nStart = rMesh.GetPolygonVertexIndex(p);
        for (int k = 0; k < nSize; ++k)
        {
            uint32_t a = uint32_t(rMesh.GetPolygonVertex(p, k)), b = uint32_t(rMesh.GetPolygonVertex(p, (k + 1) % nSize));
            if (a > b)
                std::swap(a, b);
            if (cSeen.insert((uint64_t(a) << 32) | b).second)
                vEdges.push_back(nStart + k);
        }
    }
    return vEdges;
}
} // namespace

void WriteMeshGeometry(SFbxRecord& rRecord, FbxMesh& rMesh)
{
    rRecord.Add("GeometryVersion", {SFbxValue::Int(124)});
    std::vector<double> vPoints;
    vPoints.reserve(size_t(rMesh.GetControlPointsCount()) * 3);
    for (int i = 0; i < rMesh.GetControlPointsCount(); ++i)
    {
        const FbxVector4& v = rMesh.GetControlPoints()[i];
        vPoints.insert(vPoints.end(), {v[0], v[1], v[2]});
    }
    rRecord.Add("Vertices", {SFbxValue::Doubles(std::move(vPoints))});
    const std::vector<int> vEncoded = rMesh.GetPolygonVertexIndicesEncoded();
    rRecord.Add("PolygonVertexIndex", {SFbxValue::Ints(std::vector<int32_t>(vEncoded.begin(), vEncoded.end()))});
    rRecord.Add("Edges", {SFbxValue::Ints(Edges(rMesh))});

    // Elements are numbered per kind across the layers; each layer lists what it holds.
    std::map<std::string, int> cTypedCount;
    std::vector<std::vector<std::pair<std::string, int>>> vLayers(rMesh.GetLayerCount());
    auto number = [&](int nLayer, const char* pType)
    {
        const int n = cTypedCount[pType]++;
        vLayers[nLayer].emplace_back(pType, n);
        return n;
    };
    for (int l = 0; l < rMesh.GetLayerCount(); ++l)
    {
        const FbxLayer& rLayer = *rMesh.GetLayer(l);
        if (const auto* p = rLayer.GetNormals())
            WriteVectors(ElementHeader(rRecord, "LayerElementNormal", number(l, "LayerElementNormal"), *p, 101), *p,
                         "Normals", "NormalsIndex");
        if (const auto* p = rLayer.GetBinormals())
            WriteVectors(ElementHeader(rRecord, "LayerElementBinormal", number(l, "LayerElementBinormal"), *p, 101),
                         *p, "Binormals", "BinormalsIndex");
        if (const auto* p = rLayer.GetTangents())
            WriteVectors(ElementHeader(rRecord, "LayerElementTangent", number(l, "LayerElementTangent"), *p, 101), *p,
                         "Tangents", "TangentsIndex");
        for (int k = 0; k < rLayer.GetUVSetCount(); ++k)
        {
            const FbxLayerElementUV& rUV = *rLayer.GetUVSetAt(k);
            SFbxRecord& r = ElementHeader(rRecord, "LayerElementUV", number(l, "LayerElementUV"), rUV, 101);
            std::vector<double> v;
            for (const FbxVector2& uv : rUV.GetDirectArray().Values())
                v.insert(v.end(), {uv[0], uv[1]});
            r.Add("UV", {SFbxValue::Doubles(std::move(v))});
            WriteIndex(r, "UVIndex", rUV);
        }
        if (const auto* p = rLayer.GetVertexColors())
        {
            SFbxRecord& r = ElementHeader(rRecord, "LayerElementColor", number(l, "LayerElementColor"), *p, 101);
            std::vector<double> v;
            for (const FbxColor& c : p->GetDirectArray().Values())
                v.insert(v.end(), {c.mRed, c.mGreen, c.mBlue, c.mAlpha});
            r.Add("Colors", {SFbxValue::Doubles(std::move(v))});
            WriteIndex(r, "ColorIndex", *p);
        }
        if (const auto* p = rLayer.GetSmoothing())
        {
            SFbxRecord& r =
                ElementHeader(rRecord, "LayerElementSmoothing", number(l, "LayerElementSmoothing"), *p, 102);
            r.Add("Smoothing", {SFbxValue::Ints(std::vector<int32_t>(p->GetDirectArray().Values().begin(),
                                                                     p->GetDirectArray().Values().end()))});
        }
        if (const auto* p = rLayer.GetMaterials())
        {
            SFbxRecord& r = ElementHeader(rRecord, "LayerElementMaterial", number(l, "LayerElementMaterial"), *p, 101);
            r.Add("Materials", {SFbxValue::Ints(std::vector<int32_t>(p->GetIndexArray().Values().begin(),
                                                                     p->GetIndexArray().Values().end()))});
        }
    }
    for (size_t l = 0; l < vLayers.size(); ++l)
    {
        SFbxRecord& rLayer = rRecord.Add("Layer", {SFbxValue::Int(int32_t(l))});
        rLayer.Add("Version", {SFbxValue::Int(100)});
        for (const auto& rEntry : vLayers[l])
        {
            SFbxRecord& rElement = rLayer.Add("LayerElement");
            rElement.Add("Type", {SFbxValue::String(rEntry.first)});
            rElement.Add("TypedIndex", {SFbxValue::Int(rEntry.second)});
        }
    }
}

void WriteNurbsCurveGeometry(SFbxRecord& rRecord, FbxNurbsCurve& rCurve)
{
    rRecord.Add("Type", {SFbxValue::String("NurbsCurve")});
    rRecord.Add("NurbsCurveVersion", {SFbxValue::Int(100)});
    rRecord.Add("Order", {SFbxValue::Int(rCurve.GetOrder())});
    rRecord.Add("Dimension", {SFbxValue::Int(int(rCurve.GetDimension()))});
    const char* pForm = rCurve.GetType() == FbxNurbsCurve::eClosed     ? "Closed"
                        : rCurve.GetType() == FbxNurbsCurve::ePeriodic ? "Periodic"
                                                                       : "Open";
    rRecord.Add("Form", {SFbxValue::String(pForm)});
    rRecord.Add("Rational", {SFbxValue::Int(rCurve.IsRational() ? 1 : 0)});
    std::vector<double> vPoints;
    for (int i = 0; i < rCurve.GetControlPointsCount(); ++i)
    {
        const FbxVector4& v = rCurve.GetControlPoints()[i];
        vPoints.insert(vPoints.end(), {v[0], v[1], v[2], v[3]});
    }
    rRecord.Add("Points", {SFbxValue::Doubles(std::move(vPoints))});
    rRecord.Add("KnotVector",
                {SFbxValue::Doubles(std::vector<double>(rCurve.GetKnotVector(),
                                                        rCurve.GetKnotVector() + rCurve.GetKnotCount()))});
}

void WriteShapeGeometry(SFbxRecord& rRecord, FbxShape& rShape, const FbxGeometryBase* pBase)
{
    // A shape is stored as offsets from its base mesh, for the points that move.
    rRecord.Add("Version", {SFbxValue::Int(100)});
    std::vector<int32_t> vIndexes;
    std::vector<double> vOffsets;
    for (int i = 0; i < rShape.GetControlPointsCount(); ++i)
    {
        const FbxVector4 cBase = pBase ? pBase->GetControlPointAt(i) : FbxVector4();
        const FbxVector4 d = rShape.GetControlPoints()[i] - cBase;
        if (d[0] == 0 && d[1] == 0 && d[2] == 0)
            continue;
        vIndexes.push_back(i);
        vOffsets.insert(vOffsets.end(), {d[0], d[1], d[2]});
    }
    // Shapes keep no normals of their own: their normal offsets are zero.
    std::vector<double> vNormals(vOffsets.size(), 0.0);
    rRecord.Add("Indexes", {SFbxValue::Ints(std::move(vIndexes))});
    rRecord.Add("Vertices", {SFbxValue::Doubles(std::move(vOffsets))});
    rRecord.Add("Normals", {SFbxValue::Doubles(std::move(vNormals))});
}

} // namespace fbxio
