#pragma once

#include "model/CGenerationAlgorithm.h"

// The generation modes after "Classic" are not built yet: each exists behind its item of
// "Generation:Mode", owns no properties and places no children, so selecting it empties the
// generator's nodes instead of failing.
class CGenAlgNotBuilt : public CGenerationAlgorithm
{
public:
    using CGenerationAlgorithm::CGenerationAlgorithm;

    void CreateProperties() override {}
    void SetDefaults() override {}
    void HandleCalculate() override { ClearRequests(); }
    bool FillLocationVector(unsigned int, SLocations&, float, CNode*, float*, float*) override { return true; }
    bool ShouldHideProperty(ZizProperty*, bool, bool) const override { return false; }
};

class CGenAlgProportional : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgProportionalSteps : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgAbsoluteNumber : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgAbsoluteSteps : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgPhyllotaxy : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgInterval : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgBifurcation : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgFlood : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
class CGenAlgParent : public CGenAlgNotBuilt
{
    using CGenAlgNotBuilt::CGenAlgNotBuilt;
};
