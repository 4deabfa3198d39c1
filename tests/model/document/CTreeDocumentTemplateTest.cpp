#include "model/document/CTreeDocument.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace
{

// Python reads a template as any gzip XML file: the generators with their levels, then the links
// by the names of their ends.
const char* const c_szTemplateReader = R"PY(
import sys, gzip, xml.etree.ElementTree as ET
root = ET.parse(gzip.open(sys.argv[1])).getroot()
names = {}
out = [root.tag]
for g in root.iterfind('Generators/Generator'):
    names[g.find('GUID').text] = g.find('Name').text
    out.append('%s:%s' % (g.find('Name').text, g.find('Level').text))
for l in root.iterfind('Links/Link'):
    out.append(names[l.find('SourceGUID').text] + '->' + names[l.find('TargetGUID').text])
print(' '.join(out))
)PY";

// Generators A, B, C... at the given levels: A under the root generator, the others under A.
std::vector<CGenerator*> AddFamily(TestTreeDocument& cDocument, const std::vector<int>& vLevels)
{
    std::vector<CGenerator*> vFamily;
    for (size_t i = 0; i < vLevels.size(); ++i)
    {
        CGenerator* pGenerator = cDocument.AddGenerator(std::string(1, static_cast<char>('A' + i)));
        pGenerator->SetLevel(vLevels[i]);
        CObjectManager::NewLink(&cDocument.m_cModel, i == 0 ? cDocument.m_cModel.GetStartGenerator() : vFamily[0],
                                pGenerator);
        vFamily.push_back(pGenerator);
    }
    return vFamily;
}

// The generators of the model that are not in vBefore, sorted, each as name@level<parent, with *
// when selected ("-" for no parent).
std::string NewGenerators(TestTreeDocument& cDocument, const std::vector<CGenerator*>& vBefore)
{
    std::vector<std::string> vTexts;
    for (CGenerator* pGenerator : cDocument.m_cModel.m_vGenerators)
    {
        if (std::find(vBefore.begin(), vBefore.end(), pGenerator) != vBefore.end())
            continue;
        const CGenerator* pParent = cDocument.m_cModel.GetParentOf(pGenerator);
        vTexts.push_back(pGenerator->GetName() + "@" + std::to_string(pGenerator->GetLevel()) + "<" +
                         (pParent ? pParent->GetName() : "-") + (pGenerator->IsSelected() ? "*" : ""));
    }
    std::sort(vTexts.begin(), vTexts.end());
    std::string strText;
    for (const std::string& str : vTexts)
        strText += (strText.empty() ? "" : " ") + str;
    return strText;
}

// A template of A at level 2 with B under it at level 3, saved from its own model.
std::string SaveTwoLevelTemplate(const QTemporaryDir& cDir)
{
    const std::string strPath = cDir.filePath("two.vqt").toStdString();
    TestTreeDocument cSource;
    for (CGenerator* pGenerator : AddFamily(cSource, {2, 3}))
        pGenerator->Select(true);
    EXPECT_TRUE(cSource.SaveTemplateFile(strPath));
    return strPath;
}

} // namespace

TEST(CTreeDocumentTemplateTest, SavedTemplatesHoldTheSelectedGeneratorsFromLevelOneAndTheLinksAmongThem)
{
    struct SCase
    {
        std::vector<int> m_vLevels;
        std::vector<bool> m_vSelected;
        bool m_bRootSelected;
        std::string m_strRead;
    };
    const std::vector<SCase> vCases = {
        {{2, 3, 3}, {true, true, true}, false, "Verdelune A:1 B:2 C:2 A->B A->C"},
        {{2, 3, 3}, {true, true, false}, true, "Verdelune A:1 B:2 A->B"},
        {{4, 6, 6}, {false, true, true}, false, "Verdelune B:1 C:1"},
        {{2}, {false}, false, "Verdelune"},
        {{}, {}, true, "Verdelune"},
    };
    QTemporaryDir cDir;
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        const std::vector<CGenerator*> vFamily = AddFamily(cDocument, sCase.m_vLevels);
        for (size_t i = 0; i < vFamily.size(); ++i)
            vFamily[i]->Select(sCase.m_vSelected[i]);
        cDocument.m_cModel.GetStartGenerator()->Select(sCase.m_bRootSelected);
        const std::string strPath = cDir.filePath("case.vqt").toStdString();
        ASSERT_TRUE(cDocument.SaveTemplateFile(strPath));
        EXPECT_EQ(PythonOutput(c_szTemplateReader, {QString::fromStdString(strPath)}), sCase.m_strRead)
            << sCase.m_strRead;
        EXPECT_FALSE(cDocument.m_bSaving);
        EXPECT_FALSE(cDocument.m_bWorkingLock);
    }
}

