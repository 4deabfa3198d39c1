// An FBX file opened as a scene context and read into a mesh level: deformed, welded and with its
// anchors, as the asset library reads FBX meshes. The first byte chooses a node-name filter.
#include "export/fbx/SceneContext.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    const std::string strPath = WriteFuzzFile(pData + 1, nSize - 1, ".fbx");
    SceneContext cContext(strPath.c_str(), 720, 486, false);
    cContext.LoadFile();
    if (cContext.m_vAnimStackNames.GetCount() > 0)
        cContext.SetCurrentAnimStack(0);
    SMeshInfo::SLod sLod;
    sLod.m_strFilename = strPath + ((pData[0] & 1) ? "#leaf" : "");
    cContext.FillMeshData(&sLod);
    for (uint32_t uiIndex : sLod.m_vIndices)
        if (uiIndex >= sLod.m_vVertices.size())
            __builtin_trap();
    return 0;
}
