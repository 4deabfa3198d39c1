#include "ziz/core/ZizPlugin.h"

namespace
{
const std::vector<ZizDataType> c_vNoConnectionTypes;
}

const std::vector<ZizDataType>& ZizPlugin::GetSupportedConnectionTypes() const
{
    return c_vNoConnectionTypes;
}
