#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/GraphBench.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include "tests/scene/forces/ForceMeshes.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The names every list holds for the unique-name table; the empty name is an object with none.
const std::vector<std::string> c_vTakenNames = {
    "Branch",   "Branch 2", "Leaf ", "Leaf  2", "Twig 99999999999", "Cap 2147483647", "Leaf 9",
    "Leaf 007", "Leaf 8",   "",      "7",       "Knot -2"};

// A model whose five named lists each hold objects with the taken names. The model owns the
// generators and forces; the other kinds live here.
struct SSceneBench : SGraphBench
{
    SSceneBench()
    {
        for (const std::string& strName : c_vTakenNames)
        {
            AddGenerator(strName);
            auto* pForce = new CForceObject(&m_cModel);
            pForce->SetName(strName);
            m_cModel.m_vForces.push_back(pForce);
            m_vProjectors.push_back(std::make_unique<CProjector>(&m_cModel));
            m_vProjectors.back()->m_strName = strName;
            m_cModel.m_vProjectors.push_back(m_vProjectors.back().get());
            m_vCaptures.push_back(std::make_unique<CGeoCapture>(&m_cModel));
            m_vCaptures.back()->m_strName = strName;
            m_cModel.m_vGeoCaptures.push_back(m_vCaptures.back().get());
            m_vCameras.push_back(std::make_unique<CSceneCamera>(&m_cModel));
            m_vCameras.back()->SetName(strName);
            m_cModel.m_vSceneCameras.push_back(m_vCameras.back().get());
        }
    }
    ~SSceneBench()
    {
        m_cModel.m_vProjectors.clear();
        m_cModel.m_vGeoCaptures.clear();
        m_cModel.m_vSceneCameras.clear();
    }

    std::vector<std::unique_ptr<CProjector>> m_vProjectors;
    std::vector<std::unique_ptr<CGeoCapture>> m_vCaptures;
    std::vector<std::unique_ptr<CSceneCamera>> m_vCameras;
};

// One list's unique-name operation: the candidate and the index of the excluded object (-1 none).
struct SNamedList
{
    const char* m_szLabel;
    std::function<std::string(SSceneBench&, const std::string&, int)> m_fnUnique;
    bool m_bExcludes;
};

template <class T> const T* At(const std::vector<T*>& v, int n)
{
    return n < 0 ? nullptr : v[static_cast<size_t>(n)];
}

const SNamedList c_aLists[] = {
    {"generators",
     [](SSceneBench& b, const std::string& s, int n)
     { return b.m_cModel.UniqueGeneratorName(s, At(b.m_cModel.m_vGenerators, n)); },
     true},
    {"forces",
     [](SSceneBench& b, const std::string& s, int n)
     { return b.m_cModel.UniqueForceName(s, At(b.m_cModel.m_vForces, n)); },
     true},
    {"projectors",
     [](SSceneBench& b, const std::string& s, int n)
     { return b.m_cModel.UniqueProjectorName(s, At(b.m_cModel.m_vProjectors, n)); },
     true},
    {"mesh helpers",
     [](SSceneBench& b, const std::string& s, int n)
     { return b.m_cModel.UniqueGeoCaptureName(s, At(b.m_cModel.m_vGeoCaptures, n)); },
     true},
    {"cameras", [](SSceneBench& b, const std::string& s, int) { return b.m_cModel.UniqueCameraName(s); }, false},
};

// A generator that keeps the force list handed to it.
class CForceListGenerator : public CGenerator
{
public:
    using CGenerator::CGenerator;
    void UpdateForces(const std::vector<CForceObject*>& vForces) override
    {
        m_vHandedForces = vForces;
        ++m_nHandOvers;
    }
    std::vector<CForceObject*> m_vHandedForces;
    int m_nHandOvers = 0;
};

} // namespace

