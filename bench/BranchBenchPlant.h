#pragma once

#include "tests/generators/branch/BranchTestPlant.h"

#include <initializer_list>
#include <utility>

// The branch benchmarks' plant: a trunk with 40 limbs and 60 twigs on each (2400 twigs), every
// spine of 60 shaped steps, computed once; vExtra are further settings of every level.
inline CBranchTestPlant* NewBranchBenchPlant(std::initializer_list<std::pair<const char*, float>> vExtra)
{
    auto* pPlant = new CBranchTestPlant(3);
    const float afFrequencies[] = {1.0f, 40.0f, 60.0f};
    for (int nLevel = 1; nLevel <= 3; ++nLevel)
    {
        pPlant->Set(nLevel, "Segments:Accuracy", 60.0f);
        pPlant->Set(nLevel, "Spine:Noise:Early:Amount", 0.3f);
        pPlant->Set(nLevel, "Spine:Shape:Twist", 0.2f);
        pPlant->Set(nLevel, "Skin:Radius:Length kill ratio", 0.0f);
        pPlant->Set(nLevel, "Generation:Frequency", afFrequencies[nLevel - 1]);
        for (const auto& [szName, fValue] : vExtra)
            pPlant->Set(nLevel, szName, fValue);
    }
    pPlant->Set(2, "Spine:Orientation:Start angle", 0.4f);
    pPlant->Set(3, "Spine:Orientation:Start angle", 0.3f);
    pPlant->Compute();
    return pPlant;
}
