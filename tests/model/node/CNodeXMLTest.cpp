#include "tests/model/EditsTestKinds.h"
#include "tests/model/NodeTestHost.h"

#include "tests/support/ExternalTools.h"
#include "view/CVertexEditor.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using SFreeHand = CNode::SFreeHandData;

ZizBezierSpline ThreePointCurve()
{
    ZizBezierSpline c;
    c.AddControlPoint(ZizVec2(0.0f, 0.25f), ZizVec2(1.0f, 0.0f), 0.1f);
    c.AddControlPoint(ZizVec2(0.5f, 0.75f), ZizVec2(0.6f, 0.8f), 0.2f);
    c.AddControlPoint(ZizVec2(1.0f, 0.5f), ZizVec2(1.0f, 0.0f), 0.1f);
    return c;
}

SEdit Edit(int nBits, int16_t nForceState = 0)
{
    SEdit s;
    s.m_Value = nBits;
    s.m_nForceState = nForceState;
    return s;
}

// Five edits owned by a record, the common num_children slot, a curve record, a force and the
// common X slot; hand-drawn data; bends, two paint maps, vertex edits, clicks and a trim.
void Populate(CEditsNode& n)
{
    SEdit sLength;
    sLength.m_Value = 0.5f;
    n.m_vNodeEdits = {sLength, Edit(3), Edit(0), Edit(0, 2), Edit(0)};
    n.m_vNodeEdits[2].m_Value = 0.125f;
    n.m_vNodeEdits[2].m_pSpline = new ZizBezierSpline(ThreePointCurve());
    n.m_vNodeEdits[4].m_Value = 1.25f;
    n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex = 0;
    n.m_anCommonEditIndex[CNode::COMMON_NUMBER_OF_CHILDREN] = 1;
    n.m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex = 2;
    n.m_vForceProperties[1].m_nEditIndex = 3;
    n.m_anCommonEditIndex[CNode::COMMON_X] = 4;
    n.m_uiFlags.m_bDeleted = true;
    n.m_uiFlags.m_bAllowForces = false;
    n.m_nAnchorIndex = 12;

    n.m_pHandDrawn = new CNode::SHandDrawnData;
    CNode::SHandDrawnData& h = *n.m_pHandDrawn;
    h.m_vHandDrawnPoints = {{0, 0, 0}, {0, 0, 1}, {0.5f, 0, 2}, {1, 0, 3}};
    h.m_cControlSpline.m_vPoints = {{0, 0, 0}, {0, 0, 1}, {0, 1, 2}, {1, 1, 3}};
    h.m_vControlPointOffsets = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.3f}};
    h.m_vControlPointStyles = {CPointSpline::POINT_STYLE_CORNER, CPointSpline::POINT_STYLE_SMOOTH,
                               CPointSpline::POINT_STYLE_LINEAR, CPointSpline::POINT_STYLE_SMOOTH};
    h.m_vecStartPos = ZizVec3(1, 2, 3);
    h.m_matStart.RotateZ(30.0f);
    h.m_vecOffset = ZizVec3(0.5f, 0, 0);
    h.m_fStartSizeScalar = 0.75f;
    h.m_bAllowFirstControlPointToMove = true;
    n.m_fAbsoluteStartPercent = 0.4f;
    n.m_fRelativeStartPercent = 0.3f;
    n.m_fRelativeStartPercentForParentCurve = 0.2f;
    n.m_fAngleStartPercent = 0.9f;
    n.m_uiSeedId = 7;
    n.m_fLocalSizeScalar = 1.5f;
    n.m_fSink = 0.05f;

    n.m_pFreeHand = new SFreeHand;
    SFreeHand& f = *n.m_pFreeHand;
    SFreeHand::SBend b;
    b.m_fPivot = 0.25f;
    b.m_fCurvature = 2.0f;
    b.m_vecBendPos = ZizVec3(1, 1, 1);
    f.m_vBends = {b, b};
    f.m_vBends[1].m_bTwist = true;
    f.m_vBends[1].m_fTwist = 45.0f;
    f.m_nCurrentBendIndex = 2;
    f.m_sPaintDisplacement.Allocate(1024, true);
    f.m_sPaintDisplacement.m_pData[123 * 1024 + 456] = 0.625f;
    f.m_sPaintDisplacement.m_bWasClear = false;
    f.m_sPaintAlpha.Fill(0.5f);
    f.m_sPaintAlpha.m_bWasClear = false;
    SFreeHand::SClick sPercent;
    sPercent.m_fFirstPercent = 0.3f;
    sPercent.m_fSecondPercent = 0.6f;
    sPercent.m_nClickPlaceId = 4;
    sPercent.m_uiHitTriangle = 0;
    sPercent.m_fHitU = sPercent.m_fHitV = 0.3f;
    SFreeHand::SClick sHit;
    sHit.m_nClickPlaceId = 5;
    sHit.m_uiHitTriangle = 27;
    sHit.m_fHitU = 0.1f;
    sHit.m_fHitV = 0.2f;
    sHit.m_bPlacedByHit = true;
    f.m_vClicks = {sPercent, sHit};
    f.m_eTrimStyle = TRIM_SHRINK;
    f.m_fLengthScale = 0.8f;
    f.m_fDistanceAlongSampledSpine = 3.5f;
}

} // namespace