TEST(CTreeModelSceneObjectsTest, EveryListGivesTheSameUniqueNames)
{
    struct SCase
    {
        const char* m_szCandidate;
        int m_nExclude;
        const char* m_szExpected;
        const char* m_szWhy;
    };
    const SCase aCases[] = {
        {"Branch", -1, "Branch 3", "counts past the taken 'Branch 2'"},
        {"Fresh", -1, "Fresh", "a free name comes back unchanged"},
        {"Leaf ", -1, "Leaf  3", "the empty last word takes ' 2', then counts up"},
        {"Twig 99999999999", -1, "Twig 99999999999 2", "a number past 32 bits is no number"},
        {"Cap 2147483647", -1, "Cap 2147483648", "the largest 32-bit number counts up without overflowing"},
        {"Leaf 9", -1, "Leaf 10", "the trailing number counts up"},
        {"Leaf 007", -1, "Leaf 10", "leading zeros read as the number, which then counts on"},
        {"7", -1, "8", "a name of one word that is a number"},
        {"Knot -2", -1, "Knot -1", "a negative number counts up too"},
        {"undefined", -1, "undefined 2", "a nameless object reads as 'undefined'"},
        {"Branch", 0, "Branch", "the excluded object does not count"},
        {"Leaf  2", 3, "Leaf  2", "excluding the only holder keeps the name"},
    };
    for (const SNamedList& sList : c_aLists)
    {
        SSceneBench bench;
        for (const SCase& c : aCases)
        {
            const std::string strGot = sList.m_fnUnique(bench, c.m_szCandidate, c.m_nExclude);
            if (c.m_nExclude >= 0 && !sList.m_bExcludes)
                EXPECT_NE(c.m_szCandidate, strGot) << sList.m_szLabel << ": a camera's own name is always replaced";
            else
                EXPECT_EQ(c.m_szExpected, strGot) << sList.m_szLabel << ": " << c.m_szCandidate << " - " << c.m_szWhy;
        }
    }
}

TEST(CTreeModelSceneObjectsTest, CollisionNamesAlwaysCarryTheFirstFreeNumber)
{
    struct SCase
    {
        std::vector<std::string> m_vPresent;
        const char* m_szBase;
        const char* m_szExpected;
    };
    const SCase aCases[] = {
        {{}, "Capsule", "Capsule 1"},
        {{"Sphere"}, "Sphere", "Sphere 1"},
        {{"Capsule 1", "Capsule 3"}, "Capsule", "Capsule 2"},
        {{"Capsule 1", "Sphere 2", "Capsule 2"}, "Capsule", "Capsule 3"},
        {{"capsule 1"}, "Capsule", "Capsule 1"},
    };
    for (const SCase& c : aCases)
    {
        SGraphBench bench;
        for (const std::string& strName : c.m_vPresent)
        {
            bench.m_cModel.m_vCollisionObjects.push_back(new CCollisionObject(&bench.m_cModel));
            bench.m_cModel.m_vCollisionObjects.back()->SetName(strName);
        }
        EXPECT_EQ(c.m_szExpected, bench.m_cModel.GetUniqueCollisionObjectName(c.m_szBase)) << c.m_szExpected;
    }
}

