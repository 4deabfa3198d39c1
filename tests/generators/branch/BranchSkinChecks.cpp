#include "tests/generators/branch/BranchSkinChecks.h"

#include <fstream>

bool WriteSkinAsObj(const CSkin& cSkin, const std::string& strPath)
{
    std::ofstream cFile(strPath);
    if (!cFile)
        return false;
    cFile.precision(9);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = cSkin.m_pVertices[i];
        cFile << "v " << v.m_vecPosition.x << ' ' << v.m_vecPosition.y << ' ' << v.m_vecPosition.z << '\n';
        cFile << "vt " << v.m_vecTexCoord.x << ' ' << v.m_vecTexCoord.y << '\n';
        cFile << "vn " << v.m_vecNormal.x << ' ' << v.m_vecNormal.y << ' ' << v.m_vecNormal.z << '\n';
    }
    for (uint32_t t = 0; t + 2 < cSkin.m_uiNumIndices; t += 3)
    {
        cFile << 'f';
        for (uint32_t k = 0; k < 3; ++k)
        {
            const uint32_t n = cSkin.m_pIndices[t + k] + 1;
            cFile << ' ' << n << '/' << n << '/' << n;
        }
        cFile << '\n';
    }
    return static_cast<bool>(cFile);
}