TEST(CTreeDocumentTemplateTest, AnAddedTemplateHangsUnderEachSelectedGeneratorThatTakesChildren)
{
    struct SCase
    {
        std::vector<std::string> m_vTargetTypes; // selected generators P1, P2, ... at level 4
        std::string m_strAdded;
    };
    const std::vector<SCase> vCases = {
        {{}, "A@1<-* B@2<A*"},
        {{"Branch"}, "A@5<P1* B@6<A*"},
        {{"Card"}, "A@5<-* B@6<A*"},
        {{"Branch", "Branch"}, "A 2@5<P2* A@5<P1* B 2@6<A 2* B@6<A*"},
    };
    QTemporaryDir cDir;
    const std::string strPath = SaveTwoLevelTemplate(cDir);
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        cDocument.BindHost();
        for (size_t i = 0; i < sCase.m_vTargetTypes.size(); ++i)
        {
            CGenerator* pTarget = cDocument.AddGenerator("P" + std::to_string(i + 1), sCase.m_vTargetTypes[i]);
            pTarget->SetLevel(4);
            pTarget->Select(true);
        }
        const std::vector<CGenerator*> vBefore = cDocument.m_cModel.m_vGenerators;
        ASSERT_TRUE(cDocument.LoadTemplateFile(strPath, false, false, nullptr)) << sCase.m_strAdded;
        EXPECT_EQ(NewGenerators(cDocument, vBefore), sCase.m_strAdded);
        for (CGenerator* pGenerator : vBefore)
            EXPECT_FALSE(pGenerator->IsSelected()) << "the targets give their selection to the new generators";
        const bool bLinked = !sCase.m_vTargetTypes.empty() && sCase.m_vTargetTypes[0] == "Branch";
        for (CGenerator* pGenerator : cDocument.m_cModel.m_vGenerators)
        {
            if (pGenerator->GetName()[0] == 'A')
            {
                EXPECT_EQ(pGenerator->m_bEverBeenLinked, bLinked);
            }
        }
        EXPECT_FALSE(cDocument.m_bLoading);
        EXPECT_FALSE(cDocument.m_bWorkingLock);
        EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    }
}

TEST(CTreeDocumentTemplateTest, UserTemplatesTakeFreeNamesAndTheProgramsOwnKeepTheirs)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    // Written by hand: element names in any case, a root generator that has no place in a
    // template, and a format version the model keeps.
    const std::string strPath =
        WriteTestFile(cDir, "hand.vqt",
                      "<Verdelune Version=\"9.5\"><Generators>"
                      "<generator Type=\"Tree\"><Level>0</Level><Name>Root</Name>"
                      "<GUID>AAAAAAAAAAAAAAAAAAAAAA==</GUID></generator>"
                      "<GENERATOR Type=\"Branch\"><Level>1</Level><Name>A</Name>"
                      "<GUID>AAAAAAAAAAAAAAAAAAAAAQ==</GUID></GENERATOR>"
                      "<Generator Type=\"Branch\"><Level>2</Level><Name>B</Name>"
                      "<GUID>AAAAAAAAAAAAAAAAAAAAAg==</GUID></Generator></Generators>"
                      "<Links><link><SourceGUID>AAAAAAAAAAAAAAAAAAAAAQ==</SourceGUID>"
                      "<TargetGUID>AAAAAAAAAAAAAAAAAAAAAg==</TargetGUID></link></Links></Verdelune>");
    TestTreeDocument cDocument;
    cDocument.BindHost();
    const std::vector<CGenerator*> vBefore = {cDocument.m_cModel.GetStartGenerator(), cDocument.AddGenerator("A"),
                                              cDocument.AddGenerator("B")};

    std::vector<CGenerator*> vCreated;
    ASSERT_TRUE(cDocument.LoadTemplateFile(strPath, true, true, &vCreated));
    EXPECT_EQ(NewGenerators(cDocument, vBefore), "A@1<- B@2<A");
    EXPECT_EQ(vCreated.size(), 2u);
    EXPECT_FLOAT_EQ(cDocument.m_cModel.m_fVersion, 9.5f);
    cDocument.EndUndoBufferRecord();
    EXPECT_TRUE(cDocument.m_cUndoRedo.m_vUndoRecords.empty()) << "the program's own templates are not undone";

    const std::vector<CGenerator*> vInternal = cDocument.m_cModel.m_vGenerators;
    ASSERT_TRUE(cDocument.LoadTemplateFile(strPath, false, false, nullptr));
    EXPECT_EQ(NewGenerators(cDocument, vInternal), "A 2@1<-* B 2@2<A 2*");
    cDocument.EndUndoBufferRecord();
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u);
    EXPECT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords[0].m_strName, "load template");
}

