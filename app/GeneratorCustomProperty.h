#pragma once

#include "ziz/properties/ZizProperty.h"

#include <string>

class ZizPropertyContainer;

// The curve and UV-patch rows of a generator's multi-properties, as every host makes them: null
// for any other container or type.
ZizProperty* CreateGeneratorCustomProperty(ZizDataType eType, ZizPropertyContainer* pContainer,
                                           const std::string& strName);
