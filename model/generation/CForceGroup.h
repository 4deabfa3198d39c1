#pragma once

#include "ziz/core/ZizGuid.h"

#include <string>

class CForceObject;
class CGenerator;
class CRandom;
class CSplineProperty;
class ZizProperty;

// One force of the model as a generator sees it: the strength curve the generator owns for it
// (its switch, value, curves and chosen behaviour) and the force it stands for.
class CForceGroup
{
public:
    void CreateProperties(CGenerator* pGenerator, const std::string& strPrefix, const std::string& strForceName,
                          bool bKnockout);
    void SetForceObject(CForceObject* pForce);
    // True when the force was renamed; the curve property takes the new name.
    bool CheckForNameChange();
    void RemoveProperties();
    bool Calculate() const;
    bool EnabledChanged();
    void Touch();
    bool IsEnabledForCompute() const;
    bool IsEnabledForAlign() const;
    int GetHighestPass() const;
    void ComputeBehaviorIndex();
    void Initialize(float, CRandom*) {}
    void ButtonPressed(ZizProperty*) {}
    bool IsPropertyButton(ZizProperty*) const { return false; }

    CGenerator* m_pGenerator = nullptr;
    CSplineProperty* m_pStrength = nullptr;
    CForceObject* m_pForce = nullptr;
    ZIZ_GUID m_cForceGuid{};
    std::string m_strForceName;
    std::string m_strPrefix;
    // The strength curve's enabled state as the last edit reaction saw it.
    bool m_bEnabled = false;
    // The index into the force's behaviour list that the strength curve selects.
    int m_nBehaviorIndex = 0;
};
