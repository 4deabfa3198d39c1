#include "assets/mesh/CFbxWrapper.h"

#include "ziz/core/ZizSysApp.h"

// This build carries no FBX library, so no file is ever imported; the message tells the user why a
// mesh in such a file stays empty.
bool SceneContext::LoadFile()
{
    ZizPrintToConsole("<warning>FBX reading is not available in this build; [%s] was not read.\n", m_strPath.c_str());
    m_bLoaded = false;
    return false;
}

void SceneContext::FillMeshData(SMeshInfo::SLod* /*pLod*/) {}

CFbxWrapper::CFbxWrapper(const std::string& strPath, bool /*bForExport*/)
    : m_pSceneContext(std::make_unique<SceneContext>(strPath))
{
}
