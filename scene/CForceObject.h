#pragma once

#include "scene/CQuickNoise.h"
#include "scene/CSceneObjectFlags.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <string>
#include <vector>

class CGenerator;
class ZizBezierSpline;
class CNode;
class CTreeBuffer;
class CTreeModel;
struct SAssetInfo;

// A force of the model. Only what generators ask of a force exists so far: its kind, its name
// for container lists, its box, the inside test and the hand-over of computed nodes.
class CForceObject : public CSceneObjectFlags
{
public:
    enum EType : int
    {
        Direction = 0,
        Magnet,
        Gnarl,
        Twist,
        Curl,
        Planar,
        Geometry,
        Return,
        SeasonLight,
        SeasonWind,
        Knockout
    };

    // What a geometry force does where a branch meets its mesh; one entry per behaviour.
    enum ECollideAction : int
    {
        CollideNone = 0,
        CollideObstruct,
        CollidePrune,
        CollideStop
    };

    // The obstruction record a branch fills before walking its spine past obstructing meshes:
    // the walk's settings, the obstructing forces and the scene their rays are cast into.
    struct SObstruct
    {
        int m_nMaxIterations = 0;
        float m_fToleranceFactor = 1.0f;
        float m_fDeflectionLimit = 0.0f; // degrees
        float m_fFollowStrength = 0.0f;
        float m_fFollowAngle = 0.0f; // degrees
        int m_nGiveUpAction = 0;     // 0 keep, 1 prune, 2 stop, 3 destroy
        int m_nLookAhead = 0;
        uint8_t m_bLookAhead = 0;
        uint8_t m_bIgnoreBackfaces = 0;
        float m_fFollowNoiseAmount = 0.0f; // degrees
        float m_fFollowNoiseTurbulence = 0.0f;
        float m_fBounceChance = 0.0f;
        float m_fBounceStrength = 0.0f;
        float m_fBounceRecovery = 0.0f;
        float m_fBounceVariation = 0.0f;
        uint8_t m_bDebugMarks = 0;
        std::vector<CForceObject*> m_vForces;
        // The boxes of the obstructing forces' geometry, gathered while the scene is built.
        std::vector<ZizBox3> m_vSceneBoxes;
        bool m_bSceneBuilt = false;
        CRandom m_cFollowRandom;
        CQuickNoise m_cFollowNoise;
        int m_nSecondFollowSeed = 0;
        // The walk's state: the fraction of the current step, the bounce still acting, and a
        // crawl that gave up while the give-up action keeps the branch.
        float m_fT = 0.0f;
        float m_fBounceOffset = 0.0f;
        bool m_bKeptFailure = false;

        // Both take the model's "raycast" critical section: scenes are built and released from
        // the node loop's workers.
        void BuildSuperScene();
        void EndSuperScene();
    };

    explicit CForceObject(CTreeModel* model) : m_pTreeModel(model) {}
    ~CForceObject() override = default;

    // A force that is not a geometry container, or takes its geometry from generators, holds
    // every point; a geometry force without a mesh holds none.
    virtual bool MaPointInside(const ZizVec3& point, float tolerance) const;
    // Called after a node was computed in the serial and small-set modes.
    virtual void MaHandleComputedNode(CNode*) {}
    // Called once per compute for each generator whose geometry feeds a force, when it completes.
    virtual void MaHandleComputedGenerator(CGenerator*) {}
    // Prepares the force for a compute; true when the force keeps growth from being computed.
    virtual bool InitForCompute() { return false; }
    virtual ZizBox3 GetBoundingBox() const { return m_cBox; }
    // The asset lists changed; forces show no asset choices yet, so nothing needs refreshing.
    virtual void MaterialAssetsChanged(const std::vector<SAssetInfo>&) {}
    virtual void MeshAssetsChanged(const std::vector<SAssetInfo>&) {}
    // Assets dropped on the force: only a Geometry force takes them; a material also puts the mesh
    // into the model. Forces are not undo records yet, so nothing is recorded.
    void DropMesh(unsigned int uiMeshId);
    void DropMaterial(unsigned int uiMaterialId);
    // Scales the force's size and its place in the model.
    void GlobalScale(float fFactor);
    // Takes the model's number of levels of detail; a Geometry force rebuilds its mesh with a new one.
    void SetLodData(int nNumLods);

    // Appends the force's non-empty mesh buffers for ambient occlusion, with the force's material
    // id, a flag and the force's transform each. The force's mesh has no tree buffers yet.
    virtual void CollectRenderBuffersForAO(std::vector<CTreeBuffer*>&, std::vector<int>&, std::vector<bool>&,
                                           std::vector<ZizMatrix4>&)
    {
    }

    // Appends the model's container forces whose names are among the space-separated names.
    static void GatherContainers(CTreeModel* model, const std::string& names, std::vector<CForceObject*>& out,
                                 CForceObject* skip);

