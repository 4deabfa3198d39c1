#include "assets/SAssetDragDrop.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A view whose pop-up menu answers as the test says and that counts the forces asked for.
class CDropView : public TestTreeDocument
{
public:
    int ChoosePopupMenuEntry(const std::vector<std::string>& vEntries) override
    {
        m_vMenus.push_back(vEntries);
        return m_nMenuAnswer;
    }
    void AddForce(EForceObjectType eType) override { m_vForces.push_back(static_cast<int>(eType)); }

    int m_nMenuAnswer = -1;
    std::vector<std::vector<std::string>> m_vMenus;
    std::vector<int> m_vForces;
};

// A root, a trunk generator with two nodes and a branch generator of the same kind with one node
// on each of them, and one asset of every kind.
class AssetDrops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        m_pTrunk = m_cView.AddGenerator("Trunk");
        m_pTrunk->SetLevel(1);
        CObjectManager::NewLink(&Model(), Model().GetStartGenerator(), m_pTrunk);
        m_pBranches = m_cView.AddGenerator("Branches");
        m_pBranches->SetLevel(2);
        CObjectManager::NewLink(&Model(), m_pTrunk, m_pBranches);
        // New generators take their first settings (a new seed clears their nodes) before nodes join.
        m_pTrunk->InvokeCalculate();
        m_pBranches->InvokeCalculate();
        AddNode(m_pTrunk, Model().m_pStartNode);
        AddNode(m_pTrunk, Model().m_pStartNode);
        for (CNode* pTrunkNode : std::vector<CNode*>(m_pTrunk->GetNodes()))
            AddNode(m_pBranches, pTrunkNode);
        CAssets& cAssets = *Model().GetAssets();
        m_uiMaterial = static_cast<unsigned int>(cAssets.m_vMaterials[cAssets.MakeNewMaterial("Bark", -1)].m_nID);
        m_uiMesh = static_cast<unsigned int>(cAssets.m_vMeshes[cAssets.MakeNewMesh("Leaf", -1)].m_nId);
        m_uiDisplacement = static_cast<unsigned int>(cAssets.m_vRoughness[cAssets.MakeNewRoughness("Bumps", -1)].m_nId);
        m_uiMask = static_cast<unsigned int>(cAssets.m_vMasks[cAssets.MakeNewMask("Edge", -1)].m_nId);
        cAssets.ComputeMapping();
        Model().m_bNeedsCompute = false;
        Model().m_bClearDisplayListsPending = false;
        TestSysApp::Get().m_vUndoCalls.clear();
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CTreeModel& Model() { return m_cView.m_cModel; }
    void AddNode(CGenerator* pGenerator, CNode* pParent)
    {
        CNode* pNode = pGenerator->GetTemplateNode()->Clone();
        pParent->AddChild(pNode, true);
        pNode->SetGenerator(pGenerator);
        pGenerator->AddNode(pNode);
    }
    SAssetDragDrop Drop(uint32_t eKind)
    {
        SAssetDragDrop s;
        s.m_eKind = eKind;
        s.m_uiAssetId = eKind == 1 ? m_uiMaterial : eKind == 2 ? m_uiMesh : eKind == 3 ? m_uiDisplacement : m_uiMask;
        // The asset's place in its pane's list, which follows the library.
        std::vector<SAssetInfo> vAssets;
        const CAssets& cAssets = *Model().GetAssets();
        eKind == 1   ? cAssets.GetMaterialAssets(vAssets)
        : eKind == 2 ? cAssets.GetMeshAssets(vAssets)
        : eKind == 3 ? cAssets.GetRoughnessAssets(vAssets)
                     : cAssets.GetMaskAssets(vAssets);
        for (size_t i = 0; i < vAssets.size(); ++i)
            if (vAssets[i].m_nId == static_cast<int>(s.m_uiAssetId))
                s.m_nListIndex = static_cast<int32_t>(i);
        return s;
    }
    // The undo requests made, as text@object-name.
    std::vector<std::string> UndoCalls()
    {
        std::vector<std::string> vCalls;
        for (const TestSysApp::SUndoCall& c : TestSysApp::Get().m_vUndoCalls)
        {
            auto* pContainer = dynamic_cast<ZizPropertyContainer*>(c.m_pObject);
            const CNode* pNode = dynamic_cast<const CNode*>(c.m_pObject);
            std::string strName = pContainer ? pContainer->GetName() : "?";
            if (pNode)
                strName = pNode->GetGenerator()->GetName() + "[" +
                          std::to_string(std::find(pNode->GetGenerator()->GetNodes().begin(),
                                                   pNode->GetGenerator()->GetNodes().end(), pNode) -
                                         pNode->GetGenerator()->GetNodes().begin()) +
                          "]";
            vCalls.push_back(c.m_strDescription + "@" + strName);
        }
        return vCalls;
    }
    // The index of the first material record of the kind, as picking would leave it.
    static int MaterialRecord(const CNode* pNode)
    {
        const std::vector<SPropertyRec>& vRecs = pNode->GetPropertyRecs();
        for (size_t i = 0; i < vRecs.size(); ++i)
            if (vRecs[i].m_bAsset)
                return static_cast<int>(i);
        return -1;
    }

    CDropView m_cView;
    CGenerator* m_pTrunk = nullptr;
    CGenerator* m_pBranches = nullptr;
    unsigned int m_uiMaterial = 0, m_uiMesh = 0, m_uiDisplacement = 0, m_uiMask = 0;
};

} // namespace

