#pragma once

#include "platform/usd/Usd.h"

#include <string>

class CTreeGeometry;

// Sets the layer's diagnostics quiet and registers the plug-ins of the application data folder.
void PrepareUSDLibrary();

// The file a USD export writes: the target's folder, its base name (text after the last "/" or
// "\", without its last extension) in file-name form, and ".usd".
std::string USDOutputPath(const std::string& strTarget);

// Meters per unit of a unit code (kilometre, metre, centimetre, mile, yard, foot, inch); 0.3048
// for any other code.
double USDMetersPerUnit(int nUnitCode);

// Custom layer data from the model's tree information, the up axis and the meters per unit.
void WriteUSDStageMetadata(const pxr::UsdStagePtr& pStage, const CTreeGeometry& cGeometry);

// Makes the root prim of the root batch the stage's default prim.
void SetUSDDefaultPrim(const pxr::UsdStagePtr& pStage, const CTreeGeometry& cGeometry);

// Reports export progress through the host application, when there is one.
void ReportUSDProgress(const char* pText, float fFraction);
// Whether the host application reports the running export cancelled.
bool USDExportCancelled();
