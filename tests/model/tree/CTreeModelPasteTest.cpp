#include "model/CVerdeluneBaseObject.h"
#include "tests/model/tree/TreeModelTestPlant.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace
{

class TreeModelPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        CVerdeluneBaseObject::m_vGroupBuffer.clear();
        m_pSource = m_cPlant.m_vGenerators[1];
        m_pTarget = m_cPlant.m_vGenerators[2];
    }
    void TearDown() override
    {
        CVerdeluneBaseObject::m_vGroupBuffer.clear();
        TestSysApp::Get().Reset();
    }

    // A property of the type on both generators, named name on the source and targetName on the
    // target.
    std::pair<ZizProperty*, ZizProperty*> MakePair(const std::string& strName, const std::string& strTargetName,
                                                   ZizDataType eType)
    {
        return {m_pSource->CreateProperty(strName, eType, true), m_pTarget->CreateProperty(strTargetName, eType, true)};
    }

    CTreeModelTestPlant m_cPlant{2};
    CGenerator* m_pSource = nullptr;
    CGenerator* m_pTarget = nullptr;
};

TEST_F(TreeModelPaste, AGroupPastesIntoTheSameTextAfterTheGroupName)
{
    ZizProperty* pLength = m_pSource->CreateProperty("Spine:Length", ZIZ_REAL, true);
    ZizProperty* pSegments = m_pSource->CreateProperty("Spine:Segments", ZIZ_INT, true);
    ZizProperty* pTargetLength = m_pTarget->CreateProperty("Other Spine:Length", ZIZ_REAL, true);
    ZizProperty* pTargetLoose = m_pTarget->CreateProperty("Spine:Loose", ZIZ_INT, true);
    pLength->SetAsDouble(2.5);
    pSegments->SetAsInt(7);
    pTargetLoose->SetAsInt(3);
    CVerdeluneBaseObject::CopyPropertyToBuffer(pLength, CVerdeluneBaseObject::m_vGroupBuffer);
    CVerdeluneBaseObject::CopyPropertyToBuffer(pSegments, CVerdeluneBaseObject::m_vGroupBuffer);
    m_pTarget->Select(true);

    EXPECT_TRUE(m_cPlant.m_cModel.PasteGroupBuffer("Spine", nullptr, true));
    EXPECT_DOUBLE_EQ(pTargetLength->GetAsDouble(), 0.0) << "a test-only call changes nothing";
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty());

    EXPECT_TRUE(m_cPlant.m_cModel.PasteGroupBuffer("Spine", nullptr, false));
    EXPECT_DOUBLE_EQ(pTargetLength->GetAsDouble(), 2.5);
    EXPECT_EQ(pTargetLoose->GetAsInt(), 3);
    ASSERT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 1u);
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls[0].m_strDescription, "Paste");
    EXPECT_TRUE(m_cPlant.m_cModel.m_bNeedsCompleteInvalidation.load());
}

