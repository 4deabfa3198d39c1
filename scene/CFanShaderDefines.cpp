#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"

std::string CFan::GetAlgorithmDefine()
{
    static const char* const c_apszModes[] = {"LEGACY_CUSTOM",  "LEGACY_BEST", "LEGACY_BETTER", "LEGACY_FAST",
                                              "LEGACY_FASTEST", "LEGACY_PALM", "SDK",           "VFX",
                                              "LUMBERYARD",     "OFF"};
    const int nMode = int(ModeFromSettings());
    std::string strDefines;
    for (int i = 0; i < 10; ++i)
        strDefines += std::string("#define VQ_WIND_SHADER_MODE_") + c_apszModes[i] + (i == nMode ? " 1" : " 0") + "\n";
    return strDefines + "\n";
}
