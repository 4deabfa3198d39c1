#pragma once

#include "ziz/display/ZizDisplayObject.h"

// The scene light of a model. So far only its place in the scene graph exists.
class ZizLight : public ZizDisplayObject
{
public:
    ZizLight() { SetName("Light"); }
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Light"; }
};