TEST_F(TreeModelPaste, AClickedPropertyTakesOnlyAnAgreeingEntry)
{
    struct SCase
    {
        const char* m_szLabel;
        ZizDataType m_eSource, m_eTarget;
        bool m_bTargetEnumerated;
        bool m_bTakes;
    };
    const SCase aCases[] = {
        {"bool into bool", ZIZ_BOOL, ZIZ_BOOL, false, true},
        {"int into real", ZIZ_INT, ZIZ_REAL, false, true},
        {"real into int", ZIZ_REAL, ZIZ_INT, false, true},
        {"real into enumerated int", ZIZ_REAL, ZIZ_INT, true, false},
        {"int into bool", ZIZ_INT, ZIZ_BOOL, false, false},
        {"int into string", ZIZ_INT, ZIZ_STRING, false, false},
        {"string into string", ZIZ_STRING, ZIZ_STRING, false, true},
        {"real into filename", ZIZ_REAL, ZIZ_FILENAME, false, false},
    };
    int nCase = 0;
    for (const SCase& c : aCases)
    {
        CVerdeluneBaseObject::m_vGroupBuffer.clear();
        const std::string strSuffix = std::to_string(nCase++);
        ZizProperty* pFrom = m_pSource->CreateProperty("Copied:" + strSuffix, c.m_eSource, true);
        ZizProperty* pTo = m_pTarget->CreateProperty("Clicked:" + strSuffix, c.m_eTarget, true);
        if (c.m_bTargetEnumerated)
            pTo->SetEnumerationNames({"Off", "On"}, {0, 1});
        if (c.m_eSource == ZIZ_STRING)
            pFrom->SetAsString("bark");
        else if (c.m_eSource == ZIZ_INT)
            pFrom->SetAsInt(1);
        else if (c.m_eSource == ZIZ_BOOL)
            pFrom->SetAsBool(true);
        else
            pFrom->SetAsDouble(1.0);
        CVerdeluneBaseObject::CopyPropertyToBuffer(pFrom, CVerdeluneBaseObject::m_vGroupBuffer);
        m_pTarget->Select(true);
        EXPECT_EQ(m_cPlant.m_cModel.PasteGroupBuffer("", pTo, false), c.m_bTakes) << c.m_szLabel;
        if (!c.m_bTakes)
            continue;
        // Numbers arrive as numbers, not as the other type's bits.
        if (c.m_eTarget == ZIZ_STRING)
            EXPECT_EQ(pTo->GetAsString(), "bark") << c.m_szLabel;
        else if (c.m_eTarget == ZIZ_BOOL)
            EXPECT_TRUE(pTo->GetAsBool()) << c.m_szLabel;
        else if (c.m_eTarget == ZIZ_INT)
            EXPECT_EQ(pTo->GetAsInt(), 1) << c.m_szLabel;
        else
            EXPECT_DOUBLE_EQ(pTo->GetAsDouble(), 1.0) << c.m_szLabel;
    }
}

TEST_F(TreeModelPaste, EnumeratedEntriesNeedTheSameItemsAndValues)
{
    for (bool bSameValues : {true, false})
    {
        CVerdeluneBaseObject::m_vGroupBuffer.clear();
        auto [pFrom, pTo] = MakePair(bSameValues ? "Style:A" : "Style:B", bSameValues ? "Look:A" : "Look:B", ZIZ_INT);
        pFrom->SetEnumerationNames({"Round", "Flat"}, {0, 5});
        pTo->SetEnumerationNames({"Round", "Flat"}, {0, bSameValues ? 5 : 6});
        pFrom->SetAsInt(5);
        CVerdeluneBaseObject::CopyPropertyToBuffer(pFrom, CVerdeluneBaseObject::m_vGroupBuffer);
        m_pTarget->Select(true);
        EXPECT_EQ(m_cPlant.m_cModel.PasteGroupBuffer("", pTo, false), bSameValues);
    }
}

TEST_F(TreeModelPaste, ACurveEntryAndAPlainPropertyRefuseEachOther)
{
    auto* pCurve = static_cast<CSplineProperty*>(m_pSource->GetProperty("Generation:Frequency"));
    pCurve->m_fValue = 4.0f;
    pCurve->MarkAsDirty();
    CVerdeluneBaseObject::CopyPropertyToBuffer(pCurve, CVerdeluneBaseObject::m_vGroupBuffer);
    ZizProperty* pPlain = m_pTarget->CreateProperty("Plain", ZIZ_STRING, true);
    pPlain->SetDisplayName("Generation:Frequency");
    m_pTarget->Select(true);
    EXPECT_FALSE(m_cPlant.m_cModel.PasteGroupBuffer("", pPlain, true));

    // The other way round: a Real entry clicked into a curve leaves the curve alone.
    CVerdeluneBaseObject::m_vGroupBuffer.clear();
    ZizProperty* pReal = m_pSource->CreateProperty("Some real", ZIZ_REAL, true);
    CVerdeluneBaseObject::CopyPropertyToBuffer(pReal, CVerdeluneBaseObject::m_vGroupBuffer);
    auto* pTargetCurve = static_cast<CSplineProperty*>(m_pTarget->GetProperty("Generation:Frequency"));
    const float fBefore = pTargetCurve->m_fValue;
    EXPECT_FALSE(m_cPlant.m_cModel.PasteGroupBuffer("", pTargetCurve, false));
    EXPECT_EQ(pTargetCurve->m_fValue, fBefore);
}

