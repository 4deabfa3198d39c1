#include "tests/support/GeneratorSlices.h"

#include "model/generation/CGenerator.h"
#include "ziz/core/ZizTimer.h"
#include "ziz/math/ZizBox3.h"

#include <vector>

bool ComputeAllSlices(CGenerator* generator)
{
    generator->InitForCompute();
    generator->HideForQuantizedCompute(true);
    ZizBox3 extents;
    std::vector<CForceObject*> vForces;
    bool bChanged = false;
    bool bDone = false;
    ZizTimer cSlice;
    ZizTimer cCompute;
    cCompute.Start();
    while (!bDone)
    {
        generator->ComputeNodesQuantized(extents, vForces, bChanged, cSlice, bDone, cCompute, true);
    }
    generator->FinishCompute();
    return bChanged;
}