TEST(CTreeModelSceneObjectsTest, MainMeshHelpersRelinkTheirBuddiesByIdentity)
{
    SGraphBench bench;
    auto Id = [](std::uint32_t n)
    {
        ZIZ_GUID guid;
        guid.m_auiWords[0] = n;
        return guid;
    };
    // Each helper: its type, its identity and the identity of the buddy it names.
    struct SHelper
    {
        int m_eType;
        std::uint32_t m_uiId;
        std::uint32_t m_uiBuddy;
    };
    const SHelper aHelpers[] = {
        {1, 2, 0},  // 0: second helper, found by 1
        {0, 1, 2},  // 1: main, names 0
        {0, 3, 9},  // 2: main whose buddy is not listed
        {1, 10, 1}, // 3: a second helper naming 1 is not the one that links
        {0, 5, 6},  // 4: main, two helpers share identity 6; the first in list order wins
        {1, 6, 0},  // 5
        {1, 6, 0},  // 6
        {1, 7, 0},  // 7: already linked to 2 by hand, relinked to 8 all the same
        {0, 8, 7},  // 8
    };
    std::vector<std::unique_ptr<CGeoCapture>> vHelpers;
    for (const SHelper& s : aHelpers)
    {
        vHelpers.push_back(std::make_unique<CGeoCapture>(&bench.m_cModel));
        vHelpers.back()->m_eType = s.m_eType;
        vHelpers.back()->m_guidID = Id(s.m_uiId);
        vHelpers.back()->m_guidBuddyID = Id(s.m_uiBuddy);
        bench.m_cModel.m_vGeoCaptures.push_back(vHelpers.back().get());
    }
    vHelpers[7]->m_pBuddy = vHelpers[2].get();
    bench.m_cModel.RestoreGeoCaptureBuddies();

    const int anBuddy[] = {1, 0, -1, -1, 5, 4, -1, 8, 7};
    for (size_t i = 0; i < vHelpers.size(); ++i)
    {
        const CGeoCapture* pExpected = anBuddy[i] < 0 ? nullptr : vHelpers[static_cast<size_t>(anBuddy[i])].get();
        EXPECT_EQ(pExpected, vHelpers[i]->m_pBuddy) << "helper " << i;
        if (pExpected)
        {
            EXPECT_EQ(pExpected->m_guidID, vHelpers[i]->m_guidBuddyID) << "helper " << i;
        }
    }
    EXPECT_EQ(Id(1), vHelpers[3]->m_guidBuddyID) << "an unlinked helper keeps the identity it names";
    bench.m_cModel.m_vGeoCaptures.clear();
}

TEST(CTreeModelSceneObjectsTest, OnlyGeometryNormalsProjectorsOfferClosestPoints)
{
    SGraphBench bench;
    TestSysApp::Get().m_bProvideEmbreeDevice = true;
    CTreeModel& cModel = bench.m_cModel;
    auto Add = [&](CForceObject::EType eType, int nProjection, const ZizBox3& cBox)
    {
        auto* pForce = new CForceObject(&cModel);
        if (eType == CForceObject::Geometry)
            ForceMeshes::UseBox(cModel, *pForce, cBox.m_vecMin, cBox.m_vecMax);
        else
            pForce->SetForceType(eType);
        pForce->m_pNormalsProjection->SetAsInt(nProjection);
        pForce->InvokeCalculate();
        cModel.m_vForces.push_back(pForce);
        return pForce;
    };
    ZizVec3 vecClosest(-7, -7, -7);
    EXPECT_FALSE(cModel.FindClosestPointOnProjectors(ZizVec3(0, 0, 0), vecClosest));
    EXPECT_EQ(nullptr, cModel.GetRecentlyAddedForceObject());

    const ZizBox3 cNear(ZizVec3(1, 0, 0), ZizVec3(2, 1, 1));
    Add(CForceObject::Geometry, 0, cNear);  // projection disabled
    Add(CForceObject::Direction, 1, cNear); // not a geometry force
    EXPECT_FALSE(cModel.FindClosestPointOnProjectors(ZizVec3(0, 0, 0), vecClosest));
    EXPECT_EQ(ZizVec3(-7, -7, -7), vecClosest) << "left untouched when nothing offers a point";
    EXPECT_EQ(1, cModel.NumProjectors()) << "any type counts as a normals projector";

    Add(CForceObject::Geometry, 1, ZizBox3(ZizVec3(50, 0, 0), ZizVec3(60, 1, 1)));
    ASSERT_TRUE(cModel.FindClosestPointOnProjectors(ZizVec3(0, 0.5f, 0.5f), vecClosest));
    EXPECT_LT((ZizVec3(50, 0.5f, 0.5f) - vecClosest).Length(), 1e-5f)
        << "the far geometry projector is the only candidate";

    Add(CForceObject::Geometry, 1, ZizBox3(ZizVec3(0, 3, 0), ZizVec3(1, 4, 1)));
    Add(CForceObject::Geometry, 1, ZizBox3(ZizVec3(0, 0, 30), ZizVec3(1, 1, 40)));
    ASSERT_TRUE(cModel.FindClosestPointOnProjectors(ZizVec3(0.5f, 0, 0.5f), vecClosest));
    EXPECT_LT((ZizVec3(0.5f, 3, 0.5f) - vecClosest).Length(), 1e-5f)
        << "the nearest of several wins, wherever it is listed";
    EXPECT_EQ(4, cModel.NumProjectors());
    EXPECT_EQ(cModel.m_vForces.back(), cModel.GetRecentlyAddedForceObject());
}

