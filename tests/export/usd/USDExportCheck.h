#pragma once

// Independent readers of the USD files the exporters write: a strict Python reader of the text
// format (usda_check.py) and tinyusdz, run in Node when it is installed.
#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

// The Python reader's summary of the layer; fails the test when the text does not parse or breaks
// a schema rule the reader checks.
QJsonObject CheckUsdLayer(const std::string& strPath);

// A property of a prim in that summary (an empty object when either is missing).
QJsonObject UsdProperty(const QJsonObject& layer, const std::string& strPrim, const std::string& strProperty);
// The numbers of a JSON array.
std::vector<double> UsdNumbers(const QJsonArray& a);
bool HasUsdPrim(const QJsonObject& layer, const std::string& strPrim);

// tinyusdz's answer; *pAvailable is false (and the object empty) when Node or tinyusdz is missing.
// The package is looked up in $VERDELUNE_TINYUSDZ_DIR, then in the source tree's .tools folder.
QJsonObject LoadWithTinyUsdz(const std::string& strPath, bool* pAvailable);
// Expects tinyusdz, when it is installed, to load the file (with that many meshes when given).
void ExpectTinyUsdzLoads(const std::string& strPath, int nMeshes = -1);
