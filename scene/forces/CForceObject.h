#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "model/generation/CGeneratorList.h"
#include "scene/CQuickNoise.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"

#include <embree3/rtcore.h>

#include <cstdint>
#include <string>
#include <vector>

class CGenerator;
class CSplineProperty;
class ZizBezierSpline;
class CNode;
class CTreeBuffer;
class CTreeModel;
class ZizMultiProperty;
class ZizProperty;
class ZizXMLInterface;
struct SAssetInfo;
struct SMeshInfo;
struct GLUquadric;

// The four collision styles the node kinds offer as "Collision:Style", indexed by style.
extern const char* const c_apszCollsionStyleNames[4];

// A force of the model: a scene object that bends, attracts, twists, obstructs or knocks out
// growing nodes. One class serves all kinds; "Force:Type" holds the kind.
class CForceObject : public ZizDisplayObject, public CVerdeluneBaseObject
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
    static constexpr int c_nNumTypes = 11;

    enum ECollisionStyle : int
    {
        CollideEverything = 0,
        CollideIgnoreSiblings,
        CollideKnockOutOthersOnly,
        CollideNothing
    };

    // What a geometry force does where a branch meets its mesh; one entry per behaviour.
    enum ECollideAction : int
    {
        CollideNone = 0,
        CollideObstruct,
        CollidePrune,
        CollideStop
    };

    // One behaviour set of a geometry force, as gathered for a compute.
    struct SBehavior
    {
        int m_nId = -1;
        std::string m_strName;
        int m_nForceAction = 1;   // 0 Avoid, 1 Attract, 2 None
        int m_nCollideAction = 1; // 0 None, 1 Obstruct, 2 Prune, 3 Stop
    };

    // One level of detail of a geometry force's mesh.
    struct SLod
    {
        CTreeBuffer* m_pBuffer = nullptr;
        void* m_pMesh = nullptr;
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

    explicit CForceObject(CTreeModel* model);
    ~CForceObject() override;

    // Inherited operations.
    bool SetName(const std::string& strName) override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Force"; }
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    bool UsesTransforms() const override;
    bool ContributesToSceneExtents() override { return m_eType == Geometry; }

    static std::string GetNameOfType(int nType);
    static std::string GetNameFromType(int nType);
    std::string GetNameFromType() const;
    void Rename();
    // A name for behaviour set nSet that no other set of the force bears.
    std::string UniqueBehaviorName(const std::string& strName, int nSet);

    // Behaviour sets.
    void GetBehaviors(std::vector<SBehavior>& vBehaviors) const;
    int GetBehaviorIndexFromID(int nId) const;
    bool EnforceBehaviorIDs();
    void MaSetDefaultBehavior() {}
    const std::vector<SBehavior>& GetBehaviorList() const { return m_vBehaviors; }
    // Copies the behaviour sets into the list that computes read.
    void RefreshBehaviors() { GetBehaviors(m_vBehaviors); }

    // Settings read without running a pending Calculate: safe on compute workers.
    bool IsEnabled() const;
    float GetStrength() const;
    float GetAlignStrength() const;
    bool IncludeInModel() const;
    bool IsAmbientOccluder() const;
    int GetNormalsProjection() const;
    int GetSource() const { return m_eSource; }
    // The "Animation:Growth:Lifetime %" curve at t, clamped to [0, 1].
    float EvaluateLocalGrowthProfile(float t) const;
    // Scene hooks (CForceObjectPrepare.cpp).
    void ObjectTransformed(bool bFromParent) override;
    virtual void GlobalScale(float fScale);
    void ResetLightmapScalars();
    void SetupForIncludingInModel();
    void SetupForGrowing();
    // Releases the force's ray-query scenes; they are built again before the next compute.
    void MaDestroyEmbreeScene();
    // Builds the ray-query scenes of a mesh-asset source from level 0 of the mesh, placed by the
    // force's transform (CForceObjectScene.cpp). False without triangles.
    bool MaInitMeshScene(SMeshInfo* pMesh);
    // One ray against the force's scene; t is in units of the direction's length.
    bool MaCastRay(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, ZizVec3* pHit, ZizVec3* pNormal,
                   unsigned* pGeomId, unsigned* pPrimId) const;
    // Sets "Force:Type", kept within its items.
    void SetForceType(int nType);

    // A force that is not a geometry container, or takes its geometry from generators, holds
    // every point; a geometry force without a mesh holds none.
    virtual bool MaPointInside(const ZizVec3& point, float tolerance) const;
    // Called after a node was computed in the serial and small-set modes.
    virtual void MaHandleComputedNode(CNode*) {}
    // Called once per compute for each generator whose geometry feeds a force, when it completes.
    virtual void MaHandleComputedGenerator(CGenerator*) {}
    // Prepares the force for a compute; true when the force keeps growth from being computed.
    // So far the behaviour list is gathered for the generators to pick from.
    virtual bool InitForCompute();
    virtual ZizBox3 GetBoundingBox() const { return m_cBox; }
    // The asset lists changed; forces show no asset choices yet, so nothing needs refreshing.
    virtual void MaterialAssetsChanged(const std::vector<SAssetInfo>&) {}
    virtual void MeshAssetsChanged(const std::vector<SAssetInfo>&) {}
    // Takes the model's number of levels of detail; a Geometry force rebuilds its mesh with a new one.
    void SetLodData(int nNumLods);
    // Assets dropped on the force: only a Geometry force takes them; a material also puts the mesh
    // into the model. Forces are not undo records yet, so nothing is recorded.
    void DropMesh(unsigned int uiMeshId);
    void DropMaterial(unsigned int uiMaterialId);
    // The transform scales all three axes alike; the closest-point query relies on it.
    bool m_bUniformScale = true;

    // Appends the force's non-empty mesh buffers for ambient occlusion, with the force's material
    // id, a flag and the force's transform each. The force's mesh has no tree buffers yet.
    virtual void CollectRenderBuffersForAO(std::vector<CTreeBuffer*>&, std::vector<int>&, std::vector<bool>&,
                                           std::vector<ZizMatrix4>&)
    {
    }

    // Appends the model's container forces whose names are among the space-separated names.
    static void GatherContainers(CTreeModel* model, const std::string& names, std::vector<CForceObject*>& out,
                                 CForceObject* skip);

    // The force's effect on one sample of a growing node: a change of direction in bend mode, a
    // target direction for axis nAxis in align mode, a flag in x for the Knockout kind
    // (CForceObjectEvaluate.cpp). Reads the force only; safe on compute workers.
    virtual void Compute(bool bAlign, int nAlignStyle, float fStrength, const ZizVec3& vecPosition,
                         const ZizMatrix3& matFrame, const ZizVec3& vecPosition2, const ZizMatrix3& matFrame2,
                         const ZizVec3& vecDirection, const ZizVec3& vecDirection2, ZizVec3& vecOut,
                         int nBehaviour);
    // The attenuation factor at distance d for the mode's settings; with bContainer a type of
    // None gives 0 instead of 1.
    float ComputeFalloff(bool bAlign, float d, bool bContainer) const;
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

    CTreeModel* m_pModel;

    // Property handles, owned by the container.
    ZizProperty* m_pEnabled = nullptr;
    ZizProperty* m_pType = nullptr;
    ZizProperty* m_pStrength = nullptr;
    ZizProperty* m_pAlignStrength = nullptr;
    ZizProperty* m_pColor = nullptr;
    ZizProperty* m_pIndicatorScale = nullptr;
    ZizProperty* m_pNormalsProjection = nullptr;
    ZizProperty* m_pForceAction = nullptr;
    ZizProperty* m_pCollideAction = nullptr;
    ZizProperty* m_pKeepAction = nullptr;
    ZizProperty* m_pSource = nullptr;
    ZizProperty* m_pSelectGenerators = nullptr;
    ZizMultiProperty* m_pBehaviors = nullptr;
    ZizProperty* m_pMesh = nullptr;
    ZizProperty* m_pIncludeInModel = nullptr;
    ZizProperty* m_pAmbientOccluder = nullptr;
    ZizProperty* m_pDisplayColor = nullptr;
    ZizProperty* m_pMaterial = nullptr;
    CSplineProperty* m_pLevelOfDetail = nullptr;
    ZizProperty* m_pLightmapScale = nullptr;
    ZizProperty* m_pObstructionDistance = nullptr;
    ZizProperty* m_pMaxIterations = nullptr;
    ZizProperty* m_pMaxAngle = nullptr;
    ZizProperty* m_pGiveUpAction = nullptr;
    ZizProperty* m_pDebug = nullptr;
    ZizProperty* m_pAttenuationType = nullptr;
    ZizProperty* m_pAttenuationDistance = nullptr;
    ZizProperty* m_pAttenuationFalloff = nullptr;
    ZizProperty* m_pAlignAttenuationType = nullptr;
    ZizProperty* m_pAlignAttenuationDistance = nullptr;
    ZizProperty* m_pAlignAttenuationFalloff = nullptr;
    ZizProperty* m_pIncludeContainers = nullptr;
    ZizProperty* m_pExcludeContainers = nullptr;
    ZizProperty* m_pIndicator = nullptr;
    ZizProperty* m_pStartFrame = nullptr;
    ZizProperty* m_pDuration = nullptr;
    CSplineProperty* m_pAnimationProfile = nullptr;
    CSplineProperty* m_pGrowthLifetime = nullptr;

    GLUquadric* m_pQuadric = nullptr;
    ZizVec3 m_vecDirection;
    ZizVec3 m_vecSide;
    ZizVec3 m_vecPosition;
    bool m_bReloadDisplay = false;
    bool m_bRebuildMeshList = true;
    bool m_bConstructed = false;
    bool m_bCurrentFormat = true;
    bool m_bLegacyUpgraded = false;
    float m_fFalloffStart = 0.0f;
    float m_fFalloffEnd = 0.0f;
    float m_fAlignFalloffStart = 0.0f;
    float m_fAlignFalloffEnd = 0.0f;
    EType m_eType = Magnet;
    int m_eSource = 0;
    bool m_bRebuildIndicator = true;
    bool m_bRebuildCollisionMesh = true;
    int m_nNumLods = 1;
    unsigned int m_uiAnimationStart = 0;
    unsigned int m_uiAnimationDuration = 0;
    std::vector<SBehavior> m_vBehaviors;
    std::vector<SCollectionGroup> m_vCollections;
    std::vector<CForceObject*> m_vInclusionContainers;
    std::vector<CForceObject*> m_vExclusionContainers;
    bool m_bHasInclusionContainers = false;
    bool m_bHasExclusionContainers = false;
    bool m_bRebuildRayScene = true;
    std::vector<SLod> m_vLods;
    CGeneratorList m_cGenerators;

    // Ray queries of a geometry force: the force's own scene and, for a mesh-asset source, the
    // scene of the asset's triangles in mesh space with the instance that places it.
    RTCScene m_pRayScene = nullptr;
    RTCScene m_pMeshScene = nullptr;
    RTCGeometry m_pMeshInstance = nullptr;
    SMeshInfo* m_pMeshInfo = nullptr;
    unsigned int m_uiMeshGeometryId = 0xFFFFFFFFu;
    ZizMatrix4 m_matSuperTransform;

    // What the geometry queries still stand in for until force meshes load: the mesh asset id,
    // the generators whose skins feed the force, the align-collision mode of each behaviour, the
    // highlight tag nodes set, the box that stands for the mesh and the transform placing it.
    int m_nMeshId = -1;
    // "Mesh:Material:Material" of a Geometry force.
    int m_nMaterialId = -1;
    std::vector<CGenerator*> m_vGenerators;
    bool m_bPassOrdering = false;
    std::vector<int> m_vAlignCollisionModes;
    bool m_bHighlight = false;
    bool m_bHasMesh = false;
    ZizBox3 m_cBox;
    ZizMatrix4 m_matTransform;

private:
    bool MaPointInsideScene(const ZizVec3& vecPoint, float fSize) const;
    bool MaClosestPointScene(const ZizVec3& vecPoint, ZizVec3& vecClosest, ZizVec3* pNormal, float fRadius,
                             int* pTriangle) const;
    // The arguments of one evaluation that the per-kind functions read.
    struct SEvaluation;
    void ComputeDirectionForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeMagnetForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeGnarlForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeTwistForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeCurlForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputePlanarForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeAvoidForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeAttractForce(const SEvaluation& e, ZizVec3& vecOut) const;
    void ComputeReturnForce(bool bAlign, float s, const ZizVec3& vecRest, ZizVec3& vecOut) const;
    void ComputeLightForce(bool bAlign, float s, const ZizVec3& vecOrigin, ZizVec3& vecOut) const;
    void ComputeKnockoutForce(bool bAlign, float s, const ZizVec3& vecRest, ZizVec3& vecOut) const;
    // The strength after the animation and container weights.
    float AnimatedStrength(float s) const;
    float ContainerWeight(bool bAlign, const ZizVec3& vecPoint, bool bInclusion) const;
    void BuildProperties();
    void ApplyPropertyDefaults();
    void BuildBehaviorSets();
    void UpgradeLegacyBehavior();
    bool RenameChangedBehaviorSets();
    void UpdateEditability();
    // The name child of behaviour set nSet, or null.
    ZizProperty* BehaviorChild(int nSet, int nChild) const;
};
