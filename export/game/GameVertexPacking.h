#pragma once

#include "export/databuffer/GameEngine8.h"
#include "export/databuffer/GameEngine9.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"

struct SExportVertex;

// The older file's vertex, from a vertex whose wind block holds the legacy layout.
VerdeluneDataBuffer::GameEngine8::SVertex PackGameVertex8(const SExportVertex& v, const ZizMatrix3& M);

// Points quantised to a grid over the extents: Rx x Ry x Rz points, (6, 6, 7) carried through the
// export transform and scaled so that the largest is 7.
class CWindPositionGrid
{
public:
    CWindPositionGrid(const ZizBox3& cExtents, const ZizMatrix3& M);
    // The cell index of the point (already in file coordinates) in 256ths. An axis along which
    // the extents have no size has cell 0.
    float Cell(const ZizVec3& p) const;

    ZizVec3 m_vecMin;
    ZizVec3 m_vecSize;
    ZizVec3 m_vecResolution;
};

// The newer file's vertex, from a vertex whose wind block holds the runtime-SDK layout.
VerdeluneDataBuffer::GameEngine9::SVertex PackGameVertex9(const SExportVertex& v, const ZizMatrix3& M,
                                                          const CWindPositionGrid& cGrid);
