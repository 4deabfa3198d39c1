#pragma once

// The one way into OpenGL: include this before any Qt OpenGL header.
// GLEW must precede every other GL header. Qt's context header warns when it sees GLEW
// because QOpenGLFunctions would clash with it; that class is never used here, so the
// context header is taken in once with GLEW's guard hidden, and GLEW's entry points stay.
#include <GL/glew.h>
#include <GL/glu.h>

#undef __GLEW_H__
#include <QtGui/qopenglcontext.h>
#define __GLEW_H__
