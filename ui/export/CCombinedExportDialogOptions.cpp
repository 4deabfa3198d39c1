#include "ui/export/CCombinedExportDialog.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QFileInfo>

namespace
{
using E = SExportOptions;

std::vector<std::string> FileBaseNames(const std::string& strFolder, const QString& strFilter)
{
    std::vector<std::string> vNames;
    const QDir cDir(QString::fromStdString(strFolder));
    for (const QFileInfo& cFile : cDir.entryInfoList({strFilter}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        vNames.push_back(cFile.completeBaseName().toStdString());
    return vNames;
}

std::vector<int> Counting(size_t nCount)
{
    std::vector<int> vValues(nCount);
    for (size_t i = 0; i < nCount; ++i)
        vValues[i] = static_cast<int>(i);
    return vValues;
}

std::vector<std::string> TextureFormats()
{
    std::vector<std::string> vNames = {"BMP", "DDS", "EXR", "JPEG", "PNG", "TGA", "TIFF"};
    // The tool's path is tested as written: the variable in it is not expanded.
    if (QFileInfo::exists("%SCE_PROSPERO_SDK_DIR%/host_tools/bin/image2gnf.exe"))
        vNames.push_back("GNF");
    return vNames;
}
} // namespace

void CCombinedExportDialog::SetupEnumerations()
{
    auto Names = [this](int nIndex, const std::vector<std::string>& vNames, const std::vector<int>& vValues = {}) {
        Option(nIndex)->SetEnumerationNames(vNames, vValues);
    };
    Names(E::COMBINED_TREE_FILENAMES, {"Sequential", "Tree name"});
    Names(E::GROUPING, {"Hierarchy", "Material", "Geometry type", "Generator"}, {0, 1, 2, 3});
    Names(E::GROUPING_LOD, {"Highest only", "All LODs", "LODs + billboard", "Billboard only"});
    Names(E::GROUPING_HIERARCHY_LEVEL,
          {"0 - All", "1 - Trunk", "2 - Major branches", "3", "4", "5", "6", "7", "8", "9"});
    Names(E::TRANSFORM_CONVERT_UNIT, {"None", "Kilometer", "Meter", "Centimeter", "Mile", "Yard", "Foot", "Inch"});
    Names(E::TEXTURE_SAVE_FORMAT, TextureFormats());
    Names(E::TEXTURE_MAX_RESOLUTION, {"Original", "8192", "4096", "2048", "1024", "512", "256"},
          {99999999, 8192, 4096, 2048, 1024, 512, 256});
    const std::vector<std::string> vAtlas = {"8192", "4096", "2048", "1024", "512", "256"};
    const std::vector<int> vAtlasValues = {8192, 4096, 2048, 1024, 512, 256};
    Names(E::TEXTURE_ATLAS_RESOLUTION, vAtlas, vAtlasValues);
    Names(E::TEXTURE_BILLBOARD_RESOLUTION, vAtlas, vAtlasValues);
    Names(E::ATLAS_INCLUDE, {"Nothing", "Non-wrapping", "Everything"});
    std::vector<std::string> vFaces;
    for (int n = 3; n <= 16; ++n)
        vFaces.push_back(std::to_string(n));
    std::vector<int> vFaceValues = Counting(vFaces.size());
    for (int& n : vFaceValues)
        n += 3;
    Names(E::BILLBOARD_COUNT, vFaces, vFaceValues);
    Option(E::BILLBOARD_TOP_DOWN_HEIGHT)->SetClamp(0.0f, 1.0f);
    Option(E::ANIMATION_WIND_STRENGTH)->SetClamp(0.0f, 1.0f);
    Names(E::ANIMATION_WIND_STRENGTH_FROM, {"Current", "Custom", "Timeline"});
    Names(E::CACHE_ALEMBIC_LEAF_REFS, {"Transforms", "Particles"});
    Names(E::FBX_AXIS, {"Maya Y-up", "Maya Z-up", "3D Studio MAX", "Lightwave", "Motionbuilder", "OpenGL", "DirectX"});
    Names(E::FBX_CACHE_FORMAT, {"MCX", "MCC", "PC2"});
    Names(E::FBX_ROOT_OBJECT, {"None", "Transform", "LOD group"});
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    const std::vector<std::string> vVertex = FileBaseNames(strExe + "/../vertex_packing", "*.xml");
    Names(E::SDK_VERTEX_PACKING, vVertex, Counting(vVertex.size()));
    Names(E::SDK_BILLBOARD_VERTEX_PACKING, vVertex, Counting(vVertex.size()));
    const std::vector<std::string> vMesh = FileBaseNames(strExe + "/../mesh_packing", "*.lua");
    Names(E::MESH_PACKING, vMesh, Counting(vMesh.size()));
    FillTexturePacking();
    // The first real values: the default record mapped onto the properties.
    SExportOptions sDefaults;
    LoadFrom(sDefaults);
}

bool CCombinedExportDialog::IsPropertyButton(ZizProperty* pProperty) const
{
    return pProperty != nullptr && pProperty == m_apOptions[E::INCLUDE_VERTEX_COLOR];
}

bool CCombinedExportDialog::MeshPackingIsDefault()
{
    return m_setProperties.count(E::MESH_PACKING) == 0 || Option(E::MESH_PACKING)->GetAsInt() == 0;
}
