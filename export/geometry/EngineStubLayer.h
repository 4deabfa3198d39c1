#pragma once

#include <string>

class ZizPropertyContainer;

// The USD text layer of the engine stub: a root prim holding an Xform named after the stem, with
// fixed pipeline parameters, one line per visible rule of pRules (may be null) and a payload that
// points at "./<stem>.vqe".
std::string EngineStubLayerText(const std::string& strStem, ZizPropertyContainer* pRules);
