#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

namespace
{

CGenerator* AddBranch(TestTreeDocument& cDocument, const std::string& strName)
{
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pGenerator = CObjectManager::NewGenerator(&cModel, cModel.GetNodeTemplate("Branch"));
    pGenerator->SetName(strName);
    return pGenerator;
}

std::vector<std::string> GeneratorNames(TestTreeDocument& cDocument)
{
    std::vector<std::string> vNames;
    for (CGenerator* pGenerator : cDocument.m_cModel.m_vGenerators)
        vNames.push_back(pGenerator->GetName());
    return vNames;
}

} // namespace

TEST(CTreeDocumentClipboardTest, PastedGeneratorsTakeTheNextFreeName)
{
    struct SCase
    {
        std::vector<std::string> m_vExisting;
        int m_nPastes;
        std::vector<std::string> m_vPasted;
    };
    const std::vector<SCase> vCases = {
        {{"Branches"}, 2, {"Branches 2", "Branches 3"}},
        {{"Leaf 7"}, 1, {"Leaf 8"}},
        {{"Leaf 7", "Leaf 8"}, 1, {"Leaf 9"}},
        {{"Twig  3"}, 1, {"Twig  4"}},
    };
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        cDocument.BindHost();
        for (const std::string& strName : sCase.m_vExisting)
            AddBranch(cDocument, strName);
        cDocument.m_cModel.SelectAll(false, true);
        cDocument.m_cModel.m_vGenerators.at(1)->Select(true);
        cDocument.Copy(nullptr, false);
        EXPECT_TRUE(CTreeDocument::m_bCanPasteInto);
        for (int i = 0; i < sCase.m_nPastes; ++i)
            cDocument.Paste(nullptr);
        std::vector<std::string> vNames = GeneratorNames(cDocument);
        std::vector<std::string> vPasted(vNames.end() - sCase.m_nPastes, vNames.end());
        EXPECT_EQ(vPasted, sCase.m_vPasted) << sCase.m_vExisting.front();
    }
}

TEST(CTreeDocumentClipboardTest, LinkedGeneratorsPasteLinkedToEachOtherAndOneUndoRemovesThePaste)
{
    TestSysApp& cHost = TestSysApp::Get();
    cHost.Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pTrunk = AddBranch(cDocument, "Trunk");
    CGenerator* pLimbs = AddBranch(cDocument, "Limbs");
    CObjectManager::NewLink(&cModel, cModel.GetStartGenerator(), pTrunk);
    CObjectManager::NewLink(&cModel, pTrunk, pLimbs);
    cModel.SelectAll(false, true);
    pTrunk->Select(true);
    pLimbs->Select(true);
    cModel.GetStartGenerator()->Select(true);
    cDocument.Copy(nullptr, false);
    EXPECT_FALSE(CTreeDocument::m_bCanPasteInto);
    cHost.TakeConsole();

    cDocument.Paste(nullptr);
    EXPECT_EQ(cHost.TakeConsole(),
              "<warning> The 'Tree' generator cannot be pasted or duplicated - use 'Paste into' instead.\n");
    ASSERT_EQ(cModel.m_vGenerators.size(), 5u);
    CGenerator* pTrunkCopy = cModel.m_vGenerators[3];
    CGenerator* pLimbsCopy = cModel.m_vGenerators[4];
    EXPECT_EQ(pTrunkCopy->GetName(), "Trunk 2");
    EXPECT_EQ(pLimbsCopy->GetName(), "Limbs 2");
    ASSERT_EQ(cModel.m_vLinks.size(), 3u) << "the link between the copies, none to the root";
    EXPECT_EQ(cModel.m_vLinks[2]->GetSourceGenerator(), pTrunkCopy);
    EXPECT_EQ(cModel.m_vLinks[2]->GetTargetGenerator(), pLimbsCopy);
    EXPECT_TRUE(pTrunkCopy->IsSelected());
    EXPECT_FALSE(pTrunk->IsSelected());

    cDocument.EndUndoBufferRecord();
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u);
    EXPECT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords[0].m_strName, "paste");
    cDocument.Undo();
    EXPECT_EQ(GeneratorNames(cDocument), (std::vector<std::string>{"Tree", "Trunk", "Limbs"}));
    EXPECT_EQ(cModel.m_vLinks.size(), 2u);
    cDocument.Redo();
    EXPECT_EQ(GeneratorNames(cDocument), (std::vector<std::string>{"Tree", "Trunk", "Limbs", "Trunk 2", "Limbs 2"}));
    EXPECT_EQ(cModel.m_vLinks.size(), 3u);
}