TEST_F(TreeModelPaste, WithNothingSelectedTheStartGeneratorTakesThePaste)
{
    ZizProperty* pFrom = m_pSource->CreateProperty("Shared:Flag", ZIZ_BOOL, true);
    ZizProperty* pStart = m_cPlant.m_vGenerators[0]->CreateProperty("Shared:Flag", ZIZ_BOOL, true);
    pFrom->SetAsBool(true);
    CVerdeluneBaseObject::CopyPropertyToBuffer(pFrom, CVerdeluneBaseObject::m_vGroupBuffer);
    EXPECT_TRUE(m_cPlant.m_cModel.PasteGroupBuffer("", nullptr, false));
    EXPECT_TRUE(pStart->GetAsBool());
    CVerdeluneBaseObject::m_vGroupBuffer.clear();
    EXPECT_FALSE(m_cPlant.m_cModel.PasteGroupBuffer("", nullptr, false)) << "an empty buffer pastes nothing";
}

// The error line goes to standard output; it is captured through a temporary file.
std::string CaptureStdout(const std::function<void()>& fn)
{
    std::fflush(stdout);
    char szPath[] = "/tmp/verdelune-stdout-XXXXXX";
    const int nFile = mkstemp(szPath);
    const int nSaved = dup(1);
    dup2(nFile, 1);
    fn();
    std::fflush(stdout);
    dup2(nSaved, 1);
    close(nSaved);
    std::string strOut;
    lseek(nFile, 0, SEEK_SET);
    char acBuffer[512];
    for (ssize_t n; (n = read(nFile, acBuffer, sizeof(acBuffer))) > 0;)
        strOut.append(acBuffer, static_cast<size_t>(n));
    close(nFile);
    unlink(szPath);
    return strOut;
}

TEST_F(TreeModelPaste, TextEditsSetTypedValuesAndReportWhatTheyCannotSet)
{
    m_pSource->SetName("Trunk");
    m_pTarget->SetName("Trunk");
    ZizProperty* pFlag = m_pSource->CreateProperty("Flag", ZIZ_BOOL, true);
    ZizProperty* pCount = m_pSource->CreateProperty("Count", ZIZ_INT, true);
    ZizProperty* pScale = m_pSource->CreateProperty("Scale", ZIZ_REAL, true);
    ZizProperty* pLabel = m_pSource->CreateProperty("Label", ZIZ_STRING, true);
    m_pSource->CreateProperty("Where", ZIZ_FOLDER, true);
    ZizProperty* pSecondCount = m_pTarget->CreateProperty("Count", ZIZ_INT, true);
    pCount->SetAsInt(4);
    struct SCase
    {
        const char* m_szGenerator;
        const char* m_szProperty;
        const char* m_szText;
        bool m_bSet;
    };
    const SCase aCases[] = {
        {"Trunk", "Flag", "true", true},   {"Trunk", "Count", "12", true},    {"Trunk", "Scale", "0.25", true},
        {"Trunk", "Label", "oak", true},   {"Trunk", "Count", "12x", false},  {"Trunk", "Scale", "", false},
        {"Trunk", "Where", "/tmp", false}, {"Nobody", "Count", "1", false},   {"Trunk", "Missing", "1", false},
        {"Trunk", "Count", "99999999999", false},
    };
    for (const SCase& c : aCases)
    {
        bool bResult = false;
        const std::string strOut =
            CaptureStdout([&] { bResult = m_cPlant.m_cModel.EditProperty(c.m_szGenerator, c.m_szProperty, c.m_szText); });
        EXPECT_EQ(bResult, c.m_bSet) << c.m_szProperty << " " << c.m_szText;
        const std::string strError = std::string("<verdelune error> Unable to set property '") + c.m_szProperty +
                                     "' on generator '" + c.m_szGenerator + "'.\n";
        EXPECT_EQ(strOut, c.m_bSet ? "" : strError);
    }
    EXPECT_TRUE(pFlag->GetAsBool());
    EXPECT_EQ(pCount->GetAsInt(), 12) << "malformed numbers leave the value";
    EXPECT_EQ(pSecondCount->GetAsInt(), 0) << "only the first generator of the name changes";
    EXPECT_FLOAT_EQ(static_cast<float>(pScale->GetAsDouble()), 0.25f);
    EXPECT_EQ(pLabel->GetAsString(), "oak");
    // Only "true" is true.
    m_cPlant.m_cModel.EditProperty("Trunk", "Flag", "1");
    EXPECT_FALSE(pFlag->GetAsBool());
}

} // namespace
