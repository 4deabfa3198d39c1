// The node section of the model file and of undo records: edits and what they belong to, state
// flags, the hand-drawn record and the free-hand data.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/node/NodeXMLData.h"
#include "model/tree/CTreeModel.h"
#include "view/CNodeManipulator.h"
#include "view/CVertexEditor.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <strings.h>
#include <utility>

namespace
{

using SPaint = CNode::SFreeHandData::SPaint;
using SClick = CNode::SFreeHandData::SClick;
using SBend = CNode::SFreeHandData::SBend;

// The names of the common edit slots, in slot order.
constexpr const char* c_apszCommonNames[CNode::NUM_COMMON_OFFSETS] = {"position",
                                                                      "rotation",
                                                                      "size_scalar",
                                                                      "num_children",
                                                                      "x",
                                                                      "y",
                                                                      "z",
                                                                      "sink",
                                                                      "anchor_x",
                                                                      "anchor_y",
                                                                      "anchor_z",
                                                                      "anchor_axis_x",
                                                                      "anchor_axis_y",
                                                                      "anchor_axis_z",
                                                                      "anchor_angle"};

// Paint-map elements in file order, with the member each one holds.
struct SPaintElement
{
    const char* m_pszName;
    SPaint CNode::SFreeHandData::*m_pMap;
};
constexpr SPaintElement c_asPaintElements[] = {
    {"PaintDisplacement", &CNode::SFreeHandData::m_sPaintDisplacement},
    {"PaintVertices", &CNode::SFreeHandData::m_sPaintVertices},
    {"PaintRed", &CNode::SFreeHandData::m_sPaintRed},
    {"PaintGreen", &CNode::SFreeHandData::m_sPaintGreen},
    {"PaintBlue", &CNode::SFreeHandData::m_sPaintBlue},
    {"PaintAlpha", &CNode::SFreeHandData::m_sPaintAlpha},
    {"PaintRedPaint", &CNode::SFreeHandData::m_sPaintRedPaint},
    {"PaintGreenPaint", &CNode::SFreeHandData::m_sPaintGreenPaint},
    {"PaintBluePaint", &CNode::SFreeHandData::m_sPaintBluePaint},
};
constexpr int c_nPaintDisplacement = 0, c_nPaintVertices = 1;

// The frames and points of a bend, by their element names, in file order: each entry names a
// frame or a point.
struct SBendValue
{
    const char* m_pszName;
    ZizMatrix3 SBend::*m_pFrame;
    ZizVec3 SBend::*m_pPoint;
};
constexpr SBendValue c_asBendValues[] = {
    {"m_matStartWhenApplied", &SBend::m_matStartWhenApplied, nullptr},
    {"m_matInverseWhenApplied", &SBend::m_matInverseWhenApplied, nullptr},
    {"m_vecStartPos", nullptr, &SBend::m_vecStartPos},
    {"m_vecGrabAtBend", nullptr, &SBend::m_vecGrabAtBend},
    {"m_vecBendPos", nullptr, &SBend::m_vecBendPos},
    {"m_matPivotWhenApplied", &SBend::m_matPivotWhenApplied, nullptr},
    {"m_matPivotInverseWhenApplied", &SBend::m_matPivotInverseWhenApplied, nullptr},
    {"m_vecPivotPosWhenApplied", nullptr, &SBend::m_vecPivotPosWhenApplied}};

// Grids of vertex editors larger than this are not made by any node kind; a file claiming one is
// damaged.
constexpr int c_nMaxEditSkins = 64, c_nMaxEditLods = 64;

bool NameIs(const ZizXMLInterface* pXml, const char* pszName)
{
    return strcasecmp(pXml->GetNodeName().c_str(), pszName) == 0;
}

// Calls fn() with the cursor on each child of the current element, then restores the cursor.
template <typename F> void ForEachChild(ZizXMLInterface* pXml, F&& fn)
{
    if (!pXml->MoveToFirstChildNode())
        return;
    do
        fn();
    while (pXml->MoveToNextSibling());
    pXml->MoveToParent();
}

// Without an application host (a tool, a batch run) nothing is an undo record.
bool InUndoRedo()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsInUndoRedo();
}

bool PreparingForUndoRedo()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsPreparingForUndoRedo();
}

// ---- Edits ----------------------------------------------------------------------------------

