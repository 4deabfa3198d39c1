#include "view/CVertexEditor.h"
#include "tests/support/TestSysApp.h"
#include "view/CNodeManipulator.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

TEST(CVertexEditor, ChangesFlagFollowsEditsLoadsAndResets)
{
    CVertexEditor cEditor(1, 2);
    EXPECT_FALSE(cEditor.HasChanges());
    EXPECT_TRUE(cEditor.SetVertexOffset(7, ZizVec3(1, 2, 3)));
    EXPECT_TRUE(cEditor.HasChanges());
    cEditor.Reset();
    EXPECT_FALSE(cEditor.HasChanges());
    EXPECT_TRUE(cEditor.GetOffsets().empty());
}

TEST(CVertexEditor, EditsSurviveSaveAndLoad)
{
    CVertexEditor cEditor(0, 1);
    cEditor.SetVertexOffset(3, ZizVec3(0.5f, -1, 2));
    cEditor.SetVertexOffset(11, ZizVec3(0, 0, 4));
    ZizMasterXMLInterface cXml;
    cXml.NewData("Editor", "");
    ASSERT_TRUE(cEditor.Save(&cXml));
    const std::string strText = cXml.SaveDataToString();

    ZizMasterXMLInterface cRead;
    ASSERT_TRUE(cRead.LoadDataFromString(strText));
    CVertexEditor cLoaded(0, 1);
    ASSERT_TRUE(cLoaded.Load(&cRead));
    EXPECT_TRUE(cLoaded.HasChanges());
    EXPECT_EQ(cLoaded.GetOffsets(), cEditor.GetOffsets());
}

TEST(CVertexEditor, DamagedEditsAreRefusedWithAMessage)
{
    const char* apszCases[] = {
        "<Editor><NumVertexOffsets>-5</NumVertexOffsets></Editor>",                                   // nothing to read
        "<Editor><NumVertexOffsets>2000000000</NumVertexOffsets></Editor>",                           // absurd count
        "<Editor><NumVertexOffsets>3</NumVertexOffsets><VertexOffsets>AAAA</VertexOffsets></Editor>", // short
    };
    const bool abLoads[] = {true, false, false};
    for (size_t i = 0; i < std::size(apszCases); ++i)
    {
        TestSysApp::Get().TakeConsole();
        ZizMasterXMLInterface cRead;
        ASSERT_TRUE(cRead.LoadDataFromString(apszCases[i]));
        CVertexEditor cEditor(0, 0);
        EXPECT_EQ(cEditor.Load(&cRead), abLoads[i]) << apszCases[i];
        EXPECT_TRUE(cEditor.GetOffsets().empty());
        EXPECT_EQ(TestSysApp::Get().TakeConsole().find("<error>") != std::string::npos, !abLoads[i]);
    }
}

// Without an application host (a tool reading files) damaged edits are refused all the same.
TEST(CVertexEditor, DamagedEditsAreRefusedWithoutAHost)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizSysApp::m_pZizSysApp = nullptr;
    ZizMasterXMLInterface cRead;
    ASSERT_TRUE(cRead.LoadDataFromString(
        "<Editor><NumVertexOffsets>3</NumVertexOffsets><VertexOffsets>AAAA</VertexOffsets></Editor>"));
    CVertexEditor cEditor(0, 0);
    EXPECT_FALSE(cEditor.Load(&cRead));
    ZizSysApp::m_pZizSysApp = pHost;
    EXPECT_TRUE(cEditor.GetOffsets().empty());
}

TEST(CNodeManipulator, PaintStrokeState)
{
    CNodeManipulator cManipulator;
    EXPECT_FALSE(cManipulator.IsPainting());
    cManipulator.SetPaintOp(PAINT_OP_SET);
    cManipulator.BeginPaint(PAINT_TARGET_VERTEX_COLORS);
    EXPECT_TRUE(cManipulator.IsPainting());
    EXPECT_EQ(cManipulator.GetPaintTarget(), PAINT_TARGET_VERTEX_COLORS);
    EXPECT_EQ(cManipulator.GetPaintOp(), PAINT_OP_SET);
    cManipulator.EndPaint();
    EXPECT_FALSE(cManipulator.IsPainting());
}
