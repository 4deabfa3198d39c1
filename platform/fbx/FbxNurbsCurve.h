#pragma once

#include "platform/fbx/FbxGeometry.h"

// A NURBS curve: control points with weights in w, an order and a knot vector.
class FbxNurbsCurve : public FbxGeometry
{
    FBXSDK_OBJECT_DECLARE(FbxNurbsCurve, FbxGeometry)
public:
    enum EDimension
    {
        e2D = 2,
        e3D = 3
    };
    enum EType
    {
        eOpen,
        eClosed,
        ePeriodic
    };
    FbxNodeAttribute::EType GetAttributeType() const override { return eNurbsCurve; }

    void SetOrder(int nOrder) { m_nOrder = nOrder; }
    int GetOrder() const { return m_nOrder; }
    void SetDimension(EDimension e) { m_eDimension = e; }
    EDimension GetDimension() const { return m_eDimension; }
    void SetType(EType e) { m_eType = e; }
    EType GetType() const { return m_eType; }
    bool IsRational() const { return m_bRational; }
    void SetRational(bool b) { m_bRational = b; }
    // Sizes the control points and the knot vector (count + order knots when open, count + 2 * order - 1
    // when periodic) for the type.
    void InitControlPoints(int nCount, EType eType);
    int GetKnotCount() const { return static_cast<int>(m_vKnots.size()); }
    double* GetKnotVector() { return m_vKnots.data(); }
    void SetKnotVector(std::vector<double> v) { m_vKnots = std::move(v); }
    int GetSpanCount() const;

private:
    int m_nOrder = 4;
    EDimension m_eDimension = e3D;
    EType m_eType = eOpen;
    bool m_bRational = false;
    std::vector<double> m_vKnots;
};