void SaveEdit(ZizXMLInterface* pXml, const SEdit& sEdit)
{
    pXml->AddAndMoveToChildNode("Edit");
    pXml->WriteIntAttribute("offset", sEdit.m_Value.AsInt());
    if (sEdit.m_nForceState != 0)
        pXml->WriteIntAttribute("override", sEdit.m_nForceState);
    if (sEdit.m_pSpline && !sEdit.m_pSpline->IsMinCurve())
    {
        pXml->AddAndMoveToChildNode("profile");
        for (const ZizBezierSpline::SControlPoint& p : sEdit.m_pSpline->m_vControlPoints)
        {
            pXml->AddAndMoveToChildNode("ControlPoint");
            pXml->WriteDouble("X", p.m_vecPosition.x);
            pXml->WriteDouble("Y", p.m_vecPosition.y);
            pXml->WriteDouble("TangentX", p.m_vecTangent.x);
            pXml->WriteDouble("TangentY", p.m_vecTangent.y);
            pXml->WriteDouble("Length", p.m_fLength);
            pXml->MoveToParent();
        }
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

SEdit LoadEdit(ZizXMLInterface* pXml)
{
    SEdit sEdit;
    sEdit.m_Value = pXml->ReadIntAttribute("offset", 0);
    sEdit.m_nForceState = static_cast<int16_t>(pXml->ReadIntAttribute("override", 0));
    if (!pXml->MoveToChildNode("profile"))
        return sEdit;
    ZizBezierSpline cCurve;
    ForEachChild(pXml,
                 [&]
                 {
                     if (!NameIs(pXml, "ControlPoint"))
                         return;
                     const auto Read = [&](const char* pszName, double dDefault)
                     { return static_cast<float>(pXml->ReadDouble(pszName, dDefault)); };
                     cCurve.AddControlPoint(ZizVec2(Read("X", 0.0), Read("Y", 0.0)),
                                            ZizVec2(Read("TangentX", 1.0), Read("TangentY", 0.0)),
                                            Read("Length", 0.001));
                 });
    pXml->MoveToParent();
    // The copy turns a curve of fewer than two points into a proper default shape.
    sEdit.m_pSpline = new ZizBezierSpline(cCurve);
    return sEdit;
}

// ---- Paint maps -----------------------------------------------------------------------------

void SavePaint(ZizXMLInterface* pXml, SPaint& sPaint, bool bUndo)
{
    pXml->WriteInt("m_nWidth", sPaint.m_nWidth);
    pXml->WriteInt("m_nHeight", sPaint.m_nHeight);
    pXml->WriteInt("m_bWasClear", sPaint.m_bWasClear ? 1 : 0);
    const unsigned int uiBytes = static_cast<unsigned int>(sPaint.NumTexels()) * sizeof(float);
    const char* pTexels = reinterpret_cast<const char*>(sPaint.m_pData);
    const int nChunk = bUndo ? ZizSysApp::m_pZizSysApp->SaveRamChunkForUndo(pTexels, uiBytes) : -1;
    if (nChunk < 0)
    {
        pXml->WriteData("m_pData", pTexels, uiBytes);
        return;
    }
    // The undo record keeps the texels beside its XML; the XML only names the block.
    pXml->AddAndMoveToChildNode("RamChunk");
    pXml->WriteInt("Index", nChunk);
    pXml->WriteInt("Size", static_cast<int>(uiBytes));
    pXml->MoveToParent();
}

// The block the undo record being applied holds for this map, or null. The block is named by its
// index in that record and must have exactly the map's size; a reference in anything else (a model
// file, another record) is never followed.
const char* FindUndoChunk(ZizXMLInterface* pXml, unsigned int uiBytes)
{
    const int nIndex = pXml->ReadInt("Index", -1);
    const int nSize = pXml->ReadInt("Size", -1);
    if (!InUndoRedo() || nIndex < 0 || nSize < 0 || static_cast<unsigned int>(nSize) != uiBytes)
        return nullptr;
    return ZizSysApp::m_pZizSysApp->FindRamChunkForUndo(nIndex, uiBytes);
}

void LoadPaint(ZizXMLInterface* pXml, SPaint& sPaint, const std::string& strNode, const char* pszMap)
{
    const int nWidth = pXml->ReadInt("m_nWidth", sPaint.m_nWidth);
    const int nHeight = pXml->ReadInt("m_nHeight", sPaint.m_nHeight);
    sPaint.m_bWasClear = pXml->ReadInt("m_bWasClear", sPaint.m_bWasClear ? 1 : 0) != 0;
    if (nWidth <= 0 || nHeight <= 0)
        return;
    if (!sPaint.EnsureSize(nWidth, nHeight))
    {
        ZizPrintToConsole("<error>Node '%s': paint map %s has the size %d x %d, which is not a paint map "
                          "size; the map was not loaded.\n",
                          strNode.c_str(), pszMap, nWidth, nHeight);
        return;
    }
    const unsigned int uiBytes = static_cast<unsigned int>(sPaint.NumTexels()) * sizeof(float);
    if (pXml->MoveToChildNode("RamChunk"))
    {
        const char* pChunk = FindUndoChunk(pXml, uiBytes);
        pXml->MoveToParent();
        if (pChunk)
            std::memcpy(sPaint.m_pData, pChunk, uiBytes);
        else if (!InUndoRedo())
            ZizPrintToConsole("<warning>Node '%s': paint map %s refers to undo memory, which a file cannot "
                              "hold; the reference was ignored.\n",
                              strNode.c_str(), pszMap);
        return;
    }
    if (pXml->HasData("m_pData") && !ReadDataExactly(pXml, "m_pData", reinterpret_cast<char*>(sPaint.m_pData), uiBytes))
        ZizPrintToConsole("<error>Node '%s': the texels of paint map %s are damaged or truncated; the map "
                          "kept its previous texels.\n",
                          strNode.c_str(), pszMap);
}

// ---- Clicks ---------------------------------------------------------------------------------

// The 28-byte file form of a click (the older form is its first 12 bytes).
struct SClickRecord
{
    float m_fFirstPercent;
    float m_fSecondPercent;
    int32_t m_nId;
    uint32_t m_uiTriangle;
    float m_fU;
    float m_fV;
    uint8_t m_bByHit;
    uint8_t m_aPadding[3];
};
static_assert(sizeof(SClickRecord) == 28);
constexpr unsigned int c_uiOldClickBytes = 12;

SClickRecord DefaultClickRecord()
{
    return {0.0f, 0.0f, 0, 0u, 0.3f, 0.3f, 0, {0, 0, 0}};
}

SClick ClickFromRecord(const SClickRecord& r)
{
    SClick s;
    s.m_fFirstPercent = r.m_fFirstPercent;
    s.m_fSecondPercent = r.m_fSecondPercent;
    s.m_nClickPlaceId = r.m_nId;
    s.m_uiHitTriangle = r.m_uiTriangle;
    s.m_fHitU = r.m_fU;
    s.m_fHitV = r.m_fV;
    s.m_bPlacedByHit = r.m_bByHit != 0;
    return s;
}

SClickRecord RecordFromClick(const SClick& s)
{
    return {s.m_fFirstPercent,
            s.m_fSecondPercent,
            s.m_nClickPlaceId,
            s.m_uiHitTriangle,
            s.m_fHitU,
            s.m_fHitV,
            static_cast<uint8_t>(s.m_bPlacedByHit ? 1 : 0),
            {0, 0, 0}};
}

} // namespace

namespace
{

// ---- Writing --------------------------------------------------------------------------------

void SaveIndices(ZizXMLInterface* pXml, CNode& cNode)
{
    pXml->AddAndMoveToChildNode("Indices");
    for (int i = 0; i < CNode::NUM_COMMON_OFFSETS; ++i)
        if (cNode.m_anCommonEditIndex[i] != -1)
        {
            pXml->AddAndMoveToChildNode(c_apszCommonNames[i]);
            pXml->WriteIntAttribute("index", cNode.m_anCommonEditIndex[i]);
            pXml->MoveToParent();
        }
    const std::vector<SPropertyRec>& vRecs = cNode.GetPropertyRecs();
    for (size_t i = 0; cNode.m_pOffsetProperties && i < vRecs.size(); ++i)
        if (cNode.m_pOffsetProperties[i].m_nEditIndex != -1)
        {
            pXml->AddAndMoveToChildNode("derived");
            pXml->WriteStringAttribute("which_name", vRecs[i].m_strName);
            pXml->WriteIntAttribute("index", cNode.m_pOffsetProperties[i].m_nEditIndex);
            pXml->MoveToParent();
        }
    for (size_t i = 0; i < cNode.m_vForceProperties.size(); ++i)
        if (cNode.m_vForceProperties[i].m_nEditIndex != -1)
        {
            pXml->AddAndMoveToChildNode("force");
            pXml->WriteIntAttribute("which", static_cast<int>(i));
            pXml->WriteIntAttribute("index", cNode.m_vForceProperties[i].m_nEditIndex);
            pXml->MoveToParent();
        }
    pXml->MoveToParent();
}

template <typename T>
void WriteList(ZizXMLInterface* pXml, const char* pszCount, const char* pszData, const std::vector<T>& v)
{
    pXml->WriteInt(pszCount, static_cast<int>(v.size()));
    if (!v.empty())
        pXml->WriteData(pszData, reinterpret_cast<const char*>(v.data()),
                        static_cast<unsigned int>(v.size() * sizeof(T)));
}

template <typename T> void WriteValue(ZizXMLInterface* pXml, const char* pszName, const T& value)
{
    pXml->WriteData(pszName, reinterpret_cast<const char*>(&value), sizeof(T));
}

void SaveHandDrawn(ZizXMLInterface* pXml, CNode& cNode)
{
    const CNode::SHandDrawnData& h = *cNode.m_pHandDrawn;
    pXml->AddAndMoveToChildNode("HandDrawn");
    WriteList(pXml, "NumHandDrawnPoints", "HandDrawnPoints", h.m_vHandDrawnPoints);
    WriteList(pXml, "NumTransformedControlPoints", "TransformedControlPoints", h.m_cControlSpline.m_vPoints);
    WriteList(pXml, "NumControlPointOffsets", "ControlPointOffsets", h.m_vControlPointOffsets);
    WriteList(pXml, "NumControlPointStyles", "ControlPointStyles", h.m_vControlPointStyles);
    WriteValue(pXml, "m_vecStartPos", h.m_vecStartPos);
    WriteValue(pXml, "m_matStart", h.m_matStart);
    WriteValue(pXml, "m_matStartInverse", h.m_matStartInverse);
    WriteValue(pXml, "m_vecOffset", h.m_vecOffset);
    pXml->WriteFloat("m_fStartSizeScalar", h.m_fStartSizeScalar);
    pXml->WriteFloat("m_fControlPointScalar", h.m_fControlPointScalar);
    pXml->WriteBool("m_bAllowFirstControlPointToMove", h.m_bAllowFirstControlPointToMove);
    pXml->WriteFloat("m_fAbsoluteStartPercent", cNode.m_fAbsoluteStartPercent);
    pXml->WriteFloat("m_fRelativeStartPercent", cNode.m_fRelativeStartPercent);
    pXml->WriteFloat("m_fRelativeStartPercentForParentCurve", cNode.m_fRelativeStartPercentForParentCurve);
    pXml->WriteFloat("m_fAngleStartPercent", cNode.m_fAngleStartPercent);
    pXml->WriteInt("m_uiSeedId", static_cast<int>(cNode.m_uiSeedId));
    pXml->WriteFloat("m_fLocalSizeScalar", cNode.m_fLocalSizeScalar);
    pXml->WriteFloat("m_fSink", cNode.m_fSink);
    pXml->WriteFloat("m_fInheritedSizeScalar", cNode.m_fInheritedSizeScalar);
    pXml->MoveToParent();
}

void SaveBends(ZizXMLInterface* pXml, const CNode::SFreeHandData& f)
{
    pXml->AddAndMoveToChildNode("Bends");
    pXml->WriteInt("m_nCurrentBendIndex", f.m_nCurrentBendIndex);
    for (const SBend& b : f.m_vBends)
    {
        pXml->AddAndMoveToChildNode("Bend");
        pXml->WriteFloat("m_fPivot", b.m_fPivot);
        pXml->WriteFloat("m_fGrab", b.m_fGrab);
        pXml->WriteFloat("m_fCurvature", b.m_fCurvature);
        pXml->WriteFloat("m_fTwist", b.m_fTwist);
        pXml->WriteBool("m_bTwist", b.m_bTwist);
        pXml->WriteBool("m_bShift", b.m_bShift);
        for (const SBendValue& v : c_asBendValues)
            v.m_pFrame ? WriteValue(pXml, v.m_pszName, b.*v.m_pFrame) : WriteValue(pXml, v.m_pszName, b.*v.m_pPoint);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

// The maps an undo record holds: those of the stroke in progress, by the manipulator's state.
std::vector<int> UndoPaintMaps()
{
    ZizDisplaySystem* pView = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetActiveDisplaySystem() : nullptr;
    CNodeManipulator* pManipulator = pView ? pView->GetNodeManipulator() : nullptr;
    if (!pManipulator || !pManipulator->IsPainting())
        return {};
    switch (pManipulator->GetPaintTarget())
    {
    case PAINT_TARGET_DISPLACEMENT:
        return {0};
    case PAINT_TARGET_FEATURE_VERTICES:
        return {1};
    case PAINT_TARGET_VERTEX_COLORS:
        if (pManipulator->GetPaintOp() == PAINT_OP_ADD)
            return {2, 3, 4, 5};
        if (pManipulator->GetPaintOp() == PAINT_OP_SET)
            return {5, 6, 7, 8};
        return {};
    }
    return {};
}

void SavePaintMaps(ZizXMLInterface* pXml, CNode::SFreeHandData& f)
{
    const bool bUndo = PreparingForUndoRedo();
    std::vector<int> vMaps = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    if (bUndo)
        vMaps = UndoPaintMaps();
    for (int nMap : vMaps)
    {
        SPaint& sPaint = f.*c_asPaintElements[nMap].m_pMap;
        if (!sPaint.m_pData)
            continue;
        pXml->AddAndMoveToChildNode(c_asPaintElements[nMap].m_pszName);
        SavePaint(pXml, sPaint, bUndo);
        pXml->MoveToParent();
    }
}

void SaveVertexEdits(ZizXMLInterface* pXml, const CNode::SFreeHandData& f)
{
    const auto& vGrid = f.m_vVertexEditors;
    const int nLods = static_cast<int>(vGrid.front().size());
    pXml->AddAndMoveToChildNode("VertexEdits");
    pXml->WriteInt("NumSkins", static_cast<int>(vGrid.size()));
    pXml->WriteInt("NumLods", nLods);
    pXml->AddAndMoveToChildNode("Editors");
    for (size_t s = 0; s < vGrid.size(); ++s)
        for (int l = 0; l < nLods && static_cast<size_t>(l) < vGrid[s].size(); ++l)
        {
            const CVertexEditor* pEditor = vGrid[s][static_cast<size_t>(l)];
            if (!pEditor || !pEditor->HasChanges())
                continue;
            pXml->AddAndMoveToChildNode("Editor");
            pXml->WriteInt("Skin", static_cast<int>(s));
            pXml->WriteInt("Lod", l);
            pEditor->Save(pXml);
            pXml->MoveToParent();
        }
    pXml->MoveToParent();
    pXml->MoveToParent();
}

void SaveFreeHand(ZizXMLInterface* pXml, CNode::SFreeHandData& f)
{
    pXml->AddAndMoveToChildNode("FreeHand");
    if (!f.m_vBends.empty())
        SaveBends(pXml, f);
    SavePaintMaps(pXml, f);
    if (!f.m_vVertexEditors.empty())
        SaveVertexEdits(pXml, f);
    if (!f.m_vClicks.empty())
    {
        std::vector<SClickRecord> vRecords;
        for (const SClick& s : f.m_vClicks)
            vRecords.push_back(RecordFromClick(s));
        pXml->AddAndMoveToChildNode("Clicks");
        WriteList(pXml, "NumClicks", "Spots", vRecords);
        pXml->MoveToParent();
    }
    if (f.m_eTrimStyle != TRIM_UNTRIM)
    {
        pXml->AddAndMoveToChildNode("Trim");
        pXml->WriteFloat("trim_m_fDistanceAlongSampledSpine", f.m_fDistanceAlongSampledSpine);
        pXml->WriteFloat("trim_m_fLengthScale", f.m_fLengthScale);
        pXml->WriteInt("trim_style", f.m_eTrimStyle);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

} // namespace

bool CNode::Save(ZizXMLInterface* pXml)
{
    if (!m_vNodeEdits.empty())
    {
        pXml->AddAndMoveToChildNode("Edits");
        for (const SEdit& sEdit : m_vNodeEdits)
            SaveEdit(pXml, sEdit);
        pXml->MoveToParent();
        SaveIndices(pXml, *this);
    }
    pXml->WriteBool("m_bHasSkin", m_uiFlags.m_bHasSkin);
    pXml->WriteBool("m_bValidPosition", m_uiFlags.m_bValidPosition);
    pXml->WriteBool("m_bDeleted", m_uiFlags.m_bDeleted);
    pXml->WriteBool("m_bCulled", m_uiFlags.m_bCulled);
    pXml->WriteBool("m_bAllowForces", m_uiFlags.m_bAllowForces);
    pXml->WriteInt("m_nAnchorIndex", m_nAnchorIndex);
    pXml->WriteBool("m_bParentGeneration", m_uiFlags.m_bParentGeneration);
    pXml->WriteBool("m_bSiblingExtensions", m_uiFlags.m_bSiblingExtensions);
    if (m_pHandDrawn)
        SaveHandDrawn(pXml, *this);
    if (m_pFreeHand)
        SaveFreeHand(pXml, *m_pFreeHand);
    return true;
}

namespace
{

// ---- Reading --------------------------------------------------------------------------------

// Reading one node section: the node, its name for messages and whether an undo or redo is
// being applied.
struct SLoad
{
    CNode& m_cNode;
    ZizXMLInterface* m_pXml;
    std::string m_strGenerator; // first argument of the repair messages
    std::string m_strNode;      // names the node in messages about damaged data
};

// Stores a common, property or force edit index read from the file; an index beyond the edits
// is repaired to -1 with a message.
template <typename TIndex>
void StoreEditIndex(TIndex& nSlot, int nIndex, size_t uiNumEdits, const std::function<void()>& fnReport)
{
    if (nIndex < 0)
    {
        nSlot = -1;
        return;
    }
    if (static_cast<size_t>(nIndex) >= uiNumEdits || nIndex > INT16_MAX)
    {
        nSlot = -1;
        fnReport();
        return;
    }
    nSlot = static_cast<TIndex>(nIndex);
}

void ReportSharedEditIndex(const SLoad& s, int nEdit, const std::string& strOwner)
{
    ZizPrintToConsole("<error>[INTERNAL ERROR - '%s'] Node edit index '%d' found on mulitple properties.  Edit "
                      "removed for '%s'.\n",
                      s.m_strGenerator.c_str(), nEdit, strOwner.c_str());
}

void LoadDerivedIndex(SLoad& s, size_t uiNumEdits, std::set<int>& setClaimed)
{
    ZizXMLInterface* pXml = s.m_pXml;
    CNode& cNode = s.m_cNode;
    const std::string strName = pXml->ReadStringAttribute("which_name", "");
    const std::map<std::string, int>& mapIndices = cNode.GetPropertyRecIndexMap();
    const auto it = mapIndices.find(strName);
    const int nProperty =
        it != mapIndices.end() ? it->second : cNode.RecoverCorruptedNodeEditIndex(pXml->ReadIntAttribute("which", -1));
    const int nEdit = pXml->ReadIntAttribute("index", -1);
    if (nEdit >= 0 && !setClaimed.insert(nEdit).second)
    {
        ReportSharedEditIndex(s, nEdit, strName);
        return;
    }
    const size_t uiNumRecords = cNode.GetPropertyRecs().size();
    if (!cNode.m_pOffsetProperties || nProperty < 0 || static_cast<size_t>(nProperty) >= uiNumRecords || nEdit < 0)
        return;
    StoreEditIndex(cNode.m_pOffsetProperties[nProperty].m_nEditIndex, nEdit, uiNumEdits,
                   [&]
                   {
                       ZizPrintToConsole(
                           "<error>[INTERNAL ERROR - '%s'] Node edit index out of range for property %s.  Edit "
                           "removed.\n",
                           s.m_strGenerator.c_str(), strName.c_str());
                   });
}

void LoadForceIndex(SLoad& s, size_t uiNumEdits)
{
    const int nWhich = s.m_pXml->ReadIntAttribute("which", -1);
    const int nEdit = s.m_pXml->ReadIntAttribute("index", -1);
    std::vector<CNode::SForceOffsetProperty>& vForces = s.m_cNode.m_vForceProperties;
    if (nWhich < 0 || nEdit < 0 || static_cast<size_t>(nWhich) >= vForces.size())
        return;
    StoreEditIndex(vForces[static_cast<size_t>(nWhich)].m_nEditIndex, nEdit, uiNumEdits,
                   [&]
                   {
                       ZizPrintToConsole(
                           "<error>[INTERNAL ERROR - '%s'] Node edit index out of range for force %d.  Edit "
                           "removed.\n",
                           s.m_strGenerator.c_str(), nWhich);
                   });
}

bool LoadCommonIndex(SLoad& s, size_t uiNumEdits)
{
    for (int i = 0; i < CNode::NUM_COMMON_OFFSETS; ++i)
    {
        if (!NameIs(s.m_pXml, c_apszCommonNames[i]))
            continue;
        StoreEditIndex(s.m_cNode.m_anCommonEditIndex[i], s.m_pXml->ReadIntAttribute("index", -1), uiNumEdits,
                       [&]
                       {
                           ZizPrintToConsole(
                               "<error>[INTERNAL ERROR - '%s'] Node edit index out of range for '%s'.  Edit "
                               "removed.\n",
                               s.m_strGenerator.c_str(), c_apszCommonNames[i]);
                       });
        return true;
    }
    return false;
}

// A damaged section can give one edit to owners of different kinds, or to two forces or two
// common values, which would then read each other's value. The owner that ConsolidateNodeEdits
// would find first keeps it (records, then forces, then common values in slot order), so the
// edit is judged and read by one owner; the others follow the generator again.
void ReleaseSharedEditIndices(SLoad& s)
{
    CNode& n = s.m_cNode;
    std::set<int> setOwned;
    const auto Claim = [&](auto& nSlot, const std::string& strOwner)
    {
        if (nSlot < 0 || setOwned.insert(static_cast<int>(nSlot)).second)
            return;
        ReportSharedEditIndex(s, static_cast<int>(nSlot), strOwner);
        nSlot = -1;
    };
    const std::vector<SPropertyRec>& vRecs = n.GetPropertyRecs();
    for (size_t i = 0; n.m_pOffsetProperties && i < vRecs.size(); ++i)
        Claim(n.m_pOffsetProperties[i].m_nEditIndex, vRecs[i].m_strName);
    for (size_t i = 0; i < n.m_vForceProperties.size(); ++i)
        Claim(n.m_vForceProperties[i].m_nEditIndex, "force " + std::to_string(i));
    for (int i = 0; i < CNode::NUM_COMMON_OFFSETS; ++i)
        Claim(n.m_anCommonEditIndex[i], c_apszCommonNames[i]);
}

void LoadEdits(SLoad& s)
{
    ZizXMLInterface* pXml = s.m_pXml;
    if (pXml->MoveToChildNode("Edits"))
    {
        ForEachChild(pXml,
                     [&]
                     {
                         if (NameIs(pXml, "Edit"))
                             s.m_cNode.m_vNodeEdits.push_back(LoadEdit(pXml));
                     });
        pXml->MoveToParent();
    }
    const size_t uiNumEdits = s.m_cNode.m_vNodeEdits.size();
    if (!pXml->MoveToChildNode("Indices"))
        return;
    std::set<int> setClaimed;
    ForEachChild(pXml,
                 [&]
                 {
                     if (NameIs(pXml, "derived"))
                         LoadDerivedIndex(s, uiNumEdits, setClaimed);
                     else if (NameIs(pXml, "force"))
                         LoadForceIndex(s, uiNumEdits);
                     else
                         LoadCommonIndex(s, uiNumEdits);
                 });
    pXml->MoveToParent();
    ReleaseSharedEditIndices(s);
}

void ReportDamagedList(const SLoad& s, const char* pszWhat)
{
    ZizPrintToConsole("<error>Node '%s': %s has a count that its data does not hold (damaged or truncated "
                      "file); the list was emptied.\n",
                      s.m_strNode.c_str(), pszWhat);
}

template <typename T> void ReadList(SLoad& s, const char* pszCount, const char* pszData, std::vector<T>& v)
{
    if (!ReadCountedData(s.m_pXml, pszCount, pszData, v))
        ReportDamagedList(s, pszData);
}

template <typename T> void ReadValue(ZizXMLInterface* pXml, const char* pszName, T& value)
{
    ReadDataExactly(pXml, pszName, reinterpret_cast<char*>(&value), sizeof(T));
}

// A drawn curve is a chain of cubic Bezier segments: 3k + 1 control points with k >= 1. Any other
// count from a file is cut back to its last whole segment (with the offsets and styles that went
// with the points), or emptied when not one segment remains, so no one reads past the list.
void RepairControlPolygon(const SLoad& s, CNode::SHandDrawnData& h, std::vector<int32_t>& vStyles)
{
    std::vector<ZizVec3>& vPoints = h.m_cControlSpline.m_vPoints;
    const size_t n = vPoints.size();
    if (n == 0 || (n >= 4 && (n - 1) % 3 == 0))
        return;
    const size_t uiKept = n < 4 ? 0 : n - (n - 1) % 3;
    ZizPrintToConsole("<warning>Node '%s': its drawn curve has %zu control points, which is not a whole chain of "
                      "curve segments (damaged file); %s.\n",
                      s.m_strNode.c_str(), n,
                      uiKept > 0 ? "the points after the last whole segment were dropped" : "the curve was dropped");
    if (h.m_vControlPointOffsets.size() == n)
        h.m_vControlPointOffsets.resize(uiKept);
    if (vStyles.size() == n)
        vStyles.resize(uiKept);
    vPoints.resize(uiKept);
}

void LoadHandDrawn(SLoad& s)
{
    CNode& n = s.m_cNode;
    ZizXMLInterface* pXml = s.m_pXml;
    if (!n.m_pHandDrawn)
        n.m_pHandDrawn = new CNode::SHandDrawnData;
    CNode::SHandDrawnData& h = *n.m_pHandDrawn;
    ReadList(s, "NumHandDrawnPoints", "HandDrawnPoints", h.m_vHandDrawnPoints);
    ReadList(s, "NumTransformedControlPoints", "TransformedControlPoints", h.m_cControlSpline.m_vPoints);
    ReadList(s, "NumControlPointOffsets", "ControlPointOffsets", h.m_vControlPointOffsets);
    std::vector<int32_t> vStyles;
    ReadList(s, "NumControlPointStyles", "ControlPointStyles", vStyles);
    RepairControlPolygon(s, h, vStyles);
    h.m_vControlPointStyles.clear();
    // A style that does not exist becomes the smooth default rather than an invalid enumerator.
    for (int32_t nStyle : vStyles)
        h.m_vControlPointStyles.push_back(nStyle >= CPointSpline::POINT_STYLE_CORNER &&
                                                  nStyle <= CPointSpline::POINT_STYLE_SMOOTH
                                              ? static_cast<CPointSpline::EPointStyle>(nStyle)
                                              : CPointSpline::POINT_STYLE_SMOOTH);
    ReadValue(pXml, "m_vecStartPos", h.m_vecStartPos);
    ReadValue(pXml, "m_matStart", h.m_matStart);
    ReadValue(pXml, "m_matStartInverse", h.m_matStartInverse);
    ReadValue(pXml, "m_vecOffset", h.m_vecOffset);
    h.m_fStartSizeScalar = pXml->ReadFloat("m_fStartSizeScalar", h.m_fStartSizeScalar);
    h.m_fControlPointScalar = pXml->ReadFloat("m_fControlPointScalar", h.m_fControlPointScalar);
    h.m_bAllowFirstControlPointToMove =
        pXml->ReadBool("m_bAllowFirstControlPointToMove", h.m_bAllowFirstControlPointToMove);
    n.m_fAbsoluteStartPercent = pXml->ReadFloat("m_fAbsoluteStartPercent", 0.0f);
    n.m_fRelativeStartPercent = pXml->ReadFloat("m_fRelativeStartPercent", 0.0f);
    n.m_fRelativeStartPercentForParentCurve =
        pXml->ReadFloat("m_fRelativeStartPercentForParentCurve", n.m_fRelativeStartPercent);
    n.m_fAngleStartPercent = pXml->ReadFloat("m_fAngleStartPercent", 0.0f);
    n.m_uiSeedId = static_cast<uint32_t>(pXml->ReadInt("m_uiSeedId", 0));
    n.m_fLocalSizeScalar = pXml->ReadFloat("m_fLocalSizeScalar", 1.0f);
    n.m_fSink = pXml->ReadFloat("m_fSink", 0.0f);
    n.m_fInheritedSizeScalar = pXml->ReadFloat("m_fInheritedSizeScalar", 1.0f);
    if (n.GetTreeModel())
        n.GetTreeModel()->KillControlPoints(&n, true);
}

void LoadBends(SLoad& s, CNode::SFreeHandData& f)
{
    ZizXMLInterface* pXml = s.m_pXml;
    f.m_nCurrentBendIndex = pXml->ReadInt("m_nCurrentBendIndex", f.m_nCurrentBendIndex);
    ForEachChild(pXml,
                 [&]
                 {
                     if (!NameIs(pXml, "Bend"))
                         return;
                     SBend b;
                     b.m_fPivot = pXml->ReadFloat("m_fPivot", -1.0f);
                     b.m_fGrab = pXml->ReadFloat("m_fGrab", -1.0f);
                     b.m_fCurvature = pXml->ReadFloat("m_fCurvature", 0.0f);
                     b.m_fTwist = pXml->ReadFloat("m_fTwist", 0.0f);
                     b.m_bTwist = pXml->ReadBool("m_bTwist", false);
                     b.m_bShift = pXml->ReadBool("m_bShift", false);
                     for (const SBendValue& v : c_asBendValues)
                         v.m_pFrame ? ReadValue(pXml, v.m_pszName, b.*v.m_pFrame)
                                    : ReadValue(pXml, v.m_pszName, b.*v.m_pPoint);
                     f.m_vBends.push_back(b);
                 });
    // The current bend index names a bend of the list, or none.
    if (f.m_nCurrentBendIndex < 0 || static_cast<size_t>(f.m_nCurrentBendIndex) > f.m_vBends.size())
        f.m_nCurrentBendIndex = static_cast<int32_t>(f.m_vBends.size());
}

void LoadVertexEdits(SLoad& s, CNode::SFreeHandData& f)
{
    ZizXMLInterface* pXml = s.m_pXml;
    const int nSkins = pXml->ReadInt("NumSkins", 0), nLods = pXml->ReadInt("NumLods", 0);
    if (nSkins < 0 || nLods < 0 || nSkins > c_nMaxEditSkins || nLods > c_nMaxEditLods)
    {
        ZizPrintToConsole("<error>Node '%s': vertex edits for %d skins and %d levels of detail are not "
                          "possible (damaged file); the vertex edits were not loaded.\n",
                          s.m_strNode.c_str(), nSkins, nLods);
        return;
    }
    f.ResizeVertexEditorGrid(static_cast<size_t>(nSkins), static_cast<size_t>(nLods));
    if (!pXml->MoveToChildNode("Editors"))
        return;
    ForEachChild(pXml,
                 [&]
                 {
                     if (!NameIs(pXml, "Editor"))
                         return;
                     const int nSkin = pXml->ReadInt("Skin", -1), nLod = pXml->ReadInt("Lod", -1);
                     if (nSkin < 0 || nSkin >= nSkins || nLod < 0 || nLod >= nLods)
                         return;
                     CVertexEditor*& pSlot = f.m_vVertexEditors[static_cast<size_t>(nSkin)][static_cast<size_t>(nLod)];
                     delete pSlot;
                     pSlot = new CVertexEditor(nSkin, nLod);
                     pSlot->Load(pXml);
                 });
    pXml->MoveToParent();
}

void LoadClicks(SLoad& s, CNode::SFreeHandData& f)
{
    ZizXMLInterface* pXml = s.m_pXml;
    f.m_vClicks.clear();
    const int nClicks = pXml->ReadInt("NumClicks", 0);
    if (nClicks <= 0)
        return;
    // The form is told by the length of the data: every id, 0 included, is a valid click-place id.
    const size_t uiCount = static_cast<size_t>(nClicks);
    const size_t uiCapacity = DataCapacity(pXml, "Spots");
    const bool bCurrent = uiCapacity / sizeof(SClickRecord) >= uiCount;
    if (!bCurrent && uiCapacity != uiCount * c_uiOldClickBytes)
    {
        ReportDamagedList(s, "Spots");
        return;
    }
    std::vector<SClickRecord> vRecords(uiCount, DefaultClickRecord());
    if (bCurrent)
        ReadDataExactly(pXml, "Spots", reinterpret_cast<char*>(vRecords.data()),
                        static_cast<unsigned int>(uiCount * sizeof(SClickRecord)));
    else
    {
        // Older files hold only the two percents and the id of each click.
        std::vector<char> vOld(uiCapacity, 0);
        if (ReadDataExactly(pXml, "Spots", vOld.data(), static_cast<unsigned int>(vOld.size())))
            for (size_t i = 0; i < uiCount; ++i)
                std::memcpy(&vRecords[i], vOld.data() + i * c_uiOldClickBytes, c_uiOldClickBytes);
    }
    for (const SClickRecord& r : vRecords)
        f.m_vClicks.push_back(ClickFromRecord(r));
}

void LoadTrim(SLoad& s, CNode::SFreeHandData& f)
{
    ZizXMLInterface* pXml = s.m_pXml;
    f.m_fDistanceAlongSampledSpine =
        pXml->ReadFloat("trim_m_fDistanceAlongSampledSpine", f.m_fDistanceAlongSampledSpine);
    f.m_fLengthScale = pXml->ReadFloat("trim_m_fLengthScale", f.m_fLengthScale);
    const int nStyle = pXml->ReadInt("trim_style", f.m_eTrimStyle);
    if (nStyle < TRIM_CUT || nStyle > TRIM_UNTRIM)
    {
        ZizPrintToConsole("<error>Node '%s': trim style %d does not exist; the node was left untrimmed.\n",
                          s.m_strNode.c_str(), nStyle);
        f.m_eTrimStyle = TRIM_UNTRIM;
        return;
    }
    f.m_eTrimStyle = static_cast<ETrimStyle>(nStyle);
}

void LoadPaintMaps(SLoad& s, CNode::SFreeHandData& f, bool bUndo)
{
    ZizXMLInterface* pXml = s.m_pXml;
    bool abPresent[std::size(c_asPaintElements)] = {};
    for (size_t i = 0; i < std::size(c_asPaintElements); ++i)
    {
        SPaint& sPaint = f.*c_asPaintElements[i].m_pMap;
        abPresent[i] = pXml->MoveToChildNode(c_asPaintElements[i].m_pszName);
        if (abPresent[i])
        {
            LoadPaint(pXml, sPaint, s.m_strNode, c_asPaintElements[i].m_pszName);
            pXml->MoveToParent();
        }
        else if (!bUndo)
            sPaint.Clear();
    }
    if (!bUndo)
        return;
    // An undo record holds the maps of one stroke; a map that was clear before the stroke goes
    // back to clear.
    for (size_t i = 0; i < std::size(c_asPaintElements); ++i)
    {
        SPaint& sPaint = f.*c_asPaintElements[i].m_pMap;
        const bool bFirstTwo = i == c_nPaintDisplacement || i == c_nPaintVertices;
        if (sPaint.m_bWasClear && abPresent[i] != bFirstTwo)
            sPaint.Clear();
    }
}

void LoadFreeHand(SLoad& s)
{
    CNode& n = s.m_cNode;
    ZizXMLInterface* pXml = s.m_pXml;
    bool bUndo = InUndoRedo();
    if (!n.m_pFreeHand)
    {
        n.m_pFreeHand = new CNode::SFreeHandData;
        bUndo = false;
    }
    CNode::SFreeHandData& f = *n.m_pFreeHand;
    if (!bUndo)
    {
        f.m_sPaintDisplacement.Clear();
        f.m_sPaintVertices.Clear();
    }
    // The record's bends replace the node's, in undo and redo too, so they never pile up.
    f.m_vBends.clear();
    if (pXml->MoveToChildNode("Bends"))
    {
        LoadBends(s, f);
        pXml->MoveToParent();
    }
    LoadPaintMaps(s, f, bUndo);
    if (pXml->MoveToChildNode("VertexEdits"))
    {
        LoadVertexEdits(s, f);
        pXml->MoveToParent();
    }
    if (pXml->MoveToChildNode("Clicks"))
    {
        LoadClicks(s, f);
        pXml->MoveToParent();
    }
    else
        f.m_vClicks.clear();
    if (pXml->MoveToChildNode("Trim"))
    {
        LoadTrim(s, f);
        pXml->MoveToParent();
    }
}

} // namespace

bool CNode::Load(ZizXMLInterface* pXml)
{
    SLoad s{*this, pXml, m_pGenerator ? m_pGenerator->GetName() : std::string(), GetName()};
    // Older files ask for the per-node property set.
    if (pXml->ReadBool("HasProperties", false))
    {
        AddPropertiesFromRecs(GetPropertyRecs());
        SetPropertyDefaults(GetPropertyRecs());
    }
    // Undo and redo replace the edits; clearing them first lets the record's deleted flag stand.
    if (InUndoRedo())
        ResetOffsets();
    m_uiFlags.m_bHasSkin = pXml->ReadBool("m_bHasSkin", m_uiFlags.m_bHasSkin);
    m_uiFlags.m_bValidPosition = pXml->ReadBool("m_bValidPosition", m_uiFlags.m_bValidPosition);
    m_uiFlags.m_bDeleted = pXml->ReadBool("m_bDeleted", m_uiFlags.m_bDeleted);
    m_uiFlags.m_bCulled = pXml->ReadBool("m_bCulled", m_uiFlags.m_bCulled);
    m_uiFlags.m_bAllowForces = pXml->ReadBool("m_bAllowForces", m_uiFlags.m_bAllowForces);
    m_nAnchorIndex = pXml->ReadInt("m_nAnchorIndex", m_nAnchorIndex);
    m_uiFlags.m_bParentGeneration = pXml->ReadBool("m_bParentGeneration", m_uiFlags.m_bParentGeneration);
    m_uiFlags.m_bSiblingExtensions = pXml->ReadBool("m_bSiblingExtensions", m_uiFlags.m_bSiblingExtensions);
    LoadEdits(s);
    if (pXml->MoveToChildNode("HandDrawn"))
    {
        LoadHandDrawn(s);
        pXml->MoveToParent();
    }
    else if (m_pHandDrawn)
        CeaseBeingHandDrawn();
    if (pXml->MoveToChildNode("FreeHand"))
    {
        LoadFreeHand(s);
        pXml->MoveToParent();
    }
    else if (m_pFreeHand)
        ClearFreehand();
    return true;
}
