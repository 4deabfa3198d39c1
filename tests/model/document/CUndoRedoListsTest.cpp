#include "model/document/CUndoRedoLists.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

namespace
{

std::unique_ptr<ZizMasterXMLInterface> Snapshot(const char* pszMark)
{
    auto pXML = std::make_unique<ZizMasterXMLInterface>();
    pXML->NewData("Verdelune", nullptr);
    pXML->WriteString("Mark", pszMark);
    return pXML;
}

// Two stand-in objects; the lists only compare their addresses.
ZizSandboxIcon* const c_pFirst = reinterpret_cast<ZizSandboxIcon*>(0x1000);
ZizSandboxIcon* const c_pSecond = reinterpret_cast<ZizSandboxIcon*>(0x2000);

} // namespace

TEST(CUndoRedoLists, EditsOfOneTickFormOneRecordNamedByTheirAction)
{
    struct SCase
    {
        const char* m_pszFirst;
        const char* m_pszSecond;
        const char* m_pszRecord;
    };
    for (const SCase& c :
         {SCase{"property change", "property change", "property change"},
          SCase{"property change", "paste", "multiple actions"}, SCase{"paste", "Paste", "multiple actions"}})
    {
        CUndoRedoLists cLists;
        cLists.Open(c.m_pszFirst, Snapshot("a"));
        EXPECT_FALSE(cLists.Hold(c_pFirst));
        cLists.Open(c.m_pszSecond, Snapshot("b"));
        // The object is written once per record: the state from before the first change stays.
        EXPECT_TRUE(cLists.Hold(c_pFirst));
        EXPECT_FALSE(cLists.Hold(c_pSecond));
        ASSERT_EQ(cLists.m_vUndoRecords.size(), 1u) << c.m_pszSecond;
        EXPECT_EQ(cLists.m_vUndoRecords[0].m_strName, c.m_pszRecord);
        EXPECT_EQ(cLists.m_vUndoRecords[0].m_pXML->ReadString("Mark", ""), "a");
        EXPECT_TRUE(cLists.CloseOpenRecord());
        EXPECT_FALSE(cLists.CloseOpenRecord()) << "nothing is open after the tick";
    }
}

TEST(CUndoRedoLists, KeepsTheHundredNewestRecordsAndOpeningEmptiesTheRedoList)
{
    CUndoRedoLists cLists;
    for (int i = 0; i < 101; ++i)
    {
        cLists.Open("edit " + std::to_string(i), Snapshot("x"));
        cLists.Hold(c_pFirst);
        cLists.CloseOpenRecord();
        ASSERT_LE(cLists.m_vUndoRecords.size(), 100u);
    }
    ASSERT_EQ(cLists.m_vUndoRecords.size(), 100u);
    EXPECT_EQ(cLists.m_vUndoRecords.front().m_strName, "edit 1");
    EXPECT_EQ(cLists.m_vUndoRecords.back().m_strName, "edit 100");

    cLists.m_vRedoRecords.emplace_back("undone");
    cLists.Open("edit", Snapshot("y"));
    cLists.Hold(c_pFirst);
    EXPECT_TRUE(cLists.m_vRedoRecords.empty());
    cLists.m_vRedoRecords.emplace_back("undone");
    cLists.Open("edit", Snapshot("z"));
    EXPECT_EQ(cLists.m_vRedoRecords.size(), 1u) << "extending the open record keeps the redo list";
}

TEST(CUndoRedoLists, AClosedRecordHoldsItsSnapshotCompressed)
{
    CUndoRedoLists cLists;
    cLists.Open("edit", Snapshot("before"));
    cLists.Hold(c_pFirst);
    ASSERT_TRUE(cLists.CloseOpenRecord());
    SUndoRedoRecord& sRecord = cLists.m_vUndoRecords.back();
    EXPECT_FALSE(sRecord.IsOpen());
    ASSERT_NE(sRecord.m_pCompressedData, nullptr);
    ZizMasterXMLInterface cRead;
    ASSERT_TRUE(cRead.LoadDataFromMemory(sRecord.m_pCompressedData.get(), sRecord.m_uiDataSize));
    EXPECT_EQ(cRead.GetRootNodeName(), "Verdelune");
    EXPECT_EQ(cRead.ReadString("Mark", ""), "before");
}

TEST(CUndoRedoLists, CreatedObjectsAreListedOnce)
{
    SUndoRedoRecord sRecord("paste");
    ZIZ_GUID a, b;
    a.m_auiWords[0] = 1;
    b.m_auiWords[0] = 2;
    sRecord.AddNewObject(0, a);
    sRecord.AddNewObject(0, a);
    sRecord.AddNewObject(1, a);
    sRecord.AddNewObject(0, b);
    ASSERT_EQ(sRecord.m_vNewObjects.size(), 3u);
    EXPECT_EQ(sRecord.m_vNewObjects[1].m_nType, 1);
}

TEST(CUndoRedoLists, RawBlocksAreFoundByCheckedIndexAndSizeInTheRecordBeingApplied)
{
    CUndoRedoLists cLists;
    const char acData[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(cLists.SaveRamChunk(acData, 8), -1) << "no record is being prepared";
    SUndoRedoRecord& sRecord = cLists.Open("paint", Snapshot("p"));
    cLists.Hold(c_pFirst);
    cLists.SetPreparing(&sRecord);
    EXPECT_EQ(cLists.SaveRamChunk(acData, 8), 0);
    EXPECT_EQ(cLists.SaveRamChunk(acData, 4), 1);
    cLists.SetPreparing(nullptr);
    EXPECT_EQ(cLists.FindRamChunk(0, 8), nullptr) << "no record is being applied";

    cLists.SetApplying(&sRecord);
    const char* pBlock = cLists.FindRamChunk(0, 8);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_NE(pBlock, acData) << "the record holds its own copy";
    EXPECT_EQ(std::string(pBlock, 8), std::string(acData, 8));
    struct SBad
    {
        int m_nIndex;
        unsigned int m_uiSize;
    };
    for (const SBad& c : {SBad{0, 4}, SBad{1, 8}, SBad{2, 8}, SBad{-1, 8}, SBad{0x7fffffff, 8}})
        EXPECT_EQ(cLists.FindRamChunk(c.m_nIndex, c.m_uiSize), nullptr) << c.m_nIndex << " " << c.m_uiSize;
    cLists.SetApplying(nullptr);
}