TEST(CTreeModelSceneObjectsTest, SceneCamerasByIndexAndBack)
{
    SGraphBench bench;
    CSceneCamera cFirst(&bench.m_cModel), cSecond(&bench.m_cModel), cStranger(&bench.m_cModel);
    bench.m_cModel.m_vSceneCameras = {&cFirst, &cSecond};
    const int anIndices[] = {-1, 0, 1, 2};
    const CSceneCamera* apExpected[] = {nullptr, &cFirst, &cSecond, nullptr};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(apExpected[i], bench.m_cModel.GetSceneCamera(anIndices[i])) << anIndices[i];
    EXPECT_EQ(1, bench.m_cModel.GetSceneCameraIndex(&cSecond));
    EXPECT_EQ(-1, bench.m_cModel.GetSceneCameraIndex(&cStranger));
    EXPECT_EQ(-1, bench.m_cModel.GetSceneCameraIndex(nullptr));
    bench.m_cModel.m_vSceneCameras.clear();
}

TEST(CTreeModelSceneObjectsTest, AddingSceneObjectsNamesListsAndSelectsThem)
{
    enum EKind
    {
        Force,
        Projector,
        Capture
    };
    struct SCase
    {
        const char* m_szLabel;
        EKind m_eKind;
        bool m_bListedBefore;
        bool m_bLoading;
        bool m_bArtDirector;
        const char* m_szExpectedName;
        bool m_bSelected;
    };
    const SCase aCases[] = {
        {"a new force is renamed and selected alone", Force, false, false, false, "Force 2", true},
        {"a force is not selected while a file loads", Force, false, true, false, "Force 2", false},
        {"a force is not selected under the art-director view", Force, false, false, true, "Force 2", false},
        {"a listed force keeps its name and is selected again", Force, true, false, false, "Mine", true},
        {"a new projector is renamed and selected alone", Projector, false, false, false, "Force 2", true},
        {"a projector is not selected while a file loads", Projector, false, true, false, "Force 2", false},
        {"a listed projector keeps its name", Projector, true, false, false, "Mine", true},
        {"a mesh helper keeps its name, taken or not", Capture, false, false, false, "Force", true},
        {"a mesh helper is not selected under the art-director view", Capture, false, false, true, "Force", false},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.m_szLabel);
        TestSysApp& host = TestSysApp::Get();
        host.Reset();
        SGraphBench bench;
        CTreeModel& cModel = bench.m_cModel;
        host.m_fnSelectAll = [&](bool bSelect, bool bModelFirst) { cModel.SelectAll(bSelect, bModelFirst); };
        auto* pGenerator = new CForceListGenerator(&cModel, &bench.m_cTemplate);
        cModel.m_vGenerators.push_back(pGenerator);
        pGenerator->Select(true);

        // Each list already holds an object named "Force", selected.
        auto* pTaken = new CForceObject(&cModel);
        pTaken->SetName("Force");
        pTaken->Select(true);
        cModel.m_vForces.push_back(pTaken);
        CProjector cTakenProjector(&cModel);
        cTakenProjector.m_strName = "Force";
        cModel.m_vProjectors.push_back(&cTakenProjector);
        CGeoCapture cTakenCapture(&cModel);
        cTakenCapture.m_strName = "Force";
        cModel.m_vGeoCaptures.push_back(&cTakenCapture);

        auto* pForce = new CForceObject(&cModel);
        CProjector cProjector(&cModel);
        CGeoCapture cCapture(&cModel);
        pForce->SetName("Mine");
        cProjector.m_strName = "Mine";
        cCapture.m_strName = "Force";
        if (c.m_bListedBefore && c.m_eKind == Force)
            cModel.m_vForces.push_back(pForce);
        if (c.m_bListedBefore && c.m_eKind == Projector)
            cModel.m_vProjectors.push_back(&cProjector);
        host.m_bLoading = c.m_bLoading;
        host.m_bArtDirectorShowing = c.m_bArtDirector;
        cModel.m_bNeedsForceUpdate = true;
        const int nRedraws = host.m_nRedrawActiveDisplaySystemCalls;

        if (c.m_eKind == Force)
            cModel.AddForce(pForce, "Force");
        else if (c.m_eKind == Projector)
            cModel.AddProjector(&cProjector, "Force");
        else
            cModel.AddGeoCapture(&cCapture);

        const std::string strName = c.m_eKind == Force       ? pForce->GetName()
                                    : c.m_eKind == Projector ? cProjector.m_strName
                                                             : cCapture.m_strName;
        EXPECT_EQ(c.m_szExpectedName, strName);
        EXPECT_EQ(c.m_bSelected, c.m_eKind == Force       ? pForce->IsSelected()
                                 : c.m_eKind == Projector ? cProjector.m_bSelected
                                                          : cCapture.m_bSelected);
        EXPECT_EQ(!c.m_bSelected, pTaken->IsSelected()) << "selecting the new object deselects the rest";
        EXPECT_EQ(!c.m_bSelected, pGenerator->IsSelected());
        EXPECT_EQ(c.m_bSelected ? 1 : 0, host.m_nSelectionChangedCalls);
        EXPECT_EQ(2u, (c.m_eKind == Force       ? cModel.m_vForces.size()
                       : c.m_eKind == Projector ? cModel.m_vProjectors.size()
                                                : cModel.m_vGeoCaptures.size()))
            << "added once";
        if (c.m_eKind == Force)
        {
            EXPECT_EQ(cModel.m_vForces, pGenerator->m_vHandedForces);
            EXPECT_EQ(pForce, cModel.GetRecentlyAddedForceObject());
            EXPECT_FALSE(cModel.m_bNeedsForceUpdate) << "the generators have the list already";
            // The level-of-detail hand-over and the asset fan-outs each ask for a redraw; the force's
            // own reactions to its refreshed asset choices may ask for more.
            EXPECT_LE(c.m_bListedBefore ? nRedraws + 2 : nRedraws + 3, host.m_nRedrawActiveDisplaySystemCalls)
                << "a new force takes the model's levels of detail and asks for a redraw";
        }
        else
        {
            EXPECT_EQ(0, pGenerator->m_nHandOvers);
            EXPECT_TRUE(cModel.m_bNeedsForceUpdate);
            delete pForce;
        }
        cModel.m_vProjectors.clear();
        cModel.m_vGeoCaptures.clear();
    }
}

