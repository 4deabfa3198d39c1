#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/CTreeGeometryExporter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

class CFakeExporter : public CTreeGeometryExporter
{
public:
    CFakeExporter(std::string strExtension, std::string strName, bool bGame)
        : m_strExtension(std::move(strExtension)), m_strName(std::move(strName)), m_bGame(bGame)
    {
    }
    bool IsGameExporter() override { return m_bGame; }
    std::string GetExtension() override { return m_strExtension; }
    std::string GetName() override { return m_strName; }
    bool Export(CTreeGeometry*, const std::string&) override { return true; }

private:
    std::string m_strExtension;
    std::string m_strName;
    bool m_bGame;
};

// Runs each test on empty registries and puts the real ones back afterwards.
class ExporterRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::swap(m_mapMesh, CTreeGeometryExporter::GetRegistry(false));
        std::swap(m_mapGame, CTreeGeometryExporter::GetRegistry(true));
    }
    void TearDown() override
    {
        std::swap(m_mapMesh, CTreeGeometryExporter::GetRegistry(false));
        std::swap(m_mapGame, CTreeGeometryExporter::GetRegistry(true));
    }
    CTreeGeometryExporter::ExporterMap m_mapMesh;
    CTreeGeometryExporter::ExporterMap m_mapGame;
};

} // namespace

TEST_F(ExporterRegistry, LookupUsesTheLowerCasedTextAfterTheLastDot)
{
    CFakeExporter cFbx("fbx", "    Autodesk FBX", false);
    CFakeExporter cUpper("ABC", "Upper", false);
    CTreeGeometryExporter::Register("fbx", &cFbx);
    CTreeGeometryExporter::Register("ABC", &cUpper);

    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("/a/tree.FBX"), &cFbx);
    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("tree"), nullptr);
    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("my.dir/tree"), nullptr);
    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("tree.ABC"), nullptr);
    EXPECT_EQ(CTreeGeometryExporter::GetGameExporterForFilename("tree.fbx"), nullptr);
}

TEST_F(ExporterRegistry, RegisteringReplacesOnlyInTheExportersOwnRegistry)
{
    CFakeExporter cMesh("obj", "   Wavefront OBJ", false);
    CFakeExporter cGame("obj", "  Wavefront OBJ", true);
    CFakeExporter cCustom("obj", "Custom", false);
    CTreeGeometryExporter::Register("obj", &cMesh);
    CTreeGeometryExporter::Register("obj", &cGame);
    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("t.obj"), &cMesh);
    EXPECT_EQ(CTreeGeometryExporter::GetGameExporterForFilename("t.obj"), &cGame);

    CTreeGeometryExporter::Register("obj", &cCustom);
    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("t.obj"), &cCustom);
    EXPECT_EQ(CTreeGeometryExporter::GetGameExporterForFilename("t.obj"), &cGame);

    // The key goes whatever exporter is passed; the built-in one does not come back.
    CTreeGeometryExporter::Unregister("obj", &cMesh);
    EXPECT_EQ(CTreeGeometryExporter::GetExporterForFilename("t.obj"), nullptr);
    EXPECT_EQ(CTreeGeometryExporter::GetGameExporterForFilename("t.obj"), &cGame);
}

TEST_F(ExporterRegistry, FileTypeListIsOrderedByLeadingBlanksThenBytes)
{
    EXPECT_EQ(CTreeGeometry::GetExportFilenameFilters(false), "");

    CFakeExporter aMesh[] = {{"abc", "  Alembic IO", false},
                             {"fbx", "    Autodesk FBX", false},
                             {"obj", "   Wavefront OBJ", false},
                             {"usd", "  Universal Scene Description", false},
                             {"vqe", "Verdelune Pipeline SDK", false},
                             {"xml", "Verdelune Raw XML", false}};
    for (CFakeExporter& cExporter : aMesh)
        CTreeGeometryExporter::Register(cExporter.GetExtension(), &cExporter);
    EXPECT_EQ(CTreeGeometry::GetExportFilenameFilters(false),
              "Autodesk FBX (*.fbx);;Wavefront OBJ (*.obj);;Alembic IO (*.abc);;"
              "Universal Scene Description (*.usd);;Verdelune Pipeline SDK (*.vqe);;"
              "Verdelune Raw XML (*.xml)");

    CFakeExporter cVq9("vq9", "     Ormel / UnrealEngine", true);
    CFakeExporter cVq("vq", "     Ormel / UnrealEngine", true);
    CTreeGeometryExporter::Register("vq9", &cVq9);
    CTreeGeometryExporter::Register("vq", &cVq);
    EXPECT_EQ(CTreeGeometry::GetExportFilenameFilters(true),
              "Ormel / UnrealEngine (*.vq);;Ormel / UnrealEngine (*.vq9)");
}
