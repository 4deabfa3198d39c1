#include "export/alembic/CTreeGeometryAlembicExporter.h"
#include "export/cgf/CTreeGeometryCGFExporter.h"
#include "export/game/CTreeGeometryGameExporter.h"
#include "export/game/CTreeGeometryGameExporter9.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/obj/CTreeGeometryOBJExporter.h"
#include "export/obj/CTreeGeometryOBJGameExporter.h"
#include "export/pipeline/CTreeGeometryPipelineExporter.h"
#include "export/raw/CTreeGeometryRawExporter.h"
#include "export/raw/CTreeGeometryRawExporterGame.h"
#include "export/sdk/CTreeGeometryCustomGameExporter.h"
#include "export/usd/CTreeGeometryUSDExporter.h"
#include "export/usd/CTreeGeometryUSDGameExporter.h"
#include "tests/support/TestSysApp.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <string>

namespace
{

struct SBuiltIn
{
    CTreeGeometryExporter* m_pExporter;
    const char* m_pszStatic;
    bool m_bGame;
    const char* m_pszKey;
    const char* m_pszName;
    int m_nWind;
    bool m_bFixedGrouping;
    bool m_bWrites = false; // false: the format has no writer yet
};

// This test binary links the libraries as the executable does, so its registries are the ones
// the program starts with.
const SBuiltIn c_aBuiltIns[] = {
    {&STATIC_CTreeGeometryAlembicExporter, "STATIC_CTreeGeometryAlembicExporter", false, "abc", "  Alembic IO", 4,
     false},
    {&STATIC_CTreeGeometryPipelineExporter, "STATIC_CTreeGeometryPipelineExporter", false, "vqe",
     "Verdelune Pipeline SDK", 4, false, true},
    {&STATIC_CTreeGeometryOBJExporter, "STATIC_CTreeGeometryOBJExporter", false, "obj", "   Wavefront OBJ", 4, false,
     true},
    {&STATIC_CTreeGeometryOBJGameExporter, "STATIC_CTreeGeometryOBJGameExporter", true, "obj", "  Wavefront OBJ", 4,
     false, true},
    {&STATIC_CTreeGeometryRawExporter, "STATIC_CTreeGeometryRawExporter", false, "xml", "Verdelune Raw XML", 4, false,
     true},
    {&STATIC_CTreeGeometryRawExporterGame, "STATIC_CTreeGeometryRawExporterGame", true, "xml", "Verdelune Raw XML", 4,
     true, true},
    {&STATIC_CTreeGeometryUSDExporter, "STATIC_CTreeGeometryUSDExporter", false, "usd", "  Universal Scene Description",
     4, false, true},
    {&STATIC_CTreeGeometryUSDGameExporter, "STATIC_CTreeGeometryUSDGameExporter", true, "usd",
     " Universal Scene Description", 4, false, true},
    {&STATIC_CTreeGeometryCGFExporter, "STATIC_CTreeGeometryCGFExporter", true, "cgf", "   Lumberyard", 3, false},
    {&STATIC_CTreeGeometryCustomGameExporter, "STATIC_CTreeGeometryCustomGameExporter", true, "vqsdk",
     "   Verdelune Runtime SDK", 1, true},
    {&STATIC_CTreeGeometryGameExporter, "STATIC_CTreeGeometryGameExporter", true, "vq", "     Ormel / UnrealEngine", 2,
     true},
    {&STATIC_CTreeGeometryGameExporter9, "STATIC_CTreeGeometryGameExporter9", true, "vq9", "     Ormel / UnrealEngine",
     1, false},
};

} // namespace

