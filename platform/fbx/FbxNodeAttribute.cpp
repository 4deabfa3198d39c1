#include "platform/fbx/FbxNodeAttribute.h"

#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxNode.h"

#include <string>

FBXSDK_OBJECT_IMPLEMENT(FbxNodeAttribute)
FBXSDK_OBJECT_IMPLEMENT(FbxNull)
FBXSDK_OBJECT_IMPLEMENT(FbxSkeleton)
FBXSDK_OBJECT_IMPLEMENT(FbxLODGroup)
FBXSDK_OBJECT_IMPLEMENT(FbxCameraSwitcher)

FbxNodeAttribute::FbxNodeAttribute(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    Color.Bind(CreateProperty("Color", eFbxDouble3, "ColorRGB", "Color", ""));
    Color.Set(FbxDouble3(0.8, 0.8, 0.8));
}

int FbxNodeAttribute::GetNodeCount() const { return GetDstObjectCount<FbxNode>(); }
FbxNode* FbxNodeAttribute::GetNode(int nIndex) const { return GetDstObject<FbxNode>(nIndex); }

FbxNull::FbxNull(FbxManager& rManager, const char* pName) : FbxNodeAttribute(rManager, pName)
{
    Size.Bind(CreateProperty("Size", eFbxDouble, "double", "Number", ""));
    Size.Set(100.0);
}

FbxSkeleton::FbxSkeleton(FbxManager& rManager, const char* pName) : FbxNodeAttribute(rManager, pName)
{
    Size.Bind(CreateProperty("Size", eFbxDouble, "double", "Number", ""));
    Size.Set(100.0);
    LimbLength.Bind(CreateProperty("LimbLength", eFbxDouble, "double", "Number", "H"));
    LimbLength.Set(1.0);
}

FbxLODGroup::FbxLODGroup(FbxManager& rManager, const char* pName) : FbxNodeAttribute(rManager, pName)
{
    ThresholdsUsedAsPercentage.Bind(CreateProperty("ThresholdsUsedAsPercentage", eFbxBool, "bool", "", ""));
    MinMaxDistance.Bind(CreateProperty("MinMaxDistance", eFbxBool, "bool", "", ""));
    MinDistance.Bind(CreateProperty("MinDistance", eFbxDouble, "double", "Number", ""));
    MinDistance.Set(-100.0);
    MaxDistance.Bind(CreateProperty("MaxDistance", eFbxDouble, "double", "Number", ""));
    MaxDistance.Set(100.0);
    WorldSpace.Bind(CreateProperty("WorldSpace", eFbxBool, "bool", "", ""));
}

bool FbxLODGroup::AddThreshold(double dDistance)
{
    const std::string strName = "Thresholds|Level" + std::to_string(GetNumThresholds());
    return CreateProperty(strName.c_str(), eFbxDouble, "Distance", "", "").Set(dDistance);
}

int FbxLODGroup::GetNumThresholds() const
{
    int n = 0;
    while (FindProperty(("Thresholds|Level" + std::to_string(n)).c_str()).IsValid())
        ++n;
    return n;
}

bool FbxLODGroup::GetThreshold(int nIndex, double& dDistance) const
{
    FbxProperty cProperty = FindProperty(("Thresholds|Level" + std::to_string(nIndex)).c_str());
    if (!cProperty.IsValid())
        return false;
    dDistance = cProperty.Get<double>();
    return true;
}

bool FbxLODGroup::SetDisplayLevel(int nLevel, EDisplayLevel eValue)
{
    const std::string strName = "DisplayLevels|Level" + std::to_string(nLevel);
    return CreateProperty(strName.c_str(), eFbxEnum, "enum", "", "").Set(int(eValue));
}

bool FbxLODGroup::GetDisplayLevel(int nLevel, EDisplayLevel& eValue) const
{
    FbxProperty cProperty = FindProperty(("DisplayLevels|Level" + std::to_string(nLevel)).c_str());
    if (!cProperty.IsValid())
        return false;
    eValue = EDisplayLevel(cProperty.Get<int>());
    return true;
}

FbxCameraSwitcher::FbxCameraSwitcher(FbxManager& rManager, const char* pName) : FbxNodeAttribute(rManager, pName)
{
    CameraIndex.Bind(CreateProperty("Camera Index", eFbxInt, "int", "Integer", "A"));
    CameraIndex.Set(1);
}
