#pragma once

#include "export/geometry/CTreeGeometryExporter.h"

// Writes a game export as a newer runtime binary file.
class CTreeGeometryGameExporter9 : public CTreeGeometryExporter
{
public:
    CTreeGeometryGameExporter9();
    ~CTreeGeometryGameExporter9() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "vq9"; }
    std::string GetName() override { return "     Ormel / UnrealEngine"; }
    int GetWantedWindAlgorithm() override { return 1; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
};

extern CTreeGeometryGameExporter9 STATIC_CTreeGeometryGameExporter9;
