#pragma once

#include "ziz/core/ZizGuid.h"

#include <string>

class CForceObject;
class CGenerator;
class CSplineProperty;

// One force of the model as a generator sees it: the strength curve the generator owns for it
// and the force it stands for.
class CForceGroup
{
public:
    CGenerator* m_pGenerator = nullptr;
    CSplineProperty* m_pStrength = nullptr;
    CForceObject* m_pForce = nullptr;
    ZIZ_GUID m_cGuid{};
    std::string m_strName;
    int m_nReserved = 0;
    std::string m_strPrefix;
    // The strength curve's enabled state as the last edit reaction saw it.
    bool m_bEnabled = false;
    // The index into the force's behaviour list that the strength curve selects.
    int m_nBehavior = 0;
};
