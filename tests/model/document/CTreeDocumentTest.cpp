#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <gtest/gtest.h>

TEST(CTreeDocumentTest, TitleFollowsFileNameAndModifiedFlag)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    cDocument.SetWindowName();
    EXPECT_EQ(cDocument.GetName(), "New Verdelune");
    cDocument.m_bModified = true;
    cDocument.SetWindowName();
    EXPECT_EQ(cDocument.GetName(), "New Verdelune*");

    // Setting the file name names the document by its path, asterisk or not; only the title
    // refresh shows the bare file name and the asterisk.
    cDocument.SetCurrentFilename("C:\\trees\\oak.vlm");
    EXPECT_EQ(cDocument.GetName(), "C:\\trees\\oak.vlm");
    cDocument.m_bModified = false;
    cDocument.SetWindowName();
    EXPECT_EQ(cDocument.GetName(), "oak.vlm");
    cDocument.SetCurrentFilename("/home/me/trees/oak.vlm");
    cDocument.SetWindowName();
    EXPECT_EQ(cDocument.GetName(), "oak.vlm");
}

TEST(CTreeDocumentTest, LockRefusesNestedSerialisationAndKeepsThePath)
{
    TestSysApp& cHost = TestSysApp::Get();
    cHost.Reset();
    TestTreeDocument cDocument;
    ASSERT_TRUE(cDocument.CheckWorkingLock());
    cDocument.m_strSerializationPath = "/models";
    cHost.TakeConsole();
    EXPECT_FALSE(cDocument.CheckWorkingLock());
    cDocument.SetPathToApp();
    EXPECT_EQ(cDocument.m_strSerializationPath, "/models");
    EXPECT_EQ(cHost.TakeConsole(), "<error>Serializer should not be used during another serialization.\n"
                                   "<error>Serializer should not be used during another serialization.\n");
    cDocument.m_bWorkingLock = false;
    cDocument.SetPathToApp();
    EXPECT_EQ(cDocument.m_strSerializationPath, cHost.GetExePath() + "/");
    EXPECT_FALSE(cDocument.m_bWorkingLock);
}

TEST(CTreeDocumentTest, LookupsByGuidAndText)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CNode* pRoot = cDocument.m_cModel.m_pStartNode;
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(cDocument.FindNode(pRoot->GetGuid()), pRoot);
    std::string strText;
    ZizXMLInterface::Base64Encode(reinterpret_cast<const char*>(pRoot->GetGuid().m_auiWords), 16, strText);
    EXPECT_EQ(cDocument.FindNode(strText), pRoot);

    CGenerator* pStart = cDocument.m_cModel.GetStartGenerator();
    ASSERT_NE(pStart, nullptr);
    ZizXMLInterface::Base64Encode(reinterpret_cast<const char*>(pStart->GetGuid().m_auiWords), 16, strText);
    EXPECT_EQ(cDocument.FindGenerator(strText), pStart);
    for (const char* szBad : {"not base64!", "", UNKNOWN_STRING, "AAAA"})
    {
        EXPECT_EQ(cDocument.FindGenerator(std::string(szBad)), nullptr) << szBad;
        EXPECT_EQ(cDocument.FindNode(std::string(szBad)), nullptr) << szBad;
    }
    EXPECT_EQ(cDocument.FindLink(pStart->GetGuid()), nullptr);
}