    // What nodes ask of a force. Compute writes the force's effect on a point scaled by the
    // strength (zero when the force is off or the strength is 0); so far only a Direction force
    // has an effect, a push along its direction. A Knockout force reports a point inside its
    // region with a positive first component.
    virtual void Compute(bool bAlign, int nAlignStyle, float fStrength, const ZizVec3& vecPosition,
                         const ZizMatrix3& matFrame, const ZizVec3& vecPosition2, const ZizMatrix3& matFrame2,
                         const ZizVec3& vecDirection, const ZizVec3& vecDirection2, ZizVec3& vecOut, int nBehaviour);
    // Whether a node of the generator must warn that the geometry this force uses is not computed
    // before it: only for a Geometry force whose geometry comes from generators of the model.
    bool MaShouldWarnAboutPasses(CGenerator* pGenerator) const;
    // The point of the force's geometry nearest to vecPoint within fMaxDistance. Until meshes
    // load, a Geometry force's geometry is its box.
    virtual bool MaClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, ZizVec3* pNormal, float fMaxDistance,
                                int* pTriangle) const;

    // One step of a branch walking past the record's obstructing meshes from position along
    // direction (bent in place). Returns 0 no contact, 1 deflected, 2 pruned, 3 stopped,
    // 4 destroyed; hit tells whether the step touched a mesh.
    virtual int MaCollideObstruct(const ZizVec3& vecDirectionAtStepStart, const ZizVec3& vecPosition,
                                  ZizVec3& vecDirection, float fStepLength, float fStartRadius, float fEndRadius,
                                  float fDistanceAlong, SObstruct* pRecord, bool& bHit, bool& bTooBent,
                                  ZizVec3* pHitPoint);
    // A force's own collision with one step of a branch, by the collide action of the behaviour;
    // bCollisionRan is set when the force takes part in mesh collision.
    virtual int Collide(const ZizVec3& vecDirectionAtStepStart, const ZizVec3& vecPosition, ZizVec3& vecDirection,
                        int nBehaviour, float fStepLength, float fStartRadius, float fEndRadius, float fDistanceAlong,
                        bool& bHit, bool& bCollisionRan);
    // The first point where the ray from position along the unit direction meets the force's
    // geometry, and its distance; from inside, with bFromInside, the point where it leaves.
    virtual bool RayIntersects(const ZizVec3& vecPosition, const ZizVec3& vecDirection, ZizVec3& vecHit,
                               ZizVec3* pNormal, float& fDistance, bool bFromInside) const;
    // Whether the segment from position along direction for distance crosses the force's geometry.
    virtual bool NipIt(const ZizVec3& vecPosition, const ZizVec3& vecDirection, float fDistance, float fRadius,
                       bool bFlag, ZizVec3* pHitPoint, ZizVec3* pHitNormal);

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    // The collide action of each behaviour entry (ECollideAction).
    std::vector<int> m_vCollideActions;
    // The force's own settings ("Force:Enabled", "Force:Align strength", the direction of a
    // Direction force, the mesh of a Geometry force), the generators whose geometry it uses, the
    // align-collision mode of each behaviour entry, and the highlight tag nodes set.
    bool m_bEnabled = true;
    float m_fAlignStrength = 0.0f;
    ZizVec3 m_vecDirection = ZizVec3(0.0f, 0.0f, 1.0f);
    int m_nMeshId = -1;
    // "Mesh:Material:Material" of a Geometry force.
    int m_nMaterialId = -1;
    std::vector<CGenerator*> m_vGenerators;
    bool m_bPassOrdering = false;
    std::vector<int> m_vAlignCollisionModes;
    bool m_bHighlight = false;
    ZizBezierSpline* m_pGrowthLifetime = nullptr; // "Animation:Growth:Lifetime %", not owned, when set
    EType m_eType = Direction;
    // The int that follows the type: a Geometry force of style 1 takes its geometry from generators.
    int m_nStyle = 0;
    int m_nMeshSource = 0;
    bool m_bHasMesh = false;
    ZizBox3 m_cBox;
    // "Mesh:Include in model": a Geometry force's mesh is part of the plant (collision spheres
    // take it in), and the transform that places the box in the model.
    bool m_bIncludeInModel = false;
    ZizMatrix4 m_matTransform;
    // "Force:Normals projection": 0 "Disabled", 1 "Enabled (used by global lighting)".
    int m_nNormalsProjection = 0;
    // Levels of detail the force's mesh is built with, as the model hands them over.
    int m_nNumLods = 1;
    // The force's drawn mesh is built again at its next draw.
    bool m_bMeshNeedsRebuild = false;
    // "Mesh:Ambient occluder" of a Geometry force.
    bool m_bAmbientOccluder = false;
};