TEST_F(AssetDrops, OnlyThisProcessesPayloadsThatNameALibraryAssetAreRead)
{
    const CAssets& cAssets = *Model().GetAssets();
    struct SCase
    {
        const char* m_szName;
        uint32_t m_eKind;
        int32_t m_nIndex;
        bool m_bIdOfKind;
        bool m_bRead;
    };
    for (const SCase& c :
         {SCase{"material", 1, 0, true, true}, SCase{"mask", 4, 0, true, true},
          SCase{"index past the asset", 2, 1, true, false}, SCase{"index before the asset", 4, -1, true, false},
          SCase{"id of another asset", 3, 0, false, false}, SCase{"unknown kind", 7, 0, true, false}})
    {
        SCOPED_TRACE(c.m_szName);
        SAssetDragDrop sDrop = Drop(c.m_eKind);
        sDrop.m_nListIndex += c.m_nIndex;
        if (!c.m_bIdOfKind)
            sDrop.m_uiAssetId = 9999;
        std::unique_ptr<QMimeData> pData(SAssetDragDrop::MakeMimeData(sDrop));
        SAssetDragDrop sRead;
        EXPECT_EQ(SAssetDragDrop::FromMimeData(pData.get(), cAssets, sRead), c.m_bRead);
        if (c.m_bRead)
        {
            EXPECT_EQ(sRead.m_uiAssetId, sDrop.m_uiAssetId);
        }
        // The same bytes from outside the process are never read.
        QMimeData cForeign;
        cForeign.setData(SAssetDragDrop::c_szMimeType, pData->data(SAssetDragDrop::c_szMimeType));
        EXPECT_FALSE(SAssetDragDrop::FromMimeData(&cForeign, cAssets, sRead));
    }
}

TEST_F(AssetDrops, ARecordNamingNoAssetChangesNothing)
{
    m_pTrunk->Select(true);
    for (uint32_t eKind : {1u, 2u, 3u, 4u})
    {
        SAssetDragDrop sDrop = Drop(eKind);
        sDrop.m_uiAssetId += 100;
        Model().DroppedOnObject(&sDrop, m_pTrunk->GetNodes().front());
        Model().DroppedOnObject(&sDrop, m_pTrunk);
        Model().DroppedOnObject(&sDrop, nullptr);
    }
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    EXPECT_FALSE(Model().m_bNeedsCompute);
    EXPECT_EQ(m_pTrunk->m_pMasks->GetNumGroups(), 0u);
    EXPECT_TRUE(m_cView.m_vMenus.empty());
}