namespace
{

// An independent reader of the saved section: Python's XML parser, Base64 decoder and struct
// module. It prints one line of facts that the test compares with what was saved.
const char* c_pszPythonReader = R"PY(
import base64, struct, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def data(e, name):
    return base64.b64decode(e.find(name).text)
out = []
edits = root.find('Edits').findall('Edit')
out.append('edits=%d' % len(edits))
out.append('offset0=%s' % edits[0].get('offset'))
out.append('override3=%s' % edits[3].get('override'))
pts = edits[2].find('profile').findall('ControlPoint')
out.append('profile=%d:%.2f' % (len(pts), float(pts[1].find('Y').text)))
idx = root.find('Indices')
out.append('indices=' + ','.join('%s:%s:%s' % (c.tag, c.get('which_name') or c.get('which') or '', c.get('index')) for c in idx))
out.append('deleted=%s' % root.find('m_bDeleted').text)
hd = root.find('HandDrawn')
p = struct.unpack('<12f', data(hd, 'HandDrawnPoints'))
out.append('hand=%s:%g' % (hd.find('NumHandDrawnPoints').text, p[8]))
out.append('styles=%s' % ','.join(str(s) for s in struct.unpack('<4i', data(hd, 'ControlPointStyles'))))
out.append('seed=%s' % hd.find('m_uiSeedId').text)
fh = root.find('FreeHand')
bends = fh.find('Bends').findall('Bend')
out.append('bends=%d:%s' % (len(bends), bends[1].find('m_bTwist').text))
disp = data(fh.find('PaintDisplacement'), 'm_pData')
out.append('disp=%d:%g' % (len(disp), struct.unpack_from('<f', disp, (123 * 1024 + 456) * 4)[0]))
alpha = fh.find('PaintAlpha')
out.append('alpha=%s:%g' % (alpha.find('m_bWasClear').text, struct.unpack_from('<f', data(alpha, 'm_pData'), 0)[0]))
out.append('maps=%s' % ','.join(c.tag for c in fh if c.tag.startswith('Paint')))
ve = fh.find('VertexEdits')
eds = ve.find('Editors').findall('Editor')
out.append('editors=%s/%s:%s' % (ve.find('NumSkins').text, ve.find('NumLods').text, ','.join('%s.%s' % (e.find('Skin').text, e.find('Lod').text) for e in eds)))
spots = data(fh.find('Clicks'), 'Spots')
c = [struct.unpack_from('<ffiIffB', spots, 28 * i) for i in range(int(fh.find('Clicks').find('NumClicks').text))]
out.append('clicks=' + ';'.join('%g,%g,%d,%d,%g,%g,%d' % k for k in c))
out.append('trim=%s' % fh.find('Trim').find('trim_style').text)
out.append('ramchunk=%d' % len(root.findall('.//RamChunk')))
print(' '.join(out))
)PY";

class CNodeXML : public NodeHostTest
{
protected:
    SEditsFixture m_cFixture;
    CEditsNode& Node() { return *m_cFixture.m_pNode; }

    void AddVertexEdits()
    {
        m_cFixture.m_cModel.m_nNumLods = 2;
        Node().PrepareToBeVertexEdited();
        Node().GetVertexEditor(0, 1, true)->SetVertexOffset(5, ZizVec3(0, 0.5f, 0));
        Node().GetVertexEditor(0, 0, true); // no changes: not saved
    }
};

} // namespace

TEST_F(CNodeXML, FullSectionIsReadBackByAnIndependentReader)
{
    Populate(Node());
    AddVertexEdits();
    const std::string strText = SaveSection(Node());
    QTemporaryDir cDir;
    const QString strPath = cDir.filePath("node.xml");
    QFile cFile(strPath);
    ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
    cFile.write(strText.c_str(), qint64(strText.size()));
    cFile.close();
    EXPECT_EQ(PythonOutput(c_pszPythonReader, {strPath}),
              "edits=5 offset0=1056964608 override3=2 profile=3:0.75 "
              "indices=num_children::1,x::4,derived:Shape:Length:0,derived:Shape:Profile:2,force:1:3 "
              "deleted=true hand=4:2 styles=0,2,1,2 seed=7 bends=2:true disp=4194304:0.625 alpha=0:0.5 "
              "maps=PaintDisplacement,PaintAlpha editors=1/2:0.1 "
              "clicks=0.3,0.6,4,0,0.3,0.3,0;0,0,5,27,0.1,0.2,1 trim=2 ramchunk=0");
}

