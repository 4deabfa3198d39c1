#pragma once

#include "platform/fbx/FbxMath.h"

class FbxScene;

// Which axis points up, which one points to the front, and the handedness.
class FbxAxisSystem
{
public:
    enum EUpVector : int
    {
        eXAxis = 1,
        eYAxis = 2,
        eZAxis = 3
    };
    // Of the two axes that are not up, even parity picks the first (in x, y, z order), odd the second.
    enum EFrontVector : int
    {
        eParityEven = 1,
        eParityOdd = 2
    };
    enum ECoordSystem
    {
        eRightHanded,
        eLeftHanded
    };
    enum EPreDefinedAxisSystem
    {
        eMayaZUp,
        eMayaYUp,
        eMax,
        eMotionBuilder,
        eOpenGL,
        eDirectX,
        eLightwave
    };

    FbxAxisSystem(); // Y up, right-handed
    FbxAxisSystem(EUpVector eUp, EFrontVector eFront, ECoordSystem eCoord);
    FbxAxisSystem(EPreDefinedAxisSystem ePredefined);

    // From the file's six settings; false (and unchanged) when they do not make three distinct axes.
    bool SetFromFileAxes(int nUp, int nUpSign, int nFront, int nFrontSign, int nCoord, int nCoordSign);
    void GetFileAxes(int& nUp, int& nUpSign, int& nFront, int& nFrontSign, int& nCoord, int& nCoordSign) const;

    EUpVector GetUpVector(int& nSign) const;
    ECoordSystem GetCoorSystem() const;

    bool operator==(const FbxAxisSystem& o) const;
    bool operator!=(const FbxAxisSystem& o) const { return !(*this == o); }

    // The rotation (or mirror) that carries directions of the other system into this one.
    FbxAMatrix GetConversionMatrixFrom(const FbxAxisSystem& rFrom) const;

    // Converts the top-level nodes' transforms, leaving geometry in their nodes' frames.
    void ConvertScene(FbxScene* pScene) const;
    // Converts every node transform, control point, normal, bind matrix and camera vector.
    void DeepConvertScene(FbxScene* pScene) const;

    static const FbxAxisSystem MayaZUp, MayaYUp, Max, Motionbuilder, OpenGL, DirectX, Lightwave;

private:
    // Signed unit axes: 0..2 with a sign of +1 or -1.
    int m_nUp = 1, m_nUpSign = 1;
    int m_nFront = 2, m_nFrontSign = 1;
    int m_nCoord = 0, m_nCoordSign = 1;
};
