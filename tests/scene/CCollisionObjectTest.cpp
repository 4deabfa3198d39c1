#include "scene/CCollisionObject.h"

#include "model/tree/CTreeModel.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

class CCollisionObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    struct SInfo
    {
        ZizVec3 vecCentre;
        float fRadius = 0.0f;
        bool bCapsule = false;
        ZizVec3 vecEnd{-7.0f, -7.0f, -7.0f};
        std::string strUserData;
    };
    static SInfo Info(CCollisionObject& cObject)
    {
        SInfo s;
        cObject.GetInfo(s.vecCentre, s.fRadius, s.bCapsule, s.vecEnd, s.strUserData);
        return s;
    }
    static double Value(CCollisionObject& cObject, const char* szName)
    {
        return cObject.GetProperty(szName)->GetAsDouble();
    }
    static void ExpectNear(const ZizVec3& a, const ZizVec3& b, const char* szWhat)
    {
        EXPECT_LT((a - b).Length(), 1e-4f) << szWhat << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                           << ", " << b.y << ", " << b.z << ")";
    }

    CTreeModel m_cModel;
};

} // namespace

TEST_F(CCollisionObjectTest, ANewObjectIsASphereOfRadiusFiveAtTheOriginWithAHiddenHeight)
{
    CCollisionObject cObject(&m_cModel);
    EXPECT_EQ("Collision", cObject.GetType());
    const ZIZ_GUID cId = cObject.GetClassID();
    EXPECT_EQ(0x46fd4ed5u, cId.m_auiWords[0]);
    EXPECT_EQ(0x66d4be96u, cId.m_auiWords[3]);
    std::vector<ZizProperty*> vProperties;
    cObject.GetProperties(vProperties, false);
    std::vector<std::string> vNames;
    for (ZizProperty* p : vProperties)
        vNames.push_back(p->GetName());
    ASSERT_GE(vNames.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{"Collision object:Type", "Collision object:Radius", "Collision object:Height",
                                        "Collision object:User data"}),
              std::vector<std::string>(vNames.begin(), vNames.begin() + 4));
    EXPECT_NE(vNames.end(), std::find(vNames.begin(), vNames.end(), "Transform:Rotation:Angle"));
    EXPECT_EQ(vNames.end(), std::find_if(vNames.begin(), vNames.end(),
                                         [](const std::string& s) { return s.find("Scale") != std::string::npos; }));
    cObject.InvokeCalculate();
    EXPECT_FALSE(cObject.IsCapsule());
    EXPECT_EQ(10.0, Value(cObject, "Collision object:Height"));
    EXPECT_FALSE(cObject.m_pHeight->IsGuiEditable());
    const SInfo s = Info(cObject);
    EXPECT_EQ(5.0f, s.fRadius);
    ExpectNear(s.vecCentre, ZizVec3(0, 0, 0), "centre");
    ExpectNear(s.vecEnd, ZizVec3(-7, -7, -7), "a sphere leaves the end alone");
}

TEST_F(CCollisionObjectTest, TheExtentsFollowTheShape)
{
    CCollisionObject cObject(&m_cModel);
    struct SCase
    {
        int nType;
        double dRadius;
        double dHeight;
        ZizVec3 vecMin, vecMax;
        bool bHeightEditable;
    };
    const SCase aCases[] = {{0, 5, 10, {-5, -5, -5}, {5, 5, 5}, false},
                            {1, 5, 10, {-5, -5, -5}, {5, 5, 15}, true},
                            {1, 2, 3, {-2, -2, -2}, {2, 2, 5}, true},
                            {0, 2, 3, {-2, -2, -2}, {2, 2, 2}, false},
                            // A negative radius is kept, and the capsule's box still runs low to high.
                            {1, -1, 0.5, {1, 1, -0.5}, {-1, -1, 1}, true}};
    for (const SCase& c : aCases)
    {
        cObject.m_pType->SetAsInt(c.nType);
        cObject.m_pRadius->SetAsDouble(c.dRadius);
        cObject.m_pHeight->SetAsDouble(c.dHeight);
        cObject.InvokeCalculate();
        SCOPED_TRACE(c.nType * 100 + c.dRadius);
        ExpectNear(cObject.GetExtents().m_vecMin, c.vecMin, "min");
        ExpectNear(cObject.GetExtents().m_vecMax, c.vecMax, "max");
        EXPECT_EQ(c.bHeightEditable, cObject.m_pHeight->IsGuiEditable());
    }
}