TEST_F(CNodeXML, EverythingSurvivesSaveAndLoad)
{
    Populate(Node());
    AddVertexEdits();
    const std::string strText = SaveSection(Node());
    SEditsFixture cOther;
    cOther.m_cModel.m_nNumLods = 2;
    CEditsNode& n = *cOther.m_pNode;
    ASSERT_TRUE(LoadSection(n, strText));
    EXPECT_EQ(Host().TakeConsole(), "");

    ASSERT_EQ(n.m_vNodeEdits.size(), 5u);
    EXPECT_EQ(n.m_vNodeEdits[0].m_Value.AsFloat(), 0.5f);
    EXPECT_EQ(n.m_vNodeEdits[3].m_nForceState, 2);
    ASSERT_NE(n.m_vNodeEdits[2].m_pSpline, nullptr);
    EXPECT_EQ(n.m_vNodeEdits[2].m_pSpline->m_vControlPoints.size(), 3u);
    EXPECT_FLOAT_EQ(n.m_vNodeEdits[2].m_pSpline->m_vControlPoints[1].m_vecPosition.y, 0.75f);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex, 0);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex, 2);
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_COUNT].m_nEditIndex, -1);
    EXPECT_EQ(n.m_vForceProperties[1].m_nEditIndex, 3);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_X], 4);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_NUMBER_OF_CHILDREN], 1);
    EXPECT_TRUE(n.m_uiFlags.m_bDeleted);
    EXPECT_FALSE(n.m_uiFlags.m_bAllowForces);
    EXPECT_EQ(n.m_nAnchorIndex, 12);

    ASSERT_NE(n.m_pHandDrawn, nullptr);
    const CNode::SHandDrawnData &h = *n.m_pHandDrawn, &h0 = *Node().m_pHandDrawn;
    EXPECT_EQ(h.m_vHandDrawnPoints, h0.m_vHandDrawnPoints);
    EXPECT_EQ(h.m_cControlSpline.m_vPoints, h0.m_cControlSpline.m_vPoints);
    EXPECT_EQ(h.m_vControlPointOffsets, h0.m_vControlPointOffsets);
    EXPECT_EQ(h.m_vControlPointStyles, h0.m_vControlPointStyles);
    EXPECT_EQ(h.m_matStart, h0.m_matStart);
    EXPECT_EQ(h.m_vecStartPos, h0.m_vecStartPos);
    EXPECT_EQ(h.m_vecOffset, h0.m_vecOffset);
    EXPECT_TRUE(h.m_bAllowFirstControlPointToMove);
    EXPECT_EQ(n.m_fRelativeStartPercentForParentCurve, 0.2f);
    EXPECT_EQ(n.m_fAngleStartPercent, 0.9f);
    EXPECT_EQ(n.m_uiSeedId, 7u);
    EXPECT_EQ(n.m_fLocalSizeScalar, 1.5f);

    ASSERT_NE(n.m_pFreeHand, nullptr);
    const SFreeHand& f = *n.m_pFreeHand;
    ASSERT_EQ(f.m_vBends.size(), 2u);
    EXPECT_TRUE(f.m_vBends[1].m_bTwist);
    EXPECT_EQ(f.m_vBends[0].m_vecBendPos, ZizVec3(1, 1, 1));
    EXPECT_EQ(f.m_nCurrentBendIndex, 2);
    ASSERT_TRUE(f.m_sPaintDisplacement.HasTexels());
    EXPECT_EQ(f.m_sPaintDisplacement.m_pData[123 * 1024 + 456], 0.625f);
    EXPECT_EQ(f.m_sPaintAlpha.Lookup(0.7f, 0.1f), 0.5f);
    EXPECT_FALSE(f.m_sPaintAlpha.m_bWasClear);
    EXPECT_TRUE(f.m_sPaintRed.IsEmpty());
    ASSERT_EQ(f.m_vVertexEditors.size(), 1u);
    ASSERT_EQ(f.m_vVertexEditors[0].size(), 2u);
    EXPECT_EQ(f.m_vVertexEditors[0][0], nullptr);
    ASSERT_NE(f.m_vVertexEditors[0][1], nullptr);
    EXPECT_EQ(f.m_vVertexEditors[0][1]->GetOffsets().at(5), ZizVec3(0, 0.5f, 0));
    ASSERT_EQ(f.m_vClicks.size(), 2u);
    EXPECT_EQ(f.m_vClicks[0].m_fSecondPercent, 0.6f);
    EXPECT_EQ(f.m_vClicks[1].m_uiHitTriangle, 27u);
    EXPECT_TRUE(f.m_vClicks[1].m_bPlacedByHit);
    EXPECT_EQ(f.m_eTrimStyle, TRIM_SHRINK);
    EXPECT_EQ(f.m_fLengthScale, 0.8f);

    // Saving the loaded node gives the same section.
    EXPECT_EQ(SaveSection(n), strText);
}

TEST_F(CNodeXML, BareNodeWritesOnlyItsFlagsAndLoadingTheSectionRemovesRecords)
{
    const std::string strBare = SaveSection(Node());
    EXPECT_EQ(strBare.find("<Edits"), std::string::npos);
    EXPECT_EQ(strBare.find("<Indices"), std::string::npos);
    EXPECT_EQ(strBare.find("<HandDrawn"), std::string::npos);
    EXPECT_EQ(strBare.find("<FreeHand"), std::string::npos);
    EXPECT_EQ(strBare.find("m_fAbsoluteStartPercent"), std::string::npos);

    // A node with records that loads a bare section stops being hand-drawn and loses its
    // free-hand data.
    SEditsFixture cOther;
    Populate(*cOther.m_pNode);
    ASSERT_TRUE(LoadSection(*cOther.m_pNode, strBare));
    EXPECT_EQ(cOther.m_pNode->m_pHandDrawn, nullptr);
    EXPECT_EQ(cOther.m_pNode->m_pFreeHand, nullptr);
}

