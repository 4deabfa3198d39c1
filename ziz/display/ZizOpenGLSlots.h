#pragma once

#include "ziz/gl/ZizOpenGL.h"

// OpenGL's numbered switches (clip planes, lights) handed out by their enabled state: a slot is
// free while it is disabled, and whoever receives one enables it.
namespace ZizOpenGLSlots
{

// The first of uiCount consecutive capabilities from eFirst that is disabled, or 0xFFFFFFFF after
// printing pWarning when every one is enabled.
unsigned int FindFree(GLenum eFirst, unsigned int uiCount, const char* pWarning);
void DisableAll(GLenum eFirst, unsigned int uiCount);

} // namespace ZizOpenGLSlots