TEST_F(CCollisionObjectTest, SetInfoPlacesCapsulesAlongTheirAxisAndGetInfoGivesThemBack)
{
    CCollisionObject cObject(&m_cModel);
    struct SCase
    {
        ZizVec3 vecCentre, vecEnd;
        float fHeight;
    };
    const SCase aCases[] = {{{1, 2, 3}, {1, 5, 7}, 5.0f},
                            {{0, 0, 0}, {0, 0, 2}, 2.0f},
                            {{0, 0, 0}, {0, 0, -2}, 2.0f},
                            {{-1, 0, 0}, {3, 0, 0}, 4.0f}, // along X
                            {{0, 1, 0}, {0, -5, 0}, 6.0f}};
    for (const SCase& c : aCases)
    {
        cObject.SetInfo(c.vecCentre, 0.5f, true, c.vecEnd);
        SCOPED_TRACE(c.fHeight);
        EXPECT_TRUE(cObject.IsCapsule());
        EXPECT_NEAR(c.fHeight, Value(cObject, "Collision object:Height"), 1e-5);
        const SInfo s = Info(cObject);
        EXPECT_TRUE(s.bCapsule);
        EXPECT_EQ(0.5f, s.fRadius);
        ExpectNear(s.vecCentre, c.vecCentre, "centre");
        ExpectNear(s.vecEnd, c.vecEnd, "end");
        ZizMatrix4 m;
        cObject.GetTransform(m);
        EXPECT_NEAR(1.0f, m.GetAxis(0).Cross(m.GetAxis(1)).Dot(m.GetAxis(2)), 1e-4f) << "a right-handed rotation";
    }
    // A capsule of no length gets the shortest height.
    cObject.SetInfo(ZizVec3(1, 1, 1), 1.0f, true, ZizVec3(1, 1, 1));
    EXPECT_NEAR(0.1, Value(cObject, "Collision object:Height"), 1e-6);
}

TEST_F(CCollisionObjectTest, SetInfoForASphereDropsTheRotationAndMovesItToTheCentre)
{
    CCollisionObject cObject(&m_cModel);
    cObject.SetRotation(ZizVec4(1, 0, 0, 60));
    cObject.GetProperty("Collision object:User data")->SetAsString("tag=7");
    cObject.SetInfo(ZizVec3(4, 5, 6), 2.5f, false, ZizVec3(100, 0, 0));
    EXPECT_EQ(0.0f, cObject.GetRotation().w);
    const SInfo s = Info(cObject);
    EXPECT_FALSE(s.bCapsule);
    EXPECT_EQ(2.5f, s.fRadius);
    EXPECT_EQ("tag=7", s.strUserData);
    ExpectNear(s.vecCentre, ZizVec3(4, 5, 6), "centre");
}

TEST_F(CCollisionObjectTest, GlobalScaleScalesSizesAndPlaceButKeepsTheHeightsFloor)
{
    CCollisionObject cObject(&m_cModel);
    cObject.SetInfo(ZizVec3(1, 2, 3), 1.5f, true, ZizVec3(1, 2, 7));
    cObject.GlobalScale(2.0f);
    EXPECT_EQ(3.0, Value(cObject, "Collision object:Radius"));
    EXPECT_NEAR(8.0, Value(cObject, "Collision object:Height"), 1e-5);
    ExpectNear(cObject.GetTranslation(), ZizVec3(2, 4, 6), "translation");
    const SInfo s = Info(cObject);
    ExpectNear(s.vecEnd, ZizVec3(2, 4, 14), "the capsule turns the same way");
    cObject.GlobalScale(0.001f);
    EXPECT_NEAR(0.1, Value(cObject, "Collision object:Height"), 1e-6);
    EXPECT_NEAR(0.003, Value(cObject, "Collision object:Radius"), 1e-6);
}

