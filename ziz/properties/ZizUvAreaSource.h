#pragma once

#include <string>
#include <vector>

class CAssets;
class CGenerator;
class CTreeModel;
struct SUVArea;

// The hook through which a UV patch property names the UV areas of a material without knowing
// about models. The generator (CGenerator) implements it by following its link to the model that
// owns it and asking that model's asset library (CAssets::GetAllMaterialAssignedUVAreas) for the
// material's areas, in their stored order.
class ZizUvAreaSource
{
public:
    virtual ~ZizUvAreaSource() = default;

    // Appends the names of the UV areas of `material` (compared as a signed int with the library's
    // material identifiers) to `names`; an unknown material appends nothing.
    virtual void GetMaterialUvAreaNames(int material, std::vector<std::string>& names) const = 0;
};
