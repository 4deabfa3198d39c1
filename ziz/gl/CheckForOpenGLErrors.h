#pragma once

#include "ziz/gl/ZizOpenGL.h"

// Environment switch that makes the check report outside the integration mode, so that
// tests and developers see OpenGL errors ("1" or any non-empty value other than "0").
inline constexpr const char* c_pReportOpenGLErrorsVariable = "VERDELUNE_REPORT_GL_ERRORS";

// Drains the current context's OpenGL errors after the step named by pLabel and returns the
// first code read (GL_NO_ERROR when there was none). Errors are reported through
// Verdelune::Error in the host's integration mode, or when the switch above is set.
GLenum CheckForOpenGLErrors(const char* pLabel);

// The same loop over another source of error codes (the real one is glGetError).
using ZizOpenGLErrorReader = GLenum (*)();
GLenum CheckForOpenGLErrors(const char* pLabel, ZizOpenGLErrorReader pReadError);
