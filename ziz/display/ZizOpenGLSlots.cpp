#include "ziz/display/ZizOpenGLSlots.h"

#include "ziz/core/ZizSysApp.h"

namespace ZizOpenGLSlots
{

unsigned int FindFree(GLenum eFirst, unsigned int uiCount, const char* pWarning)
{
    for (unsigned int i = 0; i < uiCount; ++i)
        if (!glIsEnabled(eFirst + i))
            return eFirst + i;
    ZizPrintToConsole("%s", pWarning);
    return 0xFFFFFFFFu;
}

void DisableAll(GLenum eFirst, unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i)
        glDisable(eFirst + i);
}

} // namespace ZizOpenGLSlots