TEST_F(AssetDrops, AMaskGoesToEverySelectedGeneratorOnlyThroughANode)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bOnNode;
        bool m_bTrunkSelected;
        unsigned int m_uiTrunkGroups;
        unsigned int m_uiBranchGroups;
        bool m_bRefresh;
    };
    for (const SCase& c : {SCase{"node of a selected generator", true, true, 1, 1, true},
                           SCase{"node of an unselected generator", true, false, 1, 0, true},
                           SCase{"selected generator", false, true, 1, 0, false}})
    {
        SCOPED_TRACE(c.m_szName);
        for (CGenerator* pGenerator : {m_pTrunk, m_pBranches})
            while (pGenerator->m_pMasks->GetNumGroups())
                pGenerator->m_pMasks->RemovePropertyGroup(-1);
        m_pTrunk->Select(c.m_bTrunkSelected);
        m_pBranches->Select(true);
        Model().m_bClearDisplayListsPending = false;
        TestSysApp::Get().m_vUndoCalls.clear();
        SAssetDragDrop sDrop = Drop(4);
        Model().DroppedOnObject(&sDrop, c.m_bOnNode ? static_cast<ZizDisplayObject*>(m_pTrunk->GetNodes().front())
                                                    : static_cast<ZizDisplayObject*>(m_pTrunk));
        EXPECT_EQ(m_pTrunk->m_pMasks->GetNumGroups(), c.m_uiTrunkGroups);
        EXPECT_EQ(m_pBranches->m_pMasks->GetNumGroups(), c.m_uiBranchGroups);
        EXPECT_EQ(m_pTrunk->m_pMasks->GetProperty(0, 0)->GetAsInt(), static_cast<int>(m_uiMask));
        EXPECT_EQ(Model().m_bClearDisplayListsPending, c.m_bRefresh);
        EXPECT_EQ(TestSysApp::Get().m_vUndoCalls.size(), c.m_uiTrunkGroups + c.m_uiBranchGroups);
    }
}

TEST_F(AssetDrops, UndoingAMaskDropTakesTheNewGroupAway)
{
    m_cView.BindHost();
    SAssetDragDrop sDrop = Drop(4);
    Model().DroppedOnObject(&sDrop, m_pBranches);
    ASSERT_EQ(m_pBranches->m_pMasks->GetNumGroups(), 1u);
    m_cView.EndUndoBufferRecord();
    m_cView.Undo();
    EXPECT_EQ(m_pBranches->m_pMasks->GetNumGroups(), 0u);
    m_cView.UnbindHost();
}

TEST_F(AssetDrops, MaterialsReachTheNodeOrEverySelectedNodeEachWithItsRecord)
{
    CNode* pTarget = m_pBranches->GetNodes().front();
    Model().m_nPickedMaterialPropertyIndex = MaterialRecord(pTarget);
    ASSERT_GE(Model().m_nPickedMaterialPropertyIndex, 0);
    struct SCase
    {
        const char* m_szName;
        bool m_bSelected;
        std::vector<std::string> m_vUndo;
    };
    for (const SCase& c :
         {SCase{"unselected", false, {"dropped material@Branches[0]"}},
          SCase{"selected",
                true,
                {"dropped material@Trunk[0]", "dropped material@Branches[0]", "dropped material@Branches[1]"}}})
    {
        SCOPED_TRACE(c.m_szName);
        TestSysApp::Get().m_nEditMode = 1; // nodes are selected in node editing
        m_pTrunk->GetNodes().front()->Select(c.m_bSelected);
        pTarget->Select(c.m_bSelected);
        m_pBranches->GetNodes()[1]->Select(c.m_bSelected);
        TestSysApp::Get().m_nEditMode = 0;
        TestSysApp::Get().m_vUndoCalls.clear();
        SAssetDragDrop sDrop = Drop(1);
        Model().DroppedOnObject(&sDrop, pTarget);
        EXPECT_EQ(UndoCalls(), c.m_vUndo);
        EXPECT_TRUE(Model().m_bNeedsCompute && Model().m_bClearDisplayListsPending);
    }
}