TEST(CTreeDocumentClipboardTest, DuplicateLeavesTheClipboardAndPasteIntoKeepsNameAndSeeds)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pSource = AddBranch(cDocument, "Source");
    CGenerator* pTarget = AddBranch(cDocument, "Target");
    ZizProperty* pSourceFlag = pSource->GetProperty("Forces:Allow forces");
    ZizProperty* pTargetFlag = pTarget->GetProperty("Forces:Allow forces");
    ASSERT_NE(pSourceFlag, nullptr);
    pSourceFlag->SetAsBool(!pTargetFlag->GetAsBool());
    ZizProperty* pTargetSeed = pTarget->GetProperty("Random Seeds:Generation");
    const int nTargetSeed = pTargetSeed->GetAsInt();
    pSource->GetProperty("Random Seeds:Generation")->SetAsInt(nTargetSeed + 1);
    cModel.SelectAll(false, true);
    pSource->Select(true);
    cDocument.Copy(nullptr, false);

    // Duplicating two generators leaves the one copied generator on the clipboard.
    pTarget->Select(true);
    cDocument.Duplicate();
    EXPECT_FALSE(CTreeDocument::m_bCanPasteInto);
    EXPECT_EQ(GeneratorNames(cDocument),
              (std::vector<std::string>{"Tree", "Source", "Target", "Source 2", "Target 2"}));

    cModel.SelectAll(false, true);
    pTarget->Select(true);
    const ZIZ_GUID cTarget = pTarget->GetGuid();
    cDocument.PasteInto();
    EXPECT_EQ(pTargetFlag->GetAsBool(), pSourceFlag->GetAsBool());
    EXPECT_EQ(pTarget->GetName(), "Target");
    EXPECT_EQ(pTarget->GetGuid(), cTarget);
    EXPECT_EQ(pTargetSeed->GetAsInt(), nTargetSeed);
    EXPECT_EQ(cModel.m_vGenerators.size(), 5u);
}

TEST(CTreeDocumentClipboardTest, DuplicatingWithLinkHangsTheCopyUnderTheSameParent)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.BindHost();
    CTreeModel& cModel = cDocument.m_cModel;
    CGenerator* pTrunk = AddBranch(cDocument, "Trunk");
    CObjectManager::NewLink(&cModel, cModel.GetStartGenerator(), pTrunk);
    CGenerator* pCopy = cDocument.DuplicateGeneratorWithLink(pTrunk);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetName(), "Trunk");
    ASSERT_EQ(cModel.m_vLinks.size(), 2u);
    EXPECT_EQ(cModel.m_vLinks[1]->GetSourceGenerator(), cModel.GetStartGenerator());
    EXPECT_EQ(cModel.m_vLinks[1]->GetTargetGenerator(), pCopy);

    CGenerator* pLoose = AddBranch(cDocument, "Loose");
    CGenerator* pLooseCopy = cDocument.DuplicateGeneratorWithLink(pLoose);
    ASSERT_NE(pLooseCopy, nullptr);
    EXPECT_EQ(pLooseCopy->GetName(), "Loose");
    EXPECT_EQ(cModel.m_vLinks.size(), 2u);
}
