#pragma once

#include "assets/CAssets.h"
#include "data/NodeClassTables.h"
#include "generators/root/CZoneNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A parent that answers every anchor request with one fixed spot and frame.
class CZoneTestParent : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Zone test parent"; }
    std::string GetGeneratorName() const override { return "Zone test parent"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return new CZoneTestParent; }
    std::vector<CNode*> CloneMultiple(unsigned int) override { return {}; }
    size_t SizeOf() const override { return sizeof(CZoneTestParent); }
    float GetSize() const override { return 10.0f; }
    bool ComputeAnchorPoint(float, float, int, ZizVec3& vecPosition, ZizMatrix3& matFrame, ZizMatrix3& matAnchor,
                            float&, float& fRadiusLimit, SWeldHints*, unsigned int, CGenerator*, bool) override
    {
        vecPosition = m_vecAnchor;
        matFrame = m_matAnchor;
        matAnchor = m_matAnchor;
        fRadiusLimit = m_fRadiusLimit;
        return true;
    }

    ZizVec3 m_vecAnchor = ZizVec3(0.0f, 0.0f, 0.0f);
    ZizMatrix3 m_matAnchor = ZizMatrix3(true);
    float m_fRadiusLimit = -1.0f;
};

// A child of a zone that only takes its start frame from it.
class CZoneTestChild : public CZoneTestParent
{
public:
    std::string GetType() const override { return "Zone test child"; }
    void ComputeFrame() override { FetchStartData(nullptr, nullptr); }
};

struct SMeshCorner
{
    ZizVec3 m_vecPosition;
    ZizVec3 m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    ZizVec2 m_vecUv = ZizVec2(0.0f, 0.0f);
};

// One zone on the test parent, its generator in a model of its own, every record at its default.
struct SZoneTestPlant
{
    SZoneTestPlant();
    ~SZoneTestPlant();

    void Set(int nRecord, float fValue);
    void SetBool(int nRecord, bool bOn);
    // The generator's curve of a record made a constant.
    void FlatProfile(int nRecord, float fValue);
    // A mesh asset with up to three levels; returns its id and makes it the zone's mesh.
    int AddMesh(const std::vector<std::vector<SMeshCorner>>& vLevels, float fOrigScale = 1.0f);
    // A mask asset; returns its record to fill.
    CAssets::SMask* AddMask(int& nId);
    // Gives the generator one mask group per id.
    void UseMasks(const std::vector<int>& vIds);
    CAssets& Assets() { return *m_cModel.GetAssets(); }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CZoneTestParent m_cParent;
    CZoneNode m_cZone;
    int m_nAssets = 0;
};

// Two triangles of a unit square in the xy plane (the first facing +z), and one standing
// triangle facing +x.
std::vector<SMeshCorner> TwoTriangles();
std::vector<SMeshCorner> Tent();

inline void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}
