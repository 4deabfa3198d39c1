#pragma once

#include "ziz/math/ZizMatrix3.h"

// The transform that turns a mesh file's axes into the model's: an orientation code 0..9 of the mesh
// pane followed by a flip code 0..7 that negates components. Unknown codes act as 0.
struct SMeshOrientation
{
    ZizMatrix3 m_matTransform;
    bool m_bMirrors = false;

    static SMeshOrientation Make(int nOrient, int nFlip);
};
