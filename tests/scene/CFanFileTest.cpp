#include "scene/CFan.h"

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