// A tool or batch run without an application host saves and loads node sections all the same.
TEST_F(CNodeXML, SectionsSaveAndLoadWithoutAHost)
{
    Populate(Node());
    SEditsFixture cOther;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizSysApp::m_pZizSysApp = nullptr;
    const std::string strText = SaveSection(Node());
    const bool bLoaded = LoadSection(*cOther.m_pNode, strText);
    ZizSysApp::m_pZizSysApp = pHost;
    ASSERT_TRUE(bLoaded);
    EXPECT_EQ(cOther.m_pNode->m_vNodeEdits.size(), Node().m_vNodeEdits.size());
    ASSERT_NE(cOther.m_pNode->m_pFreeHand, nullptr);
    EXPECT_EQ(cOther.m_pNode->m_pFreeHand->m_vBends.size(), Node().m_pFreeHand->m_vBends.size());
}

TEST_F(CNodeXML, FlatMinimumCurvesAreNotWrittenAndOnePointProfilesGetADefaultShape)
{
    Node().m_vNodeEdits = {Edit(0)};
    Node().m_vNodeEdits[0].m_pSpline = new ZizBezierSpline;
    Node().m_vNodeEdits[0].m_pSpline->SelectPreset(ZizBezierSpline::PRESET_MIN);
    Node().m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex = 0;
    const std::string strText = SaveSection(Node());
    EXPECT_EQ(strText.find("profile"), std::string::npos);

    const std::string strOnePoint =
        "<Extra><Edits><Edit offset=\"0\"><profile><ControlPoint><X>0.5</X><Y>0.5</Y></ControlPoint></profile>"
        "</Edit></Edits></Extra>";
    SEditsFixture cOther;
    ASSERT_TRUE(LoadSection(*cOther.m_pNode, strOnePoint));
    ASSERT_EQ(cOther.m_pNode->m_vNodeEdits.size(), 1u);
    ASSERT_NE(cOther.m_pNode->m_vNodeEdits[0].m_pSpline, nullptr);
    EXPECT_GE(cOther.m_pNode->m_vNodeEdits[0].m_pSpline->m_vControlPoints.size(), 2u);
}

namespace
{

// The "Clicks" element of a section holding the records as they lie in memory.
template <typename T> std::string ClicksSection(const std::vector<T>& vRecords)
{
    std::string strBase64;
    ZizXMLInterface::Base64Encode(reinterpret_cast<const char*>(vRecords.data()),
                                  static_cast<unsigned int>(vRecords.size() * sizeof(T)), strBase64);
    return "<Extra><FreeHand><Clicks><NumClicks>" + std::to_string(vRecords.size()) + "</NumClicks><Spots>" +
           strBase64 + "</Spots></Clicks></FreeHand></Extra>";
}

// The older 12-byte click form: the two percents and the id.
struct SOldClick
{
    float m_fFirst, m_fSecond;
    int32_t m_nId;
};

} // namespace

TEST_F(CNodeXML, TheClickFormIsToldByTheLengthOfItsData)
{
    // Click-place ids start at 0, so neither form can be told by its first id.
    for (int nFirstId : {0, 10})
    {
        SCOPED_TRACE(nFirstId);
        const std::vector<SOldClick> vOld = {
            {0.1f, 0.2f, nFirstId}, {0.3f, 0.4f, nFirstId + 1}, {0.5f, 0.6f, nFirstId + 2}};
        SEditsFixture cOld;
        ASSERT_TRUE(LoadSection(*cOld.m_pNode, ClicksSection(vOld)));
        ASSERT_NE(cOld.m_pNode->m_pFreeHand, nullptr);
        const std::vector<SFreeHand::SClick>& v = cOld.m_pNode->m_pFreeHand->m_vClicks;
        ASSERT_EQ(v.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(v[i].m_fFirstPercent, vOld[i].m_fFirst);
            EXPECT_EQ(v[i].m_fSecondPercent, vOld[i].m_fSecond);
            EXPECT_EQ(v[i].m_nClickPlaceId, vOld[i].m_nId);
            EXPECT_EQ(v[i].m_uiHitTriangle, 0u);
            EXPECT_EQ(v[i].m_fHitU, 0.3f);
            EXPECT_EQ(v[i].m_fHitV, 0.3f);
            EXPECT_FALSE(v[i].m_bPlacedByHit);
        }

        // The current form, saved by a node and read back by another.
        SFreeHand::SClick sHit;
        sHit.m_nClickPlaceId = nFirstId;
        sHit.m_uiHitTriangle = 27;
        sHit.m_fHitU = 0.1f;
        sHit.m_fHitV = 0.2f;
        sHit.m_bPlacedByHit = true;
        SFreeHand::SClick sPercent;
        sPercent.m_fFirstPercent = 0.25f;
        sPercent.m_fSecondPercent = 0.75f;
        sPercent.m_nClickPlaceId = nFirstId + 1;
        SEditsFixture cNew;
        cNew.m_pNode->m_pFreeHand = new SFreeHand;
        cNew.m_pNode->m_pFreeHand->m_vClicks = {sHit, sPercent};
        SEditsFixture cRead;
        ASSERT_TRUE(LoadSection(*cRead.m_pNode, SaveSection(*cNew.m_pNode)));
        const std::vector<SFreeHand::SClick>& w = cRead.m_pNode->m_pFreeHand->m_vClicks;
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].m_nClickPlaceId, nFirstId);
        EXPECT_EQ(w[0].m_uiHitTriangle, 27u);
        EXPECT_EQ(w[0].m_fHitU, 0.1f);
        EXPECT_EQ(w[0].m_fHitV, 0.2f);
        EXPECT_TRUE(w[0].m_bPlacedByHit);
        EXPECT_EQ(w[1].m_fFirstPercent, 0.25f);
        EXPECT_EQ(w[1].m_fSecondPercent, 0.75f);
        EXPECT_EQ(w[1].m_nClickPlaceId, nFirstId + 1);
        EXPECT_FALSE(w[1].m_bPlacedByHit);
        EXPECT_EQ(Host().TakeConsole(), "");
    }
}

