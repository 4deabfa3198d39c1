#include "export/geometry/CTreeGeometry.h"
#include "export/manager/CAnalytics.h"
#include "export/manager/CExportManager.h"
#include "model/tree/CTreeModel.h"

#include <initializer_list>

namespace
{
unsigned SumPolygons(const CTreeModel::SStats& sStats, std::initializer_list<int> lTypes)
{
    unsigned uiSum = 0;
    for (int nType : lTypes)
        uiSum += sStats.m_auiPolygons[nType];
    return uiSum;
}

std::string Decimal(unsigned uiValue)
{
    return std::to_string(static_cast<int>(uiValue));
}
} // namespace

void CExportManager::Analytics(std::vector<CTreeGeometry*>& vGeometries, std::map<std::string, std::string>& mapFields)
{
    for (CTreeGeometry* pGeometry : vGeometries)
    {
        if (pGeometry == nullptr || pGeometry->m_pModel == nullptr)
            continue;
        const CTreeModel::SStats& sStats = pGeometry->m_pModel->m_sStats;
        mapFields["TreeID"] = "Not available";
        mapFields["BoneCount"] = Decimal(sStats.m_uiBones);
        mapFields["PolyCountBranches"] = Decimal(SumPolygons(sStats, {0, 1, 3, 4, 5}));
        mapFields["PolyCountFronds"] = Decimal(SumPolygons(sStats, {6}));
        mapFields["PolyCountLeaves"] = Decimal(SumPolygons(sStats, {7, 8, 9, 10, 19}));
        mapFields["PolyCountZones"] = Decimal(SumPolygons(sStats, {11, 15}));
        CAnalytics::Get()->EventInternal("razizizid.verdelune.export.v7", mapFields);
    }
}
