#pragma once

#include "model/skin/CSkinVertex.h"

// Named views of the words of a branch spine sample that the skin stage fills.
namespace BranchSample
{

// Word 27: the V texture coordinate of the sample's ring.
inline float GetV(const CSpineVertex& v)
{
    return v.m_afValuesA[3];
}
// Word 40: the V the sample had when texture coordinates were laid, before later shifts.
inline float GetVStart(const CSpineVertex& v)
{
    return v.m_fValueD;
}
inline void SetV(CSpineVertex& v, float f)
{
    v.m_afValuesA[3] = f;
    v.m_fValueD = f;
}
// Word 36: where the strip between this ring and the next begins in the index array.
inline uint32_t GetFirstTriangleIndex(const CSpineVertex& v)
{
    return static_cast<uint32_t>(v.m_anValues[1]);
}
inline void SetFirstTriangleIndex(CSpineVertex& v, uint32_t ui)
{
    v.m_anValues[1] = static_cast<int32_t>(ui);
}

} // namespace BranchSample
