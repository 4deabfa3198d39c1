#pragma once

#include "scene/CSceneObjectFlags.h"
#include "scene/SRayHitLocation.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/properties/ZizTransform.h"

#include <cfloat>
#include <map>
#include <set>
#include <string>
#include <vector>

class CGenerator;
class CRandom;
class CTreeModel;
class ZizCameraDescription;
class ZizProperty;

// A scene object that casts rays from a simple shape at the skins of chosen generators; the
// base generators it serves place their nodes at the hits.
class CProjector : public CSceneObjectFlags, public ZizTransform
{
public:
    // The shape its rays start from, in the order of "Shape:Type".
    enum EType : int
    {
        Disk = 0,
        Rectangle,
        Sphere,
        Cylinder,
        Capsule,
        Spot
    };

    // One ray of a cast and the nearest accepted hit found for it so far.
    struct SRayRec
    {
        ZizVec3 m_vecOrigin;
        ZizVec3 m_vecDirection; // its length is the ray's length until the cast normalises it
        SRayHitLocation m_sHit;
        int m_nHitTarget = -1; // index in m_vTargetGenerators, -1 without a hit
        float m_fHitDistance = FLT_MAX;
    };

    explicit CProjector(CTreeModel* model);
    ~CProjector() override;

    // Both bases keep a selection flag and an identity; the scene-object ones are the model's.
    using CSceneObjectFlags::GetGuid;
    using CSceneObjectFlags::IsSelected;
    using CSceneObjectFlags::m_bSelected;
    void Select(bool bSelected) override { CSceneObjectFlags::m_bSelected = bSelected; }

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Projector"; }
    virtual bool IsPropertyRandom(ZizProperty*) const { return false; }

    // Rebuilds the per-generator switches from the model's generators, keeping values by GUID.
    virtual void RefreshGeneratorProperties();
    bool ReportsToGenerator(CGenerator* generator);
    void BuildTargetGenerators(CGenerator* base, int basePass);

    // False when the projector does not answer for the generator; otherwise appends one location
    // per ray (the empty one for a miss) and returns true.
    virtual bool CastRays(CGenerator* generator, int basePass, std::vector<SRayHitLocation>& hits);

    void ComputeRaysForDisk(std::vector<SRayRec>& rays, CRandom& random, bool world);
    void ComputeRaysForRectangle(std::vector<SRayRec>& rays, CRandom& random, bool world);
    void ComputeRaysForSphere(std::vector<SRayRec>& rays, CRandom& random, bool world);
    void ComputeRaysForCylinder(std::vector<SRayRec>& rays, CRandom& random, bool world);
    void ComputeRaysForCapsule(std::vector<SRayRec>& rays, CRandom& random, bool world);
    void ComputeRaysForSpot(std::vector<SRayRec>& rays, CRandom& random, bool world);
    // The rays of the current shape, as a cast or the drawing makes them.
    void ComputeRays(std::vector<SRayRec>& rays, CRandom& random, bool world);
    void FuzzTheRays(std::vector<SRayRec>& rays, CRandom& random);
    void FastCastAtEverything(std::vector<SRayRec>& rays, std::vector<SRayHitLocation>& hits);

    // Draws the outline and a sample of the last cast's rays while selected; the projector's
    // transform is already on the modelview.
    void Draw3D(unsigned int, bool, const ZizCameraDescription* desc, bool bSecondPass);
    void DrawRays(std::vector<SRayRec>& rays);
    void DrawDisk();
    void DrawRectangle();
    void DrawSphere(const ZizCameraDescription* desc);
    void DrawCylinder(const ZizCameraDescription* desc);
    void DrawCapsule(const ZizCameraDescription* desc);
    void DrawSpot(const ZizCameraDescription* desc);
    // Segments of an outline circle of the radius: more for larger circles, 16 to 64.
    static int CircleSegments(float fRadius);
    // The icon model and its two materials, shared by every projector; 0 until loaded.
    static void LoadModel();
    static unsigned m_uiModelDL;
    static unsigned m_uiMaterialDL;
    static unsigned m_uiSelectedMaterialDL;
    // The icon's extents, sized at every draw by the icon scale.
    ZizBox3 m_boxExtents{ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)};

    void Calculate() override;
    bool IsPropertyVisible(ZizProperty* property) const override;
    void ObjectTransformed(bool) override {}
    void DirtyTheModel();

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    EType m_eShape = Disk;
    ZIZ_GUID m_cGuid;

    std::map<ZIZ_GUID, ZizProperty*> m_mapTargetGenerators;
    std::map<ZIZ_GUID, ZizProperty*> m_mapBaseGenerators;
    std::vector<CGenerator*> m_vTargetGenerators;
    int m_nNumTargets = 0;
    int m_nLastSeed = 0;

    ZizProperty* m_pStatus = nullptr;
    ZizProperty* m_pIconScale = nullptr;
    ZizProperty* m_pShape = nullptr;
    ZizProperty* m_pCountAbsolute = nullptr;
    ZizProperty* m_pCountRelative = nullptr;
    ZizProperty* m_pDistance = nullptr;
    ZizProperty* m_pDirection = nullptr;
    ZizProperty* m_pAngleThreshold = nullptr;
    ZizProperty* m_pFuzziness = nullptr;
    ZizProperty* m_pBlockers = nullptr;
    ZizProperty* m_pTargetStyle = nullptr;
    ZizProperty* m_pTargetFilter = nullptr;
    ZizProperty* m_pBaseStyle = nullptr;
    ZizProperty* m_pBaseFilter = nullptr;
    ZizProperty* m_pRadius = nullptr;
    ZizProperty* m_pLength = nullptr;
    ZizProperty* m_pWidth = nullptr;
    ZizProperty* m_pHeight = nullptr;
    ZizProperty* m_pAngle = nullptr;

private:
    void RefreshGeneratorKind(std::map<ZIZ_GUID, ZizProperty*>& map, const char* szFormat, bool bBaseKind);
    // The ray count of a shape: the absolute count plus the truncated relative extra.
    int RayCount(float fExtra);
    // The rays of the last cast again, in local space; none before the first cast.
    void DrawLastRays();
    // The projector's transform for world rays, else the identity.
    ZizMatrix4 RayFrame(bool bWorld);
    // Fills a ray's origin and direction from local start and end points.
    void SetRay(SRayRec& ray, const ZizVec3& vecStart, const ZizVec3& vecEnd, const ZizMatrix4& matFrame);
};

// candidate when unused, else base with " (2)", " (3)" ... from depth on; the result joins used.
std::string UniqueName(std::string& base, std::string& candidate, std::set<std::string>& used, int depth);
