#pragma once

#include "assets/SMeshInfo.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

// Makes the generator a topological leaf whose mesh detail is used up, and lets the mesh be
// simplified, so that its leaves swap in the built-in simple leaf.
inline void UseUpMeshDetail(CGenerator& cGenerator, SMeshInfo* pMesh)
{
    auto* pDetail =
        static_cast<CSplineProperty*>(cGenerator.GetDerivedProperty(CLeafMeshNode::LEAVES_RESOLUTION_MESH_LOD));
    ASSERT_NE(pDetail, nullptr);
    pDetail->AllocateProfileSpline();
    pDetail->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_MIN);
    cGenerator.m_bTopologicalLeaf = true;
    pMesh->m_bAllowNoLod = true;
}
