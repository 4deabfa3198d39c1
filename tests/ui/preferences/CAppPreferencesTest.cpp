#include "ui/preferences/CAppPreferences.h"

#include "model/CMessageReporter.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/ExternalTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Points the default settings store at a fresh folder for each test.
class CAppPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QCoreApplication::setOrganizationName("VerdeluneTests");
        QCoreApplication::setApplicationName("Preferences");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        CTreeModel::m_eSelectStyle = CTreeModel::SELECT_STYLE_OUTLINE;
        CMessageReporter::m_eWindowStyle = 0;
        CMessageReporter::m_bFullMessage = true;
    }

    QString StorePath() const { return QSettings().fileName(); }

    void WriteStore(const char* pText)
    {
        QDir().mkpath(QFileInfo(StorePath()).path());
        QFile file(StorePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pText);
    }

    QTemporaryDir m_dir;
};

void ExpectDefaults(const CAppPreferences& p)
{
    const CAppPreferences def;
    EXPECT_EQ(p.m_fDisplayScaling2, def.m_fDisplayScaling2);
    EXPECT_EQ(p.m_nSamples, 2);
    EXPECT_EQ(p.m_nShadowSamples, 1);
    EXPECT_EQ(p.m_nMaxTextureResolution, 2048);
    EXPECT_EQ(p.m_fSizeIndicator, 6.0f);
    EXPECT_EQ(p.m_fTexelDensityTarget, 256.0f);
    EXPECT_EQ(p.m_fAutosaveInterval, 5.0f);
    EXPECT_TRUE(p.m_bEnableAutosave);
    EXPECT_FALSE(p.m_bAlwaysUseNativeFileDialog);
}
} // namespace

TEST_F(CAppPreferencesTest, AllKeysAreWrittenInOrderAndReadBackByConfigparser)
{
    CAppPreferences prefs;
    prefs.m_fSizeIndicator = 1.8288f;
    prefs.m_nSamples = 3;
    prefs.m_bReverseZooming = true;
    CMessageReporter::m_eWindowStyle = 2;
    prefs.SavePreferences();
    QSettings().sync();

    // Python's own INI reader sees the 29 keys with the values written.
    const std::string strOut = PythonOutput(R"(
import configparser, sys
c = configparser.RawConfigParser()
c.optionxform = str
c.read(sys.argv[1])
s = c['preferences']
print(len(s), s['m_fSizeIndicator'], s['m_nSamples'], s['m_bReverseZooming'], s['m_bUseGroupStacking'],
      s['WindowMessageStyle'], s['WindowMessageFull'], s['SelectionStyle'], s['m_nMaxTextureResolution'])
)",
                                            {StorePath()});
    ASSERT_FALSE(strOut.empty());
    float fHeight = 0.0f;
    char aRest[256] = {};
    int nKeys = 0;
    ASSERT_EQ(std::sscanf(strOut.c_str(), "%d %f %255[^\n]", &nKeys, &fHeight, aRest), 3) << strOut;
    EXPECT_EQ(nKeys, 29);
    EXPECT_FLOAT_EQ(fHeight, 1.8288f);
    EXPECT_STREQ(aRest, "3 true false 2 true 0 2048");

    CAppPreferences loaded;
    CMessageReporter::m_eWindowStyle = 0;
    loaded.LoadPreferences();
    EXPECT_EQ(loaded.m_fSizeIndicator, 1.8288f);
    EXPECT_EQ(loaded.m_nSamples, 3);
    EXPECT_TRUE(loaded.m_bReverseZooming);
    EXPECT_EQ(CMessageReporter::m_eWindowStyle, 2);
}

TEST_F(CAppPreferencesTest, EmptyStoreKeepsDefaultsAndSavedGroupStackingReadsFalse)
{
    CAppPreferences prefs;
    prefs.LoadPreferences();
    ExpectDefaults(prefs);

    QSettings().setValue("preferences/m_bUseGroupStacking", true);
    QSettings().setValue("preferences/m_nSamples", 3);
    prefs.LoadPreferences();
    EXPECT_FALSE(prefs.m_bUseGroupStacking);
    EXPECT_EQ(prefs.m_nSamples, 3);
    EXPECT_EQ(prefs.m_nShadowSamples, 1);
}

