#pragma once

#include <QSurfaceFormat>

// The OpenGL format every view and off-screen context of the program asks for: the
// compatibility profile (fixed-function drawing is used throughout), with depth and stencil.
QSurfaceFormat ZizCompatibilitySurfaceFormat();

// Loads the OpenGL entry points for the current context; returns GLEW's result code.
// Call once per new context, with it current.
unsigned int ZizLoadGLExtensions();
