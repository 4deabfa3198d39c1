// The bake of unwrapped maps. Drawing the groups' maps needs the texture-preview program to output
// one map layer, channel and multiplier per pass, which the shader set does not offer yet: this
// body lays down the file naming and the progress of the passes but draws and writes no image.
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/UnwrapProgress.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

int g_iTotalMapsToRender = 0;
int g_iTotalMapsRendered = 0;
bool g_bPrintUnwrapProgress = false;

void CTreeGeometry::RenderUnwrapped(bool bAtlas, ZizVec2, const std::string& strPath, int, bool)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (m_bCaptureMode || m_bAtlasMakerMode)
        m_strUnwrapBasePath = ZizNoExtension(strPath, '.');
    else
        m_strUnwrapBasePath = TemporaryFolder() + "/" + ZizNoExtension(ZizNoPath(strPath, "/\\"), '.');
    for (int nPass = 0; bAtlas && nPass < 12; ++nPass)
        if (pApp && g_iTotalMapsToRender > 0)
            pApp->ExporterManagerSetProgress("Rendering unwrapped textures",
                                             static_cast<float>(g_iTotalMapsRendered++) /
                                                 static_cast<float>(g_iTotalMapsToRender));
    if (pApp)
        pApp->PrintToConsole("<error> Unwrapped texture maps cannot be rendered yet; no atlas images were written.\n");
}