TEST(ExporterRegistry, BuiltInExportersAreRegisteredAtStartUnderTheirKeys)
{
    for (const SBuiltIn& s : c_aBuiltIns)
    {
        SCOPED_TRACE(s.m_pszKey);
        CTreeGeometryExporter* pExporter = s.m_pExporter;
        EXPECT_EQ(pExporter->IsGameExporter(), s.m_bGame);
        EXPECT_EQ(pExporter->GetExtension(), s.m_pszKey);
        EXPECT_EQ(pExporter->GetName(), s.m_pszName);
        EXPECT_EQ(pExporter->GetWantedWindAlgorithm(), s.m_nWind);
        EXPECT_EQ(pExporter->RequiresFixedGrouping(), s.m_bFixedGrouping);
        EXPECT_TRUE(pExporter->m_strFilename.empty());

        // Found in its own registry, by a file name in any case, and not in the other one.
        const std::string strUpper = "/out/Tree." + QString(s.m_pszKey).toUpper().toStdString();
        CTreeGeometryExporter* pMesh = CTreeGeometryExporter::GetExporterForFilename(strUpper);
        CTreeGeometryExporter* pGame = CTreeGeometryExporter::GetGameExporterForFilename(strUpper);
        EXPECT_EQ(s.m_bGame ? pGame : pMesh, pExporter);
        // Formats with a mesh and a game exporter (OBJ, raw XML, USD) are in both registries.
        bool bTwin = false;
        for (const SBuiltIn& o : c_aBuiltIns)
            bTwin = bTwin || (o.m_bGame != s.m_bGame && std::string(o.m_pszKey) == s.m_pszKey);
        if (!bTwin)
        {
            EXPECT_EQ(s.m_bGame ? pMesh : pGame, nullptr);
        }
    }
}

TEST(ExporterRegistry, FileTypeListsOrderTheBuiltInEntriesByLeadingBlanks)
{
    // Other formats sit between these entries; their relative order is fixed.
    const std::string strGame = CTreeGeometry::GetExportFilenameFilters(true);
    const char* apszGame[] = {"Ormel / UnrealEngine (*.vq);;", "Ormel / UnrealEngine (*.vq9)", "Lumberyard (*.cgf)",
                              "Verdelune Runtime SDK (*.vqsdk)"};
    size_t nAt = 0;
    for (const char* pszEntry : apszGame)
    {
        const size_t nFound = strGame.find(pszEntry, nAt);
        ASSERT_NE(nFound, std::string::npos) << pszEntry << " after " << nAt << " in " << strGame;
        nAt = nFound;
    }
    const std::string strMesh = CTreeGeometry::GetExportFilenameFilters(false);
    EXPECT_LT(strMesh.find("Alembic IO (*.abc)"), strMesh.find("Verdelune Pipeline SDK (*.vqe)")) << strMesh;
    EXPECT_EQ(strGame.rfind("Ormel", 0), 0u) << "five leading blanks come first";
}

TEST(ExporterRegistry, TheExecutableKeepsEveryBuiltInExporterObject)
{
    // Self-registering objects that nothing names are easy for a linker to drop; the program's
    // own symbol table shows they are there.
    QProcess cNm;
    cNm.start("nm", {"-C", QString(VERDELUNE_BUILD_DIR) + "/bin/verdelune"});
    ASSERT_TRUE(cNm.waitForFinished(60000));
    const std::string strSymbols = cNm.readAllStandardOutput().toStdString();
    ASSERT_FALSE(strSymbols.empty());
    for (const SBuiltIn& s : c_aBuiltIns)
        EXPECT_NE(strSymbols.find(std::string(" ") + s.m_pszStatic + "\n"), std::string::npos) << s.m_pszStatic;
}

TEST(ExporterRegistry, FormatsWithoutAWriterFailWithAConsoleError)
{
    TestSysApp& cApp = TestSysApp::Get();
    cApp.TakeConsole();
    for (const SBuiltIn& s : c_aBuiltIns)
    {
        if (s.m_bWrites)
            continue;
        const std::string strTarget = std::string("/nowhere/tree.") + s.m_pszKey;
        EXPECT_FALSE(s.m_pExporter->Export(nullptr, strTarget)) << s.m_pszKey;
        const std::string strConsole = cApp.TakeConsole();
        EXPECT_EQ(strConsole.rfind("<error>", 0), 0u) << strConsole;
        EXPECT_NE(strConsole.find(strTarget), std::string::npos) << strConsole;
        s.m_pExporter->m_strFilename.clear();
    }
}

TEST(ExporterRegistry, ThePipelineExporterOnlyRemembersItsTarget)
{
    CTreeGeometry cGeometry;
    EXPECT_TRUE(STATIC_CTreeGeometryPipelineExporter.Export(&cGeometry, "/out/tree.vqe"));
    EXPECT_EQ(STATIC_CTreeGeometryPipelineExporter.m_strFilename, "/out/tree.vqe");
    EXPECT_EQ(STATIC_CTreeGeometryPipelineExporter.m_pGeometry, &cGeometry);
    STATIC_CTreeGeometryPipelineExporter.m_strFilename.clear();
    STATIC_CTreeGeometryPipelineExporter.m_pGeometry = nullptr;
}