TEST_F(CNodeXML, ClickDataOfNeitherLengthIsDamage)
{
    // Two 12-byte records and a stray byte: neither three old records nor three current ones.
    std::vector<char> vBytes(25, 0);
    const int32_t nId = 4;
    std::memcpy(vBytes.data() + 8, &nId, 4);
    std::string strText = ClicksSection(vBytes);
    strText.replace(strText.find("<NumClicks>25<"), 14, "<NumClicks>2<");
    ASSERT_TRUE(LoadSection(Node(), strText));
    EXPECT_NE(Host().TakeConsole().find("Spots has a count"), std::string::npos);
    ASSERT_NE(Node().m_pFreeHand, nullptr);
    EXPECT_TRUE(Node().m_pFreeHand->m_vClicks.empty());
}

TEST_F(CNodeXML, AnEditIndexSharedByOwnersOfDifferentKindsStaysWithOneOfThem)
{
    // A damaged section: edit 0 is claimed by a record, a common value and a force; edit 1 by a
    // force and a common value; edit 2 by two common values.
    const std::string strText = "<Extra><Edits><Edit offset=\"1056964608\"/><Edit offset=\"7\" override=\"1\"/>"
                                "<Edit offset=\"1065353216\"/></Edits><Indices>"
                                "<position index=\"0\"/><x index=\"1\"/><z index=\"2\"/><y index=\"2\"/>"
                                "<derived which_name=\"Shape:Length\" index=\"0\"/>"
                                "<force which=\"0\" index=\"0\"/><force which=\"1\" index=\"1\"/>"
                                "</Indices></Extra>";
    ASSERT_TRUE(LoadSection(Node(), strText));
    CEditsNode& n = Node();
    ASSERT_EQ(n.m_vNodeEdits.size(), 3u);
    // Records keep a shared edit first, then forces, then common values in slot order.
    EXPECT_EQ(n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex, 0);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_POSITION], -1);
    EXPECT_EQ(n.m_vForceProperties[0].m_nEditIndex, -1);
    EXPECT_EQ(n.m_vForceProperties[1].m_nEditIndex, 1);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_X], -1);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_Y], 2);
    EXPECT_EQ(n.m_anCommonEditIndex[CNode::COMMON_Z], -1);
    const std::string strConsole = Host().TakeConsole();
    for (const char* pszDropped : {"'0' found on mulitple properties.  Edit removed for 'force 0'",
                                   "'0' found on mulitple properties.  Edit removed for 'position'",
                                   "'1' found on mulitple properties.  Edit removed for 'x'",
                                   "'2' found on mulitple properties.  Edit removed for 'z'"})
        EXPECT_NE(strConsole.find(pszDropped), std::string::npos) << pszDropped << "\n" << strConsole;
}

namespace
{

// An undo record of one node: the section and the raw blocks the record owns, handed out and
// looked up by index as the document's records do.
struct SUndoRecord
{
    std::string m_strSection;
    std::vector<std::vector<char>> m_vChunks;
};

class CNodeXMLUndo : public CNodeXML
{
protected:
    void SetUp() override
    {
        CNodeXML::SetUp();
        Host().m_pActiveDisplaySystem = &m_cView;
    }
    void Record(SUndoRecord& sRecord)
    {
        Host().m_fnSaveRamChunkForUndo = [&sRecord](const char* pData, unsigned int uiSize)
        {
            sRecord.m_vChunks.emplace_back(pData, pData + uiSize);
            return static_cast<int>(sRecord.m_vChunks.size() - 1);
        };
        Host().m_bPreparingForUndoRedo = true;
        sRecord.m_strSection = SaveSection(Node());
        Host().m_bPreparingForUndoRedo = false;
        Host().m_fnSaveRamChunkForUndo = nullptr;
    }
    static void ApplyChunksOf(const SUndoRecord& sRecord)
    {
        Host().m_fnFindRamChunkForUndo = [&sRecord](int nIndex, unsigned int uiSize) -> const char*
        {
            if (nIndex < 0 || static_cast<size_t>(nIndex) >= sRecord.m_vChunks.size() ||
                sRecord.m_vChunks[nIndex].size() != uiSize)
                return nullptr;
            return sRecord.m_vChunks[nIndex].data();
        };
    }
    void Apply(const SUndoRecord& sRecord, const SUndoRecord* pChunksOf = nullptr)
    {
        ApplyChunksOf(pChunksOf ? *pChunksOf : sRecord);
        Host().m_bInUndoRedo = true;
        LoadSection(Node(), sRecord.m_strSection);
        Host().m_bInUndoRedo = false;
        Host().m_fnFindRamChunkForUndo = nullptr;
    }
    CPaintTestView m_cView;
};

} // namespace