TEST_F(CCollisionObjectTest, ObjectsComeBackFromTheModelFileWithTheirShapeAndSummary)
{
    QTemporaryDir cFiles;
    const std::string strPath = cFiles.filePath("collision.vlm").toStdString();
    ZIZ_GUID cCapsuleGuid;
    {
        TestTreeDocument cDocument;
        CCollisionObject* pSphere = CObjectManager::NewCollisionObject(&cDocument.m_cModel);
        pSphere->SetName("Ball");
        pSphere->SetInfo(ZizVec3(1, 2, 3), 4.0f, false, ZizVec3());
        pSphere->GetProperty("Collision object:User data")->SetAsString("ground");
        CCollisionObject* pCapsule = CObjectManager::NewCollisionObject(&cDocument.m_cModel);
        pCapsule->SetName("Trunk");
        pCapsule->SetInfo(ZizVec3(0, 0, 1), 0.5f, true, ZizVec3(0, 3, 5));
        pCapsule->Hide(true);
        cCapsuleGuid = pCapsule->GetGuid();
        ASSERT_TRUE(cDocument.SaveFile(strPath, nullptr));
    }
    {
        TestTreeDocument cDocument;
        ASSERT_TRUE(cDocument.LoadFile(strPath, false));
        const std::vector<CCollisionObject*>& v = cDocument.m_cModel.m_vCollisionObjects;
        ASSERT_EQ(2u, v.size());
        EXPECT_EQ("Ball", v[0]->GetName());
        EXPECT_EQ("Trunk", v[1]->GetName());
        EXPECT_TRUE(v[1]->IsHiddenRaw());
        EXPECT_FALSE(v[0]->IsHiddenRaw());
        EXPECT_TRUE(v[1]->GetGuid() == cCapsuleGuid);
        const SInfo s0 = Info(*v[0]);
        EXPECT_FALSE(s0.bCapsule);
        EXPECT_EQ(4.0f, s0.fRadius);
        EXPECT_EQ("ground", s0.strUserData);
        ExpectNear(s0.vecCentre, ZizVec3(1, 2, 3), "sphere centre");
        const SInfo s1 = Info(*v[1]);
        EXPECT_TRUE(s1.bCapsule);
        ExpectNear(s1.vecCentre, ZizVec3(0, 0, 1), "capsule start");
        ExpectNear(s1.vecEnd, ZizVec3(0, 3, 5), "capsule end");
    }
    // The file's summary, read with Python's own gzip and XML readers.
    QProcess cPython;
    cPython.start("python3", {"-c",
                              "import sys, gzip, xml.etree.ElementTree as E\n"
                              "root = E.fromstring(gzip.open(sys.argv[1]).read())\n"
                              "core = root.find('.//CoreCollisionObjects')\n"
                              "for e in core:\n"
                              "    p = e.find('Position').attrib\n"
                              "    q = e.find('Position2')\n"
                              "    u = e.find('UserData')\n"
                              "    print(e.tag, p['X'], p['Y'], p['Z'], e.find('Radius').text,\n"
                              "          '-' if q is None else q.attrib['Y'] + ',' + q.attrib['Z'],\n"
                              "          '-' if u is None else u.text)\n"
                              "print(len(root.findall('.//CollisionObjects/CollisionObject')))\n",
                              QString::fromStdString(strPath)});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    ASSERT_EQ(0, cPython.exitCode()) << cPython.readAllStandardError().toStdString();
    const QString strOut = QString::fromUtf8(cPython.readAllStandardOutput());
    const QStringList vLines = strOut.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(3, vLines.size()) << strOut.toStdString();
    const QStringList vSphere = vLines[0].split(' ');
    EXPECT_EQ("Sphere", vSphere[0]);
    EXPECT_EQ(1.0, vSphere[1].toDouble());
    EXPECT_EQ(3.0, vSphere[3].toDouble());
    EXPECT_EQ(4.0, vSphere[4].toDouble());
    EXPECT_EQ("-", vSphere[5]);
    EXPECT_EQ("ground", vSphere[6]);
    const QStringList vCapsule = vLines[1].split(' ');
    EXPECT_EQ("Capsule", vCapsule[0]);
    const QStringList vEnd = vCapsule[5].split(',');
    EXPECT_NEAR(3.0, vEnd[0].toDouble(), 1e-4);
    EXPECT_NEAR(5.0, vEnd[1].toDouble(), 1e-4);
    EXPECT_EQ("-", vCapsule[6]);
    EXPECT_EQ("2", vLines[2]);
}
