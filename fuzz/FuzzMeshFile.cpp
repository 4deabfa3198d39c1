// A mesh file read and prepared as a mesh asset level: the first byte chooses the format (OBJ, the
// built-in text format or raw XML), the orientation, the flip and the winding settings.
#include "assets/mesh/MeshLoading.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    const uint8_t uFlags = pData[0];
    static const char* const c_apSuffixes[3] = {".obj", ".vqm", ".xml"};
    const std::string strPath = WriteFuzzFile(pData + 1, nSize - 1, c_apSuffixes[(uFlags & 3) % 3]);
    SMeshInfo cMesh;
    cMesh.m_nOrient = (uFlags >> 2) % 10;
    cMesh.m_nFlip = (uFlags >> 4) & 7;
    cMesh.m_vLods[0].m_strFilename = strPath;
    cMesh.m_vLods[1].m_strFilename = strPath + ((uFlags & 128) ? "#leaves" : "");
    SMeshLoadSettings cSettings;
    cSettings.m_bFixWinding = (uFlags & 64) != 0;
    cSettings.m_bFlipNormals = (uFlags & 4) != 0;
    MeshLoading::LoadMesh(&cMesh, cSettings, -1);
    SMeshInfo::SLod cPlain;
    cPlain.m_strFilename = strPath;
    MeshLoading::LoadMeshSingle(&cPlain);
    return 0;
}