TEST_F(CNodeXMLUndo, RecordsHoldOnlyTheStrokeMapsAsReferencesAndRestoreThem)
{
    Populate(Node());
    SFreeHand& f = *Node().m_pFreeHand;
    f.m_sPaintRedPaint.Fill(0.25f);
    f.m_sPaintRedPaint.m_bWasClear = false;
    m_cView.m_cManipulator.SetPaintOp(PAINT_OP_SET);
    m_cView.m_cManipulator.BeginPaint(PAINT_TARGET_VERTEX_COLORS);

    SUndoRecord sRecord;
    Record(sRecord);
    const std::string& s = sRecord.m_strSection;
    // The set-colour stroke: alpha and the three set-colour maps that exist, by reference only.
    EXPECT_EQ(s.find("PaintDisplacement"), std::string::npos);
    EXPECT_NE(s.find("<PaintAlpha>"), std::string::npos);
    EXPECT_NE(s.find("<PaintRedPaint>"), std::string::npos);
    EXPECT_EQ(s.find("m_pData"), std::string::npos);
    EXPECT_EQ(sRecord.m_vChunks.size(), 2u);

    // The stroke changes the maps; applying the record brings them back and leaves the
    // displacement map, which the record does not hold, alone.
    f.m_sPaintAlpha.m_pData[10] = 0.9f;
    f.m_sPaintRedPaint.m_pData[10] = 0.9f;
    f.m_sPaintDisplacement.m_pData[0] = 0.1f;
    Apply(sRecord);
    ASSERT_NE(Node().m_pFreeHand, nullptr);
    EXPECT_EQ(Node().m_pFreeHand->m_sPaintAlpha.m_pData[10], 0.5f);
    EXPECT_EQ(Node().m_pFreeHand->m_sPaintRedPaint.m_pData[10], 0.25f);
    EXPECT_EQ(Node().m_pFreeHand->m_sPaintDisplacement.m_pData[0], 0.1f);
    EXPECT_EQ(Host().TakeConsole(), "");
}

TEST_F(CNodeXMLUndo, TheUndoFormNeverReachesAFileAndIsIgnoredWhenReadFromOne)
{
    Populate(Node());
    m_cView.m_cManipulator.BeginPaint(PAINT_TARGET_DISPLACEMENT);
    // Preparing an undo record that keeps no blocks keeps the full texels: nothing is lost.
    Host().m_bPreparingForUndoRedo = true;
    const std::string strNoTable = SaveSection(Node());
    Host().m_bPreparingForUndoRedo = false;
    EXPECT_EQ(strNoTable.find("RamChunk"), std::string::npos);
    EXPECT_NE(strNoTable.find("m_pData"), std::string::npos);

    // A record's reference loaded as a model file is never followed.
    SUndoRecord sRecord;
    Record(sRecord);
    ASSERT_NE(sRecord.m_strSection.find("RamChunk"), std::string::npos);
    SEditsFixture cOther;
    ASSERT_TRUE(LoadSection(*cOther.m_pNode, sRecord.m_strSection));
    EXPECT_NE(Host().TakeConsole().find("refers to undo memory"), std::string::npos);
    ASSERT_NE(cOther.m_pNode->m_pFreeHand, nullptr);
    EXPECT_EQ(cOther.m_pNode->m_pFreeHand->m_sPaintDisplacement.m_pData[123 * 1024 + 456], 0.0f);

    // Nor is it followed during an undo that applies another record, which holds no block at that
    // index, or a block of another size there.
    Node().m_pFreeHand->m_sPaintDisplacement.m_pData[123 * 1024 + 456] = 0.0f;
    SUndoRecord sOther;
    Apply(sRecord, &sOther);
    EXPECT_EQ(Node().m_pFreeHand->m_sPaintDisplacement.m_pData[123 * 1024 + 456], 0.0f);
    sOther.m_vChunks.assign(sRecord.m_vChunks.size(), std::vector<char>(16, 1));
    Apply(sRecord, &sOther);
    EXPECT_EQ(Node().m_pFreeHand->m_sPaintDisplacement.m_pData[123 * 1024 + 456], 0.0f);
    // A reference whose written size lies about the map is refused before any block is looked up.
    std::string strLying = sRecord.m_strSection;
    const size_t uiSize = strLying.find("<Size>");
    ASSERT_NE(uiSize, std::string::npos);
    strLying.replace(uiSize, strLying.find("</Size>") - uiSize, "<Size>16");
    SUndoRecord sLying;
    sLying.m_strSection = strLying;
    sLying.m_vChunks = sRecord.m_vChunks;
    Apply(sLying);
    EXPECT_EQ(Node().m_pFreeHand->m_sPaintDisplacement.m_pData[123 * 1024 + 456], 0.0f);
    Apply(sRecord);
    EXPECT_NE(Node().m_pFreeHand->m_sPaintDisplacement.m_pData[123 * 1024 + 456], 0.0f);
}