TEST_F(AssetDrops, UndoTextsFollowTheKindAndTheTarget)
{
    CNode* pNode = m_pBranches->GetNodes().front();
    Model().m_nPickedMaterialPropertyIndex = MaterialRecord(pNode);
    struct SCase
    {
        const char* m_szName;
        uint32_t m_eKind;
        bool m_bOnGenerator;
        std::vector<std::string> m_vUndo;
    };
    // A displacement goes only where a material is under the pointer with a displacement of its own.
    const bool bDisplacement = pNode->GetDisplacementIndex(Model().m_nPickedMaterialPropertyIndex) != -1;
    for (const SCase& c :
         {SCase{"mesh on a node", 2, false, {"dropped mesh@Branches[0]"}},
          SCase{"material on a node", 1, false, {"dropped material@Branches[0]"}},
          SCase{"displacement on a node", 3, false,
                bDisplacement ? std::vector<std::string>{"dropped displacement@Branches[0]"}
                              : std::vector<std::string>{}},
          SCase{"mask on a node", 4, false, {"dropped mask@Branches"}},
          // The node's own choice from the node drop above goes first: the generator's entry takes the drop.
          SCase{"material on a generator", 1, true, {"dropped material@Branches[0]", "dropped material@Branches"}},
          SCase{"mask on a generator", 4, true, {"dropped mask@Branches"}}})
    {
        SCOPED_TRACE(c.m_szName);
        TestSysApp::Get().m_vUndoCalls.clear();
        SAssetDragDrop sDrop = Drop(c.m_eKind);
        Model().m_pHoverNode = c.m_bOnGenerator ? pNode : nullptr;
        Model().DroppedOnObject(&sDrop, c.m_bOnGenerator ? static_cast<ZizDisplayObject*>(m_pBranches)
                                                         : static_cast<ZizDisplayObject*>(pNode));
        EXPECT_EQ(UndoCalls(), c.m_vUndo);
    }
}

TEST_F(AssetDrops, ADisplacementWithNoMaterialUnderThePointerChangesNothing)
{
    Model().m_nPickedMaterialPropertyIndex = -1;
    Model().m_pHoverNode = m_pBranches->GetNodes().front();
    SAssetDragDrop sDrop = Drop(3);
    Model().DroppedOnObject(&sDrop, m_pBranches->GetNodes().front());
    Model().DroppedOnObject(&sDrop, m_pBranches);
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    EXPECT_FALSE(Model().m_bClearDisplayListsPending);
}

TEST_F(AssetDrops, AMeshWithNoNodeToTakeItOffersAGeometryForce)
{
    struct SCase
    {
        const char* m_szName;
        int m_nTarget; // 0 empty space, 1 the root's node, 2 the root generator
        bool m_bAlt;
        int m_nAnswer;
        size_t m_uiMenus;
        size_t m_uiForces;
    };
    for (const SCase& c :
         {SCase{"empty space, Alt", 0, true, -1, 0, 1}, SCase{"empty space, cancel", 0, false, 1, 1, 0},
          SCase{"empty space, add", 0, false, 0, 1, 1}, SCase{"root node", 1, false, 0, 1, 1},
          SCase{"root generator", 2, false, 0, 1, 1}})
    {
        SCOPED_TRACE(c.m_szName);
        m_cView.m_vMenus.clear();
        m_cView.m_vForces.clear();
        m_cView.m_nMenuAnswer = c.m_nAnswer;
        TestSysApp::Get().m_bAltDown = c.m_bAlt;
        ZizDisplayObject* apTargets[] = {nullptr, Model().m_pStartNode, Model().GetStartGenerator()};
        SAssetDragDrop sDrop = Drop(2);
        Model().DroppedOnObject(&sDrop, apTargets[c.m_nTarget]);
        EXPECT_EQ(m_cView.m_vMenus.size(), c.m_uiMenus);
        ASSERT_EQ(m_cView.m_vForces.size(), c.m_uiForces);
        if (c.m_uiForces)
        {
            EXPECT_EQ(m_cView.m_vForces.front(), 11);
        }
        if (c.m_uiMenus)
        {
            EXPECT_EQ(m_cView.m_vMenus.front(),
                      (std::vector<std::string>{"Add geometry force to the scene", "Cancel"}));
        }
        EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());
    }
    TestSysApp::Get().m_bAltDown = false;
}
