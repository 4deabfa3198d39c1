#pragma once

#include "ziz/math/ZizMatrix3.h"

// A frame between two spine frames: the elements blended by t, then made orthonormal again, so a
// point between two vertices gets a proper frame without a roll of its own.
inline ZizMatrix3 LerpSpineFrame(const ZizMatrix3& a, const ZizMatrix3& b, float t)
{
    ZizMatrix3 cFrame;
    for (int i = 0; i < 9; ++i)
        cFrame[i] = a[i] + (b[i] - a[i]) * t;
    cFrame.OrthoNormalize();
    return cFrame;
}
