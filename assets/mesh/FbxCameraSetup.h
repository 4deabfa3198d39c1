#pragma once

#include "platform/fbx/fbxsdk.h"

// Looking through a camera of a loaded FBX scene at an animation time: which camera is current,
// its animated values at the time, and the OpenGL projection and modelview that show its view.

// The view SetCamera loads, worked out without touching OpenGL so that it can also be sampled.
struct SFbxCameraView
{
    FbxVector4 m_vecEye;
    FbxVector4 m_vecCentre;
    FbxVector4 m_vecUp;
    bool m_bOrthographic = false;
    // Orthographic volume, or the perspective's film offset translation in x and y.
    double m_dLeft = 0.0, m_dRight = 0.0, m_dBottom = 0.0, m_dTop = 0.0;
    double m_dOffsetX = 0.0, m_dOffsetY = 0.0;
    double m_dFieldOfView = 0.0;
    double m_dAspectRatio = 1.0;
    double m_dNear = 0.0, m_dFar = 0.0;
    double m_dOrthoWidth = 0.0, m_dOrthoHeight = 0.0;
};

// Half the height (or width) of an orthographic camera's view volume.
extern double gsOrthoCameraScale;

// The camera the scene's default camera name names, with no animation evaluated; null for none.
FbxCamera* GetCurrentCamera(FbxScene* pScene);
bool IsProducerCamera(FbxScene* pScene, FbxCamera* pCamera);
// Writes the node camera's animated position, roll and lens values at the time into its properties.
void GetCameraAnimatedParameters(FbxNode* pNode, FbxTime& rTime, FbxAnimLayer* pLayer);
// The camera current at the time; producer cameras are made when the scene has none.
FbxCamera* GetCurrentCamera(FbxScene* pScene, FbxTime& rTime, FbxAnimLayer* pLayer, const FbxArray<FbxNode*>& rCameras);
// False, with the view untouched, when no camera is current.
bool ComputeCameraView(FbxScene* pScene, FbxTime& rTime, FbxAnimLayer* pLayer, const FbxArray<FbxNode*>& rCameras,
                       int nWindowWidth, int nWindowHeight, float fScale, SFbxCameraView& rView);
// The world-to-camera matrix of gluLookAt for the view, rows as OpenGL stores them.
FbxAMatrix LookAtMatrix(const SFbxCameraView& rView);
// Loads the projection and modelview of the current camera and reports field of view, aspect
// ratio, near, far and the orthographic width and height (each only where the camera kind gives it).
void SetCamera(FbxScene* pScene, FbxTime& rTime, FbxAnimLayer* pLayer, const FbxArray<FbxNode*>& rCameras,
               int nWindowWidth, int nWindowHeight, float fScale, float& rFieldOfView, float& rAspectRatio,
               float& rNear, float& rFar, float& rOrthoWidth, float& rOrthoHeight);