TEST_F(CNodeXMLUndo, UndoKeepsTheDeletedFlagAndDoesNotPileUpBends)
{
    Populate(Node());
    SUndoRecord sRecord;
    Record(sRecord);
    Node().m_uiFlags.m_bDeleted = false;
    Node().m_vNodeEdits.push_back(Edit(9));
    Apply(sRecord);
    Apply(sRecord);
    EXPECT_TRUE(Node().m_uiFlags.m_bDeleted);
    EXPECT_EQ(Node().m_vNodeEdits.size(), 5u);
    EXPECT_EQ(Node().m_pFreeHand->m_vBends.size(), 2u);
    EXPECT_EQ(Node().m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex, 2);
}

TEST_F(CNodeXMLUndo, MapsThatWereClearBeforeTheStrokeAreClearedAgain)
{
    Populate(Node());
    SFreeHand& f = *Node().m_pFreeHand;
    // A red offset stroke on a node whose colour maps did not exist yet.
    m_cView.m_cManipulator.SetPaintOp(PAINT_OP_ADD);
    m_cView.m_cManipulator.BeginPaint(PAINT_TARGET_VERTEX_COLORS);
    f.m_sPaintRed.Allocate(1024, true);
    ASSERT_TRUE(f.m_sPaintRed.m_bWasClear);
    SUndoRecord sRecord;
    Record(sRecord);
    f.m_sPaintRed.m_pData[3] = 1.0f;
    Apply(sRecord);
    EXPECT_TRUE(Node().m_pFreeHand->m_sPaintRed.IsEmpty());
    // Maps outside the record keep their texels during undo.
    EXPECT_TRUE(Node().m_pFreeHand->m_sPaintDisplacement.HasTexels());
}

// A drawn curve whose control-point count is not a whole chain of cubic segments (3k + 1) is cut
// back to its last whole segment, or dropped when none remains, with a message; so nothing that
// walks the chain in segments of three can read past its end.
TEST_F(CNodeXML, ControlPolygonsThatAreNoWholeChainAreCutBackWithAMessage)
{
    struct SCase
    {
        size_t m_uiStored;
        size_t m_uiKept;
    };
    for (const SCase& c : {SCase{6, 4}, SCase{9, 7}, SCase{3, 0}, SCase{2, 0}})
    {
        SEditsFixture cSource;
        Populate(*cSource.m_pNode);
        CNode::SHandDrawnData& h = *cSource.m_pNode->m_pHandDrawn;
        h.m_cControlSpline.m_vPoints.resize(c.m_uiStored, ZizVec3(0, 0, 1));
        h.m_vControlPointOffsets.resize(c.m_uiStored);
        h.m_vControlPointStyles.resize(c.m_uiStored, CPointSpline::POINT_STYLE_SMOOTH);
        const std::string strText = SaveSection(*cSource.m_pNode);
        SEditsFixture cOther;
        Host().TakeConsole();
        ASSERT_TRUE(LoadSection(*cOther.m_pNode, strText));
        const std::string strConsole = Host().TakeConsole();
        EXPECT_NE(strConsole.find("not a whole chain of curve segments"), std::string::npos)
            << c.m_uiStored << ": " << strConsole;
        const CNode::SHandDrawnData& hLoaded = *cOther.m_pNode->m_pHandDrawn;
        EXPECT_EQ(hLoaded.m_cControlSpline.m_vPoints.size(), c.m_uiKept) << c.m_uiStored;
        EXPECT_EQ(hLoaded.m_vControlPointOffsets.size(), c.m_uiKept) << c.m_uiStored;
        EXPECT_EQ(hLoaded.m_vControlPointStyles.size(), c.m_uiKept) << c.m_uiStored;
        EXPECT_EQ(hLoaded.m_vHandDrawnPoints.size(), 4u);
    }
}

