#pragma once

#include "export/geometry/CTreeGeometryExporter.h"

// Writes a game export as an older runtime binary file, in the fixed game grouping.
class CTreeGeometryGameExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryGameExporter();
    ~CTreeGeometryGameExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "vq"; }
    std::string GetName() override { return "     Ormel / UnrealEngine"; }
    int GetWantedWindAlgorithm() override { return 2; }
    bool RequiresFixedGrouping() override { return true; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
};

extern CTreeGeometryGameExporter STATIC_CTreeGeometryGameExporter;