TEST_F(CAppPreferencesTest, GarbageKeepsTheOldValueAndOutOfRangeLoadsClamped)
{
    WriteStore("[preferences]\n"
               "m_fAutosaveInterval=soon\n"
               "m_bEnableAutosave=perhaps\n"
               "m_bMultithreading=false\n"
               "m_fDisplayScaling2=12\n"
               "m_nSamples=-4\n"
               "m_nShadowSamples=7\n"
               "m_nMaxTextureResolution=100000\n"
               "m_fSizeIndicator=nan\n"
               "m_fTexelDensityTarget=-1\n"
               "m_nFanVisibility=5\n"
               "m_eControlScheme=2\n"
               "m_eMaterialLoadOtherMaps=9\n"
               "m_eMeshLoadOtherLods=x\n"
               "SelectionStyle=3\n"
               "WindowMessageStyle=-1\n"
               "WindowMessageFull=0\n");
    ASSERT_FALSE(HasFatalFailure());
    CAppPreferences prefs;
    prefs.m_eMeshLoadOtherLods = 2;
    prefs.LoadPreferences();
    EXPECT_EQ(prefs.m_fAutosaveInterval, 5.0f);
    EXPECT_TRUE(prefs.m_bEnableAutosave);
    EXPECT_FALSE(prefs.m_bMultithreading);
    EXPECT_EQ(prefs.m_fDisplayScaling2, 3.0f);
    EXPECT_EQ(prefs.m_nSamples, 0);
    EXPECT_EQ(prefs.m_nShadowSamples, 4);
    EXPECT_EQ(prefs.m_nMaxTextureResolution, 8192);
    EXPECT_EQ(prefs.m_fSizeIndicator, 6.0f);
    EXPECT_EQ(prefs.m_fTexelDensityTarget, 0.0f);
    EXPECT_EQ(prefs.m_nFanVisibility, 2);
    EXPECT_EQ(prefs.m_eControlScheme, 2);
    EXPECT_EQ(prefs.m_eMaterialLoadOtherMaps, 2);
    EXPECT_EQ(prefs.m_eMeshLoadOtherLods, 2);
    EXPECT_EQ(CTreeModel::m_eSelectStyle, 1);
    EXPECT_EQ(CMessageReporter::m_eWindowStyle, 0);
    EXPECT_FALSE(CMessageReporter::m_bFullMessage);
}

TEST_F(CAppPreferencesTest, AutosaveIntervalIsAtLeastOneMinute)
{
    QSettings().setValue("preferences/m_fAutosaveInterval", 0.0);
    CAppPreferences prefs;
    prefs.LoadPreferences();
    EXPECT_EQ(prefs.m_fAutosaveInterval, 1.0f);
}

TEST(CAppPreferencesUnitsTest, NearestUnitOfAHeight)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    const struct
    {
        float m_fHeight;
        int m_nUnit;
    } aCases[] = {{6.0f, 5}, {1.8288f, 1}, {4.0f, 4},  {3.99f, 4}, {1000.0f, 2}, {100.0f, 6},
                  {0.0f, 3}, {0.5f, 0},    {-6.0f, 3}, {fNaN, 5},  {fInf, 5},    {-fInf, 5}};
    for (const auto& c : aCases)
        EXPECT_EQ(CAppPreferences::HeightFtoE(c.m_fHeight), c.m_nUnit) << c.m_fHeight;
}

TEST(CAppPreferencesUnitsTest, UnitTablesAndValuesPastThem)
{
    using E = CAppPreferences::EHeightIndicator;
    EXPECT_EQ(CAppPreferences::MetersPerUnit(static_cast<E>(7)), 0.3048f);
    EXPECT_EQ(CAppPreferences::MetersPerUnit(CAppPreferences::HEIGHT_MILE), 1609.344f);
    EXPECT_EQ(CAppPreferences::HeightToString(CAppPreferences::HEIGHT_CENTIMETER), "Centimeter");
    EXPECT_EQ(CAppPreferences::HeightEtoF(CAppPreferences::HEIGHT_YARD), 2.0f);
    // Past the table the last unit answers, not memory beyond it.
    EXPECT_EQ(CAppPreferences::HeightEtoF(static_cast<E>(9)), 72.0f);
    EXPECT_EQ(CAppPreferences::HeightToString(static_cast<E>(9)), "Inch");
    // Six feet in metres, converted through the tables, is 1.8288 metres.
    EXPECT_NEAR(6.0f * CAppPreferences::HeightEtoF(CAppPreferences::HEIGHT_METER) /
                    CAppPreferences::HeightEtoF(CAppPreferences::HEIGHT_FOOT),
                1.8288f, 1e-6f);
}
