#pragma once

#include "ziz/gl/ZizMaterialInterface.h"
#include "ziz/properties/ZizPropertyContainer.h"

// A container whose calculation brings its material interface up to date, as owners do.
class CMaterialOwner : public ZizPropertyContainer
{
public:
    ~CMaterialOwner() override { m_cInterface.DestroyProperties(this); }
    void Calculate() override
    {
        if (m_bForwardCalculate)
            m_cInterface.Calculate();
    }
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "MaterialOwner"; }

    ZizMaterialInterface m_cInterface;
    bool m_bForwardCalculate = true;
};