// Damaged sections load without crashing: counts, indices and data that do not fit are repaired
// or refused with a message, and the rest of the section still loads.
TEST_F(CNodeXML, DamagedSectionsAreRepairedOrRefusedWithMessages)
{
    Populate(Node());
    AddVertexEdits();
    const std::string strGood = SaveSection(Node());
    // Each case changes the first occurrence of a piece of the saved text: it replaces it, or
    // keeps a few characters of the element text that follows it and cuts (or spoils) the rest.
    enum EChange
    {
        REPLACE,
        TRUNCATE,
        SPOIL
    };
    struct SCorruption
    {
        const char* m_pszWhat;
        EChange m_eChange;
        const char* m_pszFind;
        const char* m_pszReplace; // REPLACE only
        const char* m_pszMessage; // expected in the console, or "" for a silent repair
    };
    const SCorruption aCases[] = {
        {"huge point count", REPLACE, "<NumHandDrawnPoints>4<", "<NumHandDrawnPoints>2000000000<",
         "HandDrawnPoints has a count"},
        {"negative point count", REPLACE, "<NumHandDrawnPoints>4<", "<NumHandDrawnPoints>-4<",
         "HandDrawnPoints has a count"},
        {"truncated points", TRUNCATE, "<HandDrawnPoints>", "", "HandDrawnPoints has a count"},
        {"edit index past the edits", REPLACE, "which_name=\"Shape:Length\" index=\"0\"",
         "which_name=\"Shape:Length\" index=\"7\"",
         "[INTERNAL ERROR - 'Twig'] Node edit index out of range for property Shape:Length.  Edit removed."},
        {"edit index on two properties", REPLACE, "which_name=\"Shape:Profile\" index=\"2\"",
         "which_name=\"Shape:Profile\" index=\"0\"",
         "[INTERNAL ERROR - 'Twig'] Node edit index '0' found on mulitple properties.  Edit removed for "
         "'Shape:Profile'."},
        {"common index past the edits", REPLACE, "<x index=\"4\"", "<x index=\"99\"",
         "[INTERNAL ERROR - 'Twig'] Node edit index out of range for 'x'.  Edit removed."},
        {"force index past the edits", REPLACE, "<force which=\"1\" index=\"3\"", "<force which=\"1\" index=\"30\"",
         "[INTERNAL ERROR - 'Twig'] Node edit index out of range for force 1.  Edit removed."},
        {"force that does not exist", REPLACE, "<force which=\"1\"", "<force which=\"9\"", ""},
        {"unknown property", REPLACE, "which_name=\"Shape:Length\"", "which_name=\"Shape:Gone\"", ""},
        {"paint map of another size", REPLACE, "<m_nWidth>1024<", "<m_nWidth>5000<", "not a paint map size"},
        {"truncated texels", TRUNCATE, "<m_pData>", "", "damaged or truncated"},
        {"texels that are not Base64", SPOIL, "<m_pData>", "", "damaged or truncated"},
        {"huge click count", REPLACE, "<NumClicks>2<", "<NumClicks>100000000<", "Spots has a count"},
        {"negative click count", REPLACE, "<NumClicks>2<", "<NumClicks>-2<", ""},
        {"impossible editor grid", REPLACE, "<NumSkins>1<", "<NumSkins>100000<", "vertex edits"},
        {"editor outside the grid", REPLACE, "<Skin>0</Skin>", "<Skin>3</Skin>", ""},
        {"huge vertex edit count", REPLACE, "<NumVertexOffsets>1<", "<NumVertexOffsets>2000000000<",
         "not a valid count"},
        {"trim style that does not exist", REPLACE, "<trim_style>2<", "<trim_style>42<", "trim style 42"},
        {"control point style that does not exist", REPLACE, "<ControlPointStyles>AAAAAA", "<ControlPointStyles>/////w",
         ""},
    };
    for (const SCorruption& c : aCases)
    {
        std::string strBad = strGood;
        const size_t uiAt = strBad.find(c.m_pszFind);
        ASSERT_NE(uiAt, std::string::npos) << c.m_pszWhat;
        if (c.m_eChange == REPLACE)
            strBad.replace(uiAt, std::strlen(c.m_pszFind), c.m_pszReplace);
        else
        {
            const size_t uiText = uiAt + std::strlen(c.m_pszFind) + 16, uiEnd = strBad.find('<', uiText);
            strBad.replace(uiText, uiEnd - uiText,
                           c.m_eChange == SPOIL ? "%%%%" + strBad.substr(uiText + 4, uiEnd - uiText - 4) : "");
        }
        ASSERT_NE(strBad, strGood) << c.m_pszWhat;
        SEditsFixture cOther;
        cOther.m_cModel.m_nNumLods = 2;
        Host().TakeConsole();
        EXPECT_TRUE(LoadSection(*cOther.m_pNode, strBad)) << c.m_pszWhat;
        const std::string strConsole = Host().TakeConsole();
        if (*c.m_pszMessage)
            EXPECT_NE(strConsole.find(c.m_pszMessage), std::string::npos) << c.m_pszWhat << ": " << strConsole;
        else
            EXPECT_EQ(strConsole, "") << c.m_pszWhat;
        CEditsNode& n = *cOther.m_pNode;
        // Whatever was repaired, every index names an edit and the rest of the section loaded.
        for (int i = 0; i < CEditsNode::NUM_RECORDS; ++i)
            EXPECT_LT(n.m_aOffsets[i].m_nEditIndex, int(n.m_vNodeEdits.size())) << c.m_pszWhat;
        for (int16_t nSlot : n.m_anCommonEditIndex)
            EXPECT_LT(nSlot, int(n.m_vNodeEdits.size())) << c.m_pszWhat;
        for (const CNode::SForceOffsetProperty& sForce : n.m_vForceProperties)
            EXPECT_LT(sForce.m_nEditIndex, int(n.m_vNodeEdits.size())) << c.m_pszWhat;
        ASSERT_NE(n.m_pFreeHand, nullptr) << c.m_pszWhat;
        EXPECT_EQ(n.m_pFreeHand->m_vBends.size(), 2u) << c.m_pszWhat;
        EXPECT_GE(n.m_pFreeHand->m_eTrimStyle, TRIM_CUT);
        EXPECT_LE(n.m_pFreeHand->m_eTrimStyle, TRIM_UNTRIM);
        for (CPointSpline::EPointStyle e : n.m_pHandDrawn->m_vControlPointStyles)
            EXPECT_TRUE(e >= CPointSpline::POINT_STYLE_CORNER && e <= CPointSpline::POINT_STYLE_SMOOTH);
    }
    // Text that is not XML at all is refused by the document, before any node sees it.
    SEditsFixture cOther;
    EXPECT_FALSE(LoadSection(*cOther.m_pNode, strGood.substr(0, strGood.size() / 2)));
}