TEST(CTreeModelSceneObjectsTest, AGeometryForceTakesTheModelsLevelsOfDetail)
{
    struct SCase
    {
        CForceObject::EType m_eType;
        int m_nForceLods;
        bool m_bRebuild;
    };
    const SCase aCases[] = {
        {CForceObject::Geometry, 1, true}, // the mesh-asset refresh flags a geometry force anyway
        {CForceObject::Geometry, 2, true},
        {CForceObject::Direction, 2, false},
    };
    for (const SCase& c : aCases)
    {
        TestSysApp::Get().Reset();
        SGraphBench bench;
        bench.m_cModel.m_nNumLods = 3;
        auto* pForce = new CForceObject(&bench.m_cModel);
        pForce->m_eType = c.m_eType;
        pForce->m_nNumLods = c.m_nForceLods == 1 ? 3 : c.m_nForceLods;
        pForce->m_bRebuildMeshList = pForce->m_bReloadDisplay = false;
        bench.m_cModel.AddForce(pForce, "Geometry");
        EXPECT_EQ(3, pForce->m_nNumLods);
        // Any force's first reaction to its properties flags the mesh list; only the display reload tells.
        if (c.m_eType == CForceObject::Geometry)
        {
            EXPECT_EQ(c.m_bRebuild, pForce->m_bRebuildMeshList) << c.m_eType << " " << c.m_nForceLods;
        }
        EXPECT_EQ(c.m_bRebuild, pForce->m_bReloadDisplay) << c.m_eType << " " << c.m_nForceLods;
        EXPECT_LE(1, TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls) << "a redraw either way";
    }
}
