#pragma once

// Small export snapshots for the USD exporter tests, built by hand.
#include "export/geometry/CTreeGeometry.h"
#include "export/usd/CUSDExportServices.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A child batch of the parent, owned by it.
STreeGeometryBatch& AddBatch(STreeGeometryBatch& sParent, const std::string& strName);
// One triangle of the material at the three corners (as points and vertex records).
void AddTriangle(STreeGeometryBatch& sBatch, unsigned uiMaterial, const ZizVec3& a, const ZizVec3& b, const ZizVec3& c);
CAssets::SMaterial USDMaterial(int nId, const std::string& strName, bool bTwoSided = false,
                               const std::string& strColorFile = std::string());

// Services of a test: the default ones, with the failures and packers a test asks for.
class CFixtureServices : public CUSDExportServices
{
public:
    bool m_bMaterialsFail = false;
    bool m_bPackerMissing = false;
    // Runs at each animation step with the frame number the step reached.
    std::function<void(CTreeGeometry&, int)> m_fnOnStep;
    // Fills the packed data of a batch in place of the default packing.
    std::function<void(STreeGeometryBatch*, SPackedData&)> m_fnPack;
    std::vector<std::pair<std::string, float>> m_vProgress;

    bool ExportMaterials(CTreeGeometry& cGeometry, const std::string& strFile, const std::string& strPath) override
    {
        return !m_bMaterialsFail && CUSDExportServices::ExportMaterials(cGeometry, strFile, strPath);
    }
    bool StepAnimation(CTreeGeometry& cGeometry) override
    {
        const bool bMore = CUSDExportServices::StepAnimation(cGeometry);
        if (m_fnOnStep)
            m_fnOnStep(cGeometry, cGeometry.m_nAnimationFrame);
        return bMore;
    }
    bool LoadMeshPacker(CTreeGeometry& cGeometry) override
    {
        return !m_bPackerMissing && CUSDExportServices::LoadMeshPacker(cGeometry);
    }
    void PackBatch(CTreeGeometry& cGeometry, STreeGeometryBatch* pBatch, SPackedData& sData) override
    {
        if (m_fnPack)
            m_fnPack(pBatch, sData);
        else
            CUSDExportServices::PackBatch(cGeometry, pBatch, sData);
    }
};

// A fresh folder under the system's temporary folder, removed with the object.
struct SUSDTempDir
{
    SUSDTempDir();
    ~SUSDTempDir();
    std::string File(const std::string& strName) const { return (m_path / strName).string(); }
    std::filesystem::path m_path;
};
