#pragma once

#include "export/geometry/CTreeGeometryExporter.h"

// Writes a game export as a CGF geometry file.
class CTreeGeometryCGFExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryCGFExporter();
    ~CTreeGeometryCGFExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "cgf"; }
    std::string GetName() override { return "   Lumberyard"; }
    int GetWantedWindAlgorithm() override { return 3; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
};

extern CTreeGeometryCGFExporter STATIC_CTreeGeometryCGFExporter;
