#include "scene/CFan.h"

#include "scene/ZizLight.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/scene/FanDump.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Lists the wind object's stored properties, and which curves carry a "Value" element.
const char* const c_szFanReader = R"PY(
import sys, gzip, xml.etree.ElementTree as ET
root = ET.parse(gzip.open(sys.argv[1])).getroot()
fans = root.findall('.//Fan')
assert len(fans) == 1, len(fans)
out = []
for p in fans[0].find('Properties'):
    name = p.get('Name') or p.findtext('Name')
    if name in sys.argv[2:]:
        out.append('%s:%s' % (name, 'value' if p.find('Value') is not None else 'novalue'))
print(len(fans[0].find('Properties')), ' '.join(out))
)PY";

} // namespace

TEST(CFanFileTest, SavedWindSettingsSkipTheSwitchAndButtonsAndLoadBack)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("windy.vlm").toStdString();
    TestTreeDocument cSaved;
    CFan& cFan = *cSaved.m_cModel.m_pFan;
    cFan.m_pEnabled->SetAsBool(true);
    cFan.m_pMode->SetAsInt(2);
    cFan.m_pPresetStyle->SetAsInt(WIND_PRESET_BETTER);
    cFan.m_pGustFrequency->SetAsDouble(0.75);
    cFan.m_asVfxBranches[2].m_pDisable->SetAsBool(true);
    CSplineProperty* pBend = cFan.m_asSdkBranches[1].m_pBend;
    pBend->m_fValue = 2.5f;
    pBend->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_BELL);
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));

    // Of the 207 properties (wind and rotation), the on/off switch and the 13 buttons are left out.
    EXPECT_EQ("193 Settings:Mode:value VFX Branch Motion:Level 1:Bend:novalue SDK Branch Motion:Level 1:Bend:value",
              PythonOutput(c_szFanReader,
                           {QString::fromStdString(strPath), "Settings:Enabled", "Wind Commands:Copy",
                            "Wind Commands:Internal use", "Main:Actions:View docs...",
                            "VFX Branch Motion:Level 1:Select", "Transform:Rotation:Reset rotation", "Settings:Mode",
                            "VFX Branch Motion:Level 1:Bend", "SDK Branch Motion:Level 1:Bend"}));

    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    CFan& cBack = *cLoaded.m_cModel.m_pFan;
    EXPECT_FALSE(cBack.m_pEnabled->GetAsBool());
    cFan.m_pEnabled->SetAsBool(false);
    EXPECT_EQ(DumpFan(cFan), DumpFan(cBack));
}

namespace
{

// Rewrites a saved model as a file of the earlier generation would read: the recovery element
// dropped or given the text asked for, and the algorithm and mode set.
const char* const c_szOlderFileWriter = R"PY(
import sys, gzip, xml.etree.ElementTree as ET
path, recover, algorithm, mode = sys.argv[1:5]
tree = ET.parse(gzip.open(path))
root = tree.getroot()
for parent in root.iter():
    for child in list(parent):
        if child.tag == 'RecoverWindFromV8':
            if recover == 'missing':
                parent.remove(child)
            else:
                child.text = recover
fan = root.find('.//Fan')
for p in fan.find('Properties'):
    name = p.get('Name') or p.findtext('Name')
    if name == 'Settings:Algorithm':
        p.find('Value').text = algorithm
    if name == 'Settings:Mode':
        p.find('Value').text = mode
with gzip.open(path, 'wb') as out:
    tree.write(out)
print('written')
)PY";

} // namespace

// Files without the element, or with it set in any case, carry their algorithm over to the mode.
TEST(CFanFileTest, OlderFilesTakeTheirModeFromTheAlgorithm)
{
    struct SCase
    {
        const char* szRecover;
        const char* szAlgorithm;
        int nMode;
    };
    const SCase asCases[] = {
        {"missing", "4", 1}, {"TRUE", "3", 3},    {"true", "0", 2},
        {"missing", "1", 2}, {"missing", "2", 0}, {"false", "4", 3},
    };
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("older.vlm").toStdString();
    for (const SCase& c : asCases)
    {
        TestTreeDocument cSaved;
        ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));
        ASSERT_EQ("written", PythonOutput(c_szOlderFileWriter,
                                          {QString::fromStdString(strPath), c.szRecover, c.szAlgorithm, "3"}));
        TestTreeDocument cLoaded;
        ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
        EXPECT_EQ(c.nMode, cLoaded.m_cModel.m_pFan->m_pMode->GetAsInt()) << c.szRecover << " " << c.szAlgorithm;
    }
}

