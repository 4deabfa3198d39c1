#pragma once

#include "export/geometry/CTreeGeometryExporter.h"

// Writes a game export for the runtime SDK, in the fixed game grouping.
class CTreeGeometryCustomGameExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryCustomGameExporter();
    ~CTreeGeometryCustomGameExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "vqsdk"; }
    std::string GetName() override { return "   Verdelune Runtime SDK"; }
    int GetWantedWindAlgorithm() override { return 1; }
    bool RequiresFixedGrouping() override { return true; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
};

extern CTreeGeometryCustomGameExporter STATIC_CTreeGeometryCustomGameExporter;
