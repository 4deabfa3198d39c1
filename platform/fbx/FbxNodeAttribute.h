#pragma once

#include "platform/fbx/FbxObject.h"

class FbxNode;

// What a node is: a mesh, a camera, a bone, a group. Linked to the nodes that use it; several
// nodes may share one attribute.
class FbxNodeAttribute : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxNodeAttribute, FbxObject)
public:
    enum EType
    {
        eUnknown,
        eNull,
        eMarker,
        eSkeleton,
        eMesh,
        eNurbs,
        ePatch,
        eCamera,
        eCameraStereo,
        eCameraSwitcher,
        eLight,
        eOpticalReference,
        eOpticalMarker,
        eNurbsCurve,
        eTrimNurbsSurface,
        eBoundary,
        eNurbsSurface,
        eShape,
        eLODGroup,
        eSubDiv,
        eCachedEffect,
        eLine
    };

    virtual EType GetAttributeType() const { return eUnknown; }
    int GetNodeCount() const;
    FbxNode* GetNode(int nIndex = 0) const;

    FbxPropertyT<FbxDouble3> Color;
};

class FbxNull : public FbxNodeAttribute
{
    FBXSDK_OBJECT_DECLARE(FbxNull, FbxNodeAttribute)
public:
    EType GetAttributeType() const override { return eNull; }
    FbxPropertyT<FbxDouble> Size;
};

class FbxSkeleton : public FbxNodeAttribute
{
    FBXSDK_OBJECT_DECLARE(FbxSkeleton, FbxNodeAttribute)
public:
    enum EType
    {
        eRoot,
        eLimb,
        eLimbNode,
        eEffector
    };
    FbxNodeAttribute::EType GetAttributeType() const override { return eSkeleton; }
    void SetSkeletonType(EType eType) { m_eSkeletonType = eType; }
    EType GetSkeletonType() const { return m_eSkeletonType; }
    bool IsSkeletonRoot() const { return m_eSkeletonType == eRoot; }

    FbxPropertyT<FbxDouble> Size;
    FbxPropertyT<FbxDouble> LimbLength;

private:
    EType m_eSkeletonType = eRoot;
};

// A group whose child nodes are levels of detail, level 0 first.
class FbxLODGroup : public FbxNodeAttribute
{
    FBXSDK_OBJECT_DECLARE(FbxLODGroup, FbxNodeAttribute)
public:
    enum EDisplayLevel
    {
        eUseLOD,
        eShow,
        eHide
    };
    EType GetAttributeType() const override { return eLODGroup; }

    FbxPropertyT<FbxBool> ThresholdsUsedAsPercentage;
    FbxPropertyT<FbxBool> MinMaxDistance;
    FbxPropertyT<FbxDouble> MinDistance, MaxDistance;
    FbxPropertyT<FbxBool> WorldSpace;

    // Switch distance between level n and n + 1.
    bool AddThreshold(double dDistance);
    int GetNumThresholds() const;
    bool GetThreshold(int nIndex, double& dDistance) const;
    bool SetDisplayLevel(int nLevel, EDisplayLevel eValue);
    bool GetDisplayLevel(int nLevel, EDisplayLevel& eValue) const;
};

// Chooses one of the scene's cameras by its "Camera Index" (1 for the first).
class FbxCameraSwitcher : public FbxNodeAttribute
{
    FBXSDK_OBJECT_DECLARE(FbxCameraSwitcher, FbxNodeAttribute)
public:
    EType GetAttributeType() const override { return eCameraSwitcher; }
    FbxPropertyT<FbxInt> CameraIndex;
};
