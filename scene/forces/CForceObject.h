#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "model/generation/CGeneratorList.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "scene/CQuickNoise.h"
#include "ziz/curves/CRandom.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec3.h"

#include <embree3/rtcore.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CGenerator;
class CSplineProperty;
class ZizBezierSpline;
class CNode;
class CTreeBuffer;
class CTreeModel;
class CTreeGeometry;
class ZizCameraDescription;
class ZizVec4;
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

    // One level of detail of a geometry force's mesh: its render buffer (owned) and its mesh.
    struct SLod
    {
        SLod() = default;
        SLod(const SLod&) = delete;
        SLod& operator=(const SLod&) = delete;
        SLod(SLod&& other) noexcept;
        SLod& operator=(SLod&& other) noexcept;
        ~SLod();

        CTreeBuffer* m_pBuffer = nullptr;
        CSkin m_cSkin;
    };

    // One skin of a generator source in the force's scene. The force keeps its own copy of the
    // skin: the node may be deleted, or rebuild its skin, while the scene still holds it.
    struct SMaNode
    {
        CNode* m_pNode = nullptr;
        CGenerator* m_pGenerator = nullptr;
        CSkin* m_pSkin = nullptr;
        RTCGeometry m_pGeometry = nullptr;
        std::shared_ptr<CSkin> m_pCopy;
    };

    // The user data of an instance geometry: the scene its hits refer to and the matrix that
    // carries its normals and attributes into model space (null for none).
    struct SInstanceInfo
    {
        RTCScene m_pScene = nullptr;
        const ZizMatrix3* m_pNormalTransform = nullptr;
    };

    // The per-node state of mesh obstruction, made and filled by the node kinds that grow spines;
    // it belongs to the thread computing that node.
    struct SObstruct
    {
        int m_nMaxIterations = 30;
        float m_fReachFactor = 0.0f;
        float m_fDeflectionLimit = 90.0f; // degrees
        float m_fFollowStrength = 0.0f;
        float m_fFollowAngle = 0.0f;   // degrees
        unsigned m_uiGiveUpAction = 4; // 0 keep, 2 prune, 3 stop, 4 destroy
        int m_nLookAhead = 0;
        RTCScene m_pSuperScene = nullptr;
        std::vector<CForceObject*> m_vForces;
        bool m_bPrimary = true;
        unsigned m_uiSegment = 0;
        bool m_bGaveUpKept = false;
        bool m_bSkipBackfaces = false;
        float m_fNoiseAmount = 0.0f; // degrees
        float m_fNoiseTurbulence = 0.0f;
        float m_fNoiseAmountScale = 0.0f;
        float m_fNoiseTurbulenceScale = 0.0f;
        float m_fBounceChance = 0.0f;
        float m_fBounceStrength = 0.0f;
        float m_fBounceRecovery = 1.0f;
        float m_fBounceVariation = 0.0f;
        float m_fBounceChanceScale = 0.0f;
        float m_fBounceStrengthScale = 0.0f;
        float m_fBounceRecoveryScale = 1.0f;
        float m_fBounce = 0.0f;
        float m_fBounceDecay = 0.0f;
        float m_fNoisePosition = 0.0f;
        std::vector<SInstanceInfo> m_vInstances;
        CRandom m_cRandom;
        CQuickNoise m_cNoise;
        unsigned m_uiBounceIndex = 0;
        bool m_bSelectedNode = false;
        bool m_bRecordContact = false;

        void Init(int nRandomSeed, int nBounceSeed);
        void BuildSuperScene();
        void EndSuperScene();
        // Draws a new bounce from the record's own position in the random table.
        float ComputeBounce();
        // The follow angle of the current segment, in degrees.
        float ComputeFollowAngle();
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
    // Sets "Force:Type", kept within its items.
    void SetForceType(int nType);
    // The "Mesh:Mesh" and "Mesh:Material:Material" ids, as the properties hold them.
    unsigned int GetMeshId() const;
    unsigned int GetMaterialID() const;
    // Prepares the force for a compute (CForceObjectPrepare.cpp); true for a geometry force whose
    // source is Generators.
    virtual bool InitForCompute();
    // The box of the force's mesh in force space; empty until the mesh is built.
    virtual ZizBox3 GetBoundingBox() const { return m_cMeshExtents; }
    // Takes the model's number of levels of detail; a Geometry force rebuilds its mesh with a new one.
    void SetLodData(int nNumLods);
    // The transform scales all three axes alike; the closest-point query relies on it.
    bool m_bUniformScale = true;

    // Asset changes, drops, ambient occlusion and export (CForceObjectAssets.cpp).
    virtual void MaterialAssetsChanged(const std::vector<SAssetInfo>& vMaterials);
    virtual void MeshAssetsChanged(const std::vector<SAssetInfo>& vMeshes);
    void DropMesh(unsigned int uiMeshId);
    void DropMaterial(unsigned int uiMaterialId);
    virtual void CollectRenderBuffersForAO(std::vector<CTreeBuffer*>& vBuffers, std::vector<int>& vMaterials,
                                           std::vector<bool>& vFlags, std::vector<ZizMatrix4>& vTransforms);
    virtual void GatherExportData(CTreeGeometry& cGeometry);

    // The mesh of a geometry force per level of detail (CForceObjectMesh.cpp).
    void BuildMeshDL();
    void UpdateStats(CTreeModel::SStats& sTotal, CTreeModel::SStats& sSelected);
    void DrawMesh(const ZizCameraDescription* pCamera);
    void TranslucentDraw(const ZizCameraDescription* pCamera);
    void DrawMeshPlain(int nLod, const ZizCameraDescription* pCamera, const ZizMatrix4& matWorld,
                       const ZizVec4& vecColour);
    void DrawMeshStandard(int nLod, int nMaterial, const ZizCameraDescription* pCamera, const ZizMatrix4& matWorld,
                          const ZizVec4& vecColour);
    void DrawMeshLines(int nLod, const ZizCameraDescription* pCamera, const ZizMatrix4& matWorld,
                       const ZizVec4& vecColour);
    void DrawImmediateModeExtras(int nLod);

    // Drawing in the views (CForceObjectDraw.cpp).
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiPass, bool bFlag, const ZizCameraDescription* pCamera, bool bTranslucent) override;
    void Draw3DSelected(unsigned int, bool, const ZizCameraDescription*) override {}
    void Select(bool bSelect) override;
    void DrawIndicator(const ZizCameraDescription* pCamera);
    void DrawCirclesIndicator(const ZizCameraDescription* pCamera);
    void DrawMeshLinesIndicator();
    void DrawGroundSpot(const ZizCameraDescription* pCamera);
    void SetForceMaterial(bool bLit);
    void MaHighlightGenerators(const ZizCameraDescription* pCamera);
    // The number of vertices of an indicator circle of the radius.
    static int CircleVertexCount(float fRadius);

    // Source generators and scenes (CForceObjectSources.cpp, CForceObjectScene.cpp).
    void MaAddGenerators(std::vector<CGenerator*>& vGenerators);
    void MaReplaceGenerators(std::vector<CGenerator*>& vGenerators);
    void MaRemoveGenerators(std::vector<CGenerator*>& vGenerators);
    void GetGenerators(std::vector<CGenerator*>& vOut);
    void GetGeneratorsAsSet(std::set<CGenerator*>& setOut);
    void MaGetGenerators(std::vector<CGenerator*>& vOut) const;
    void MaFetchGenerators();
    void MaSetGeneratorsAsSource();
    void SelectGenerators();
    bool MaUsesGenerator(CGenerator* pGenerator) const;
    bool MaObstructsWithGenerator(CGenerator* pGenerator) const { return MaUsesGenerator(pGenerator); }
    // Whether a generator that uses this force computes before all of its sources are in.
    bool MaShouldWarnAboutPasses(CGenerator* pUser) const;
    int MaGetHighestPass() const;
    void GeneratorsChanged() {}
    void MaDestroyEmbreeScene();
    void MaPrepareForCompute();
    void MaInitRayCasting();
    void MaAddAssetMesh(SMeshInfo* pMesh);
    void MaSetInstanceTransform();
    // Feeds the skins of a computed source node, or of a whole source generator, into the scene.
    virtual void MaHandleComputedNode(CNode* pNode);
    virtual void MaHandleComputedGenerator(CGenerator* pGenerator);
    const CSkin* MaGetSkinForID(unsigned int uiId) const;
    void ComputeCollisionMesh();
    void ComputeCollisionMeshIfIdMatches(int nId);
    static void GatherContainers(CTreeModel* model, const std::string& names, std::vector<CForceObject*>& out,
                                 CForceObject* skip);
    void HandlePotentialContainerChange(CForceObject* pChanged);
    bool ReplaceCollectionIfNecessary();
    void EnableCollection(int nId);
    void ContributeToDirtiedCollections() {}
    void ReportCollectionsContributedTo(std::set<int>&) {}
    bool IncludedInModel(bool bUnused = false) const;

    // Queries of a geometry force's shape (CForceObjectQueries.cpp). They only read the force and
    // its committed scenes: compute workers call them without a lock.
    static bool MaCastRay(RTCScene pScene, const ZizVec3& vecOrigin, const ZizVec3& vecDirection, ZizVec3* pHit,
                          ZizVec3* pNormal, ZizVec3* pAttr0, ZizVec3* pAttr1, ZizVec3* pAttr2, unsigned* pGeomId,
                          unsigned* pPrimId, bool bSkipBackfaces);
    virtual bool MaClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, SObstruct* pObstruct, float fRadius,
                                ZizVec3* pNormal) const;
    virtual bool MaPointInside(const ZizVec3& vecPoint, float fSize) const;
    bool IsPointInContainer(const ZizVec3& vecPoint, float& fUnused) const;
    virtual bool RayIntersects(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, ZizVec3& vecHit,
                               ZizVec3& vecNormal, float& fDistance, bool bUnused) const;
    bool ProjectNormal(const ZizVec3& vecPoint, ZizVec3& vecOut) const;
    RTCScene MaGetSceneForSuper() const;
    const ZizMatrix4* MaGetTransformForSuper() const;
    const ZizMatrix3* MaGetFaceNormalTransform() const;

    // Contact tests and obstruction (CForceObjectContact.cpp, CForceObjectObstruct.cpp). Results
    // share one code space: 0 nothing, 1 obstruct, 2 prune, 3 stop, 4 destroy.
    virtual bool NipIt(const ZizVec3& vecPoint, const ZizVec3& vecDirection, float fRayLimit, float fCloseLimit,
                       bool bAnyHit, SObstruct* pObstruct, ZizVec3* pHit);
    bool MaNewPositionConflicts(const ZizVec3& vecFrom, const ZizVec3& vecTo, float fTolerance,
                                SObstruct* pObstruct) const;
    bool MaSegmentHits(const ZizVec3& vecRefDir, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength, float,
                       float) const;
    int MaCollidePrune(const ZizVec3& vecRefDir, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength, float,
                       float) const;
    int MaCollideStop(const ZizVec3& vecRefDir, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength, float,
                      float fReach) const;
    virtual int Collide(const ZizVec3& vecRefDir, const ZizVec3& vecOrigin, ZizVec3& vecDir, float fLength,
                        float fClearance, float fReach, float, int nBehavior, bool& bHit, bool& bTouched);
    virtual int MaCollideObstruct(const ZizVec3& vecRefDir, const ZizVec3& vecPos, ZizVec3& vecDir, float fLength,
                                  float fClearance, float fReach, float fPassThrough, SObstruct* pObstruct,
                                  bool& bHandled, bool& bTooBent, ZizVec3* pContact);

    // The force's effect on one sample of a growing node: a change of direction in bend mode, a
    // target direction for axis nAxis in align mode, a flag in x for the Knockout kind
    // (CForceObjectEvaluate.cpp). Reads the force only; safe on compute workers.
    virtual void Compute(bool bAlign, int nAlignStyle, float fStrength, const ZizVec3& vecPosition,
                         const ZizMatrix3& matFrame, const ZizVec3& vecPosition2, const ZizMatrix3& matFrame2,
                         const ZizVec3& vecDirection, const ZizVec3& vecDirection2, ZizVec3& vecOut, int nBehaviour);
    // The attenuation factor at distance d for the mode's settings; with bContainer a type of
    // None gives 0 instead of 1.
    float ComputeFalloff(bool bAlign, float d, bool bContainer) const;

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

    // Placement of the mesh in the obstruction scenes and the matrix that carries mesh-space
    // normals into model space; the user data of the mesh instance.
    ZizMatrix3 m_matFaceNormalTransform;
    unsigned int m_uiMeshInstanceId = 0xFFFFFFFFu;
    // The mesh asset changed during a compute: its ray-cast skin is replaced at the next preparation.
    bool m_bResetCollisionSkin = false;
    SInstanceInfo m_sMeshInstanceInfo;
    // Generator source: geometry ID in the ray scene -> the skin behind it.
    std::map<unsigned int, SMaNode> m_mapNodes;
    // The older ray cast's mesh and the transforms it was prepared with.
    SMeshInfo* m_pCollisionMesh = nullptr;
    ZizMatrix4 m_matCollisionTransform;
    ZizMatrix4 m_matCollisionInverse;
    ZizMatrix3 m_matCollisionRotation;
    ZizMatrix3 m_matCollisionInverseRotation;
    std::set<CGenerator*> m_setSourceGenerators;
    std::set<CGenerator*> m_setFedGenerators;
    bool m_bSourcesComplete = false;
    // The box of the mesh's first level in force space, and the icon's box.
    ZizBox3 m_cMeshExtents;
    ZizBox3 m_cIconExtents;
    unsigned int m_uiIconList = 0;
    unsigned int m_uiIndicatorList = 0;
    unsigned int m_uiLinesIndicatorList = 0;
    // Set by the model while it gathers the selection: a selected node or generator uses the force.
    bool m_bAffectsSelection = false;
    // The align-collision mode of each behaviour.
    std::vector<int> m_vAlignCollisionModes;

private:
    void AddSkinToScene(CNode* pNode, CSkin* pSkin);
    void AddComputedSkins(CNode* pNode);
    void FinishFeeding(CGenerator* pGenerator, size_t uiNodesBefore);
    // The line segments of the attenuation lines of one triangle.
    void AddIndicatorLines(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2);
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