TEST(CFanFileTest, SavedFilesAskForNoRecovery)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("current.vlm").toStdString();
    TestTreeDocument cSaved;
    cSaved.m_cModel.m_pFan->m_pAlgorithm->SetAsInt(4);
    cSaved.m_cModel.m_pFan->m_pMode->SetAsInt(3);
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));
    EXPECT_EQ("false", PythonOutput(R"PY(
import sys, gzip, xml.etree.ElementTree as ET
print(' '.join(e.text for e in ET.parse(gzip.open(sys.argv[1])).getroot().iter('RecoverWindFromV8')))
)PY",
                                    {QString::fromStdString(strPath)}));
    TestTreeDocument cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    EXPECT_EQ(3, cLoaded.m_cModel.m_pFan->m_pMode->GetAsInt());
}

// A mode read back from a file is no new choice: the legacy switches stored beside it stay.
TEST(CFanFileTest, LoadingKeepsTheStoredLegacySwitches)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("games.vlm").toStdString();
    TestTreeDocument cSaved;
    CFan& cFan = *cSaved.m_cModel.m_pFan;
    cFan.m_pMode->SetAsInt(1);
    cFan.InvokeCalculate();
    cFan.m_pGlobalEnabled->SetAsBool(true);
    cFan.m_asBranches[0].m_pStyle->SetAsInt(2);
    cFan.m_pLeafEnabled->SetAsBool(true);
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));

    TestTreeDocument cLoaded;
    TestSysApp::Get().m_bLoading = true; // as the main window answers while a file loads
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    TestSysApp::Get().m_bLoading = false;
    CFan& cBack = *cLoaded.m_cModel.m_pFan;
    EXPECT_EQ(cBack.m_pMode->GetAsInt(), 1);
    EXPECT_TRUE(cBack.m_pGlobalEnabled->GetAsBool());
    EXPECT_EQ(cBack.m_asBranches[0].m_pStyle->GetAsInt(), 2);
    EXPECT_TRUE(cBack.m_pLeafEnabled->GetAsBool());
}

// The light and the wind object share one class identifier: the document must not find either
// by it. Each keeps its own element, and an undo record of the wind object restores only it.
TEST(CFanFileTest, TheLightAndTheWindObjectShareAnIdentifierButNotTheirElements)
{
    TestSysApp::Get().Reset();
    TestTreeDocument cDocument;
    CFan& cFan = *cDocument.m_cModel.m_pFan;
    ZizLight& cLight = *cDocument.m_cModel.m_pLight;
    ASSERT_EQ(cFan.GetClassID(), cLight.GetClassID());
    EXPECT_NE(cFan.GetType(), cLight.GetType());

    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("both.vlm").toStdString();
    cFan.m_pGustFrequency->SetAsDouble(0.75);
    ASSERT_TRUE(cDocument.SaveFile(strPath, nullptr));
    EXPECT_EQ("1 1 yes no", PythonOutput(R"PY(
import sys, gzip, xml.etree.ElementTree as ET
root = ET.parse(gzip.open(sys.argv[1])).getroot()
fans, lights = root.findall('.//Fan'), root.findall('.//Light')
def wind(e):
    props = e.find('Properties')
    return props is not None and any((p.get('Name') or p.findtext('Name')) == 'Gusting:Frequency' for p in props)
print(len(fans), len(lights), 'yes' if wind(fans[0]) else 'no', 'yes' if wind(lights[0]) else 'no')
)PY",
                                         {QString::fromStdString(strPath)}));

    cDocument.BindHost();
    cFan.InvokeCalculate();
    const std::string strBefore = DumpFan(cFan);
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(&cFan, "property change", false);
    cFan.m_pGustFrequency->SetAsDouble(0.25);
    cDocument.EndUndoBufferRecord();
    cDocument.Undo();
    EXPECT_EQ(strBefore, DumpFan(cFan));
    EXPECT_EQ(cLight.GetName(), "Light");
}
