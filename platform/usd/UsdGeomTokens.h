#pragma once

#include "platform/usd/UsdBase.h"

namespace pxr
{

struct UsdGeomTokensType
{
    // Primvar interpolations.
    TfToken constant{"constant"}, uniform{"uniform"}, varying{"varying"}, vertex{"vertex"}, faceVarying{"faceVarying"};
    // Stage up axis.
    TfToken y{"Y"}, z{"Z"};
    // Mesh and curve schema values.
    TfToken none{"none"}, catmullClark{"catmullClark"}, loop{"loop"}, bilinear{"bilinear"};
    TfToken rightHanded{"rightHanded"}, leftHanded{"leftHanded"};
    TfToken linear{"linear"}, cubic{"cubic"}, bezier{"bezier"}, bspline{"bspline"}, catmullRom{"catmullRom"};
    TfToken nonperiodic{"nonperiodic"}, periodic{"periodic"}, pinned{"pinned"};
    // Subsets.
    TfToken face{"face"}, materialBind{"materialBind"}, nonOverlapping{"nonOverlapping"}, partition{"partition"},
        unrestricted{"unrestricted"};
    // Attribute and relationship names.
    TfToken points{"points"}, normals{"normals"}, velocities{"velocities"}, extent{"extent"},
        doubleSided{"doubleSided"}, orientation{"orientation"}, faceVertexCounts{"faceVertexCounts"},
        faceVertexIndices{"faceVertexIndices"}, subdivisionScheme{"subdivisionScheme"},
        curveVertexCounts{"curveVertexCounts"}, widths{"widths"}, type{"type"}, basis{"basis"}, wrap{"wrap"},
        prototypes{"prototypes"}, protoIndices{"protoIndices"}, positions{"positions"}, orientations{"orientations"},
        scales{"scales"}, elementType{"elementType"}, familyName{"familyName"}, indices{"indices"},
        xformOpOrder{"xformOpOrder"}, interpolation{"interpolation"}, elementSize{"elementSize"}, upAxis{"upAxis"},
        metersPerUnit{"metersPerUnit"};
};
inline constexpr TfStaticTokens<UsdGeomTokensType> UsdGeomTokens{};

} // namespace pxr