TEST(CTreeDocumentTemplateTest, UndoAndRedoOfAnAddedTemplateGiveTheModelFromBeforeAndAfter)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = SaveTwoLevelTemplate(cDir);
    TestTreeDocument cDocument;
    cDocument.BindHost();
    cDocument.AddTrunk()->Select(true);
    const std::vector<std::string> vBefore = cDocument.SerialisedGraph();
    ASSERT_TRUE(cDocument.LoadTemplateFile(strPath, false, false, nullptr));
    cDocument.EndUndoBufferRecord();
    const std::vector<std::string> vAfter = cDocument.SerialisedGraph();
    ASSERT_EQ(cDocument.m_cModel.m_vGenerators.size(), 4u);
    ASSERT_EQ(cDocument.m_cUndoRedo.m_vUndoRecords.size(), 1u) << "one record for the whole template";

    for (int nRound = 0; nRound < 2; ++nRound)
    {
        cDocument.Undo();
        EXPECT_EQ(cDocument.SerialisedGraph(), vBefore) << "round " << nRound;
        cDocument.Redo();
        EXPECT_EQ(cDocument.SerialisedGraph(), vAfter) << "round " << nRound;
    }
}

TEST(CTreeDocumentTemplateTest, TemplatesThatCannotBeWrittenOrReadChangeNothingAndSaySo)
{
    QTemporaryDir cDir;
    const std::string strText = WriteTestFile(cDir, "text.vqt", "not a template");
    const std::string strOther = WriteTestFile(cDir, "other.vqt", "<Other Version=\"8\"><Generators/></Other>");
    const std::string strMissing = cDir.filePath("missing.vqt").toStdString();
    struct SCase
    {
        std::string m_strPath;
        bool m_bInternal;
        bool m_bLocked;
        std::string m_strConsole;
    };
    const std::string strNested = "<error>Serializer should not be used during another serialization.\n";
    const std::vector<SCase> vCases = {
        {strMissing, false, false, "<alert>File [" + strMissing + "] cannot be found.\n"},
        {strMissing, true, false, "<error>File [" + strMissing + "] cannot be found.\n"},
        {strText, true, false, "<alert>File [" + strText + "] is not a valid Verdelune template file.\n"},
        {strOther, false, false, "<alert>File [" + strOther + "] is not a valid Verdelune template file.\n"},
        {strOther, false, true, strNested + "<alert>File [" + strOther + "] is invalid or corrupt.\n"},
        {strOther, true, true, strNested + "<error>File [" + strOther + "] is invalid or corrupt.\n"},
    };
    for (const SCase& sCase : vCases)
    {
        TestSysApp::Get().Reset();
        TestTreeDocument cDocument;
        cDocument.AddTrunk();
        const std::vector<std::string> vBefore = cDocument.SerialisedGraph();
        cDocument.m_bWorkingLock = sCase.m_bLocked;
        EXPECT_FALSE(cDocument.LoadTemplateFile(sCase.m_strPath, sCase.m_bInternal, false, nullptr));
        EXPECT_EQ(TestSysApp::Get().TakeConsole(), sCase.m_strConsole);
        EXPECT_EQ(cDocument.m_bWorkingLock, sCase.m_bLocked) << "a held lock stays its holder's";
        cDocument.m_bWorkingLock = false;
        EXPECT_EQ(cDocument.SerialisedGraph(), vBefore) << sCase.m_strConsole;
        EXPECT_FALSE(cDocument.m_bLoading);
    }

    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.AddTrunk()->Select(true);
    EXPECT_FALSE(cDocument.SaveTemplateFile(""));
    cDocument.m_bWorkingLock = true;
    EXPECT_FALSE(cDocument.SaveTemplateFile(strMissing));
    cDocument.m_bWorkingLock = false;
    EXPECT_FALSE(cDocument.SaveTemplateFile(cDir.filePath("no/such/folder/t.vqt").toStdString()));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<alert>There was an error saving to the file []\n" + strNested +
                                                   "<alert>There was an error saving to the file [" + strMissing +
                                                   "]\n" + "<alert>There was an error saving to the file [" +
                                                   cDir.filePath("no/such/folder/t.vqt").toStdString() + "]\n");
    EXPECT_FALSE(cDocument.m_bSaving);
}
