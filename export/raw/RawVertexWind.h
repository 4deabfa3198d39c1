#pragma once

#include "export/raw/RawLists.h"
#include "scene/EWindMode.h"
#include "ziz/math/ZizMatrix3.h"

#include <string>

class CTreeGeometry;
class ZizFastXMLWriter;
struct SExportVertex;

// The wind mode that laid out the vertices' wind blocks: the model's, else the geometry's own.
Verdelune::EWindMode RawWindModeOf(const CTreeGeometry* pGeometry);

// The per-vertex wind lists of a game raw export, filled vertex by vertex and written in the
// layout of the wind mode (nothing for VFX).
class CRawWindLists
{
public:
    CRawWindLists(Verdelune::EWindMode eMode, const ZizMatrix3& matTransform) : m_eMode(eMode), m_mat(matTransform) {}

    void Append(const SExportVertex& v, const ZizVec3& vecBatchOrigin);
    void Write(ZizFastXMLWriter& w) const;

private:
    Verdelune::EWindMode m_eMode;
    ZizMatrix3 m_mat;
    // Runtime SDK: per branch position, origin, direction, then weights; the ripple weight.
    SRawVec3Lists m_asBranchPos[2], m_asBranchOrigin[2], m_asBranchDir[2];
    std::string m_astrBranchWeight[2], m_strRipple;
    // Other modes: anchor, branch value and direction, the non-branch values and the second-leaf flag.
    SRawVec3Lists m_sAnchor;
    std::string m_strBranchX, m_strBranchY, m_astrNonBranch[3], m_strLeaf2;
};
