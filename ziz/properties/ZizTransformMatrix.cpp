#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizTransform.h"

#include <algorithm>
#include <cmath>

namespace
{
float UpperDeterminant(const ZizMatrix4& m)
{
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}
} // namespace

bool ZizTransform::EnsureMatrix()
{
    if (m_pTransformMatrix != nullptr)
        return true;
    if (!UsesTransforms())
        return false;
    m_pTransformMatrix = new ZizMatrix4; // the identity
    return true;
}

void ZizTransform::UpdateTransform()
{
    if (m_pTransformMatrix == nullptr)
    {
        if (!EnsureMatrix() || !m_bTransformDirty)
            return;
    }
    else if (!m_bTransformDirty)
        return;
    m_bTransformDirty = false;
    RebuildMatrix();
    ObjectTransformed(false);
}

void ZizTransform::RebuildMatrix()
{
    ZizMatrix4& m = *m_pTransformMatrix;
    m.SetIdentity();
    m.SetTranslation(GetTranslation());

    const STransformProperties* p = m_pTransformProperties;
    if (p != nullptr && p->m_pRotationAxisX != nullptr)
    {
        ZizVec4 rotation = GetRotation();
        if (rotation.w != 0.0f)
            m.Rotate(ZizVec3(rotation.x, rotation.y, rotation.z), rotation.w);
    }

    ZizVec3 scale = GetScale();
    for (int i = 0; i < 4; ++i)
    {
        m[i] *= scale.x;
        m[4 + i] *= scale.y;
        m[8 + i] *= scale.z;
    }
}

void ZizTransform::GetTransform(ZizMatrix4& matrix)
{
    if (!EnsureMatrix())
        return;
    if (m_bNeedsCalculation)
    {
        if (!m_bCalculating)
            InvokeCalculate();
        m_bTransformDirty = true;
        UpdateTransform();
        m_bTransformDirty = false;
    }
    else if (m_bTransformDirty)
    {
        UpdateTransform();
        m_bTransformDirty = false;
    }
    matrix = *m_pTransformMatrix;
}

float ZizTransform::GetMaxScale()
{
    UpdateTransform();
    if (m_pTransformProperties == nullptr || m_pTransformProperties->m_pScaleX == nullptr)
        return 1.0f;
    ZizVec3 scale = GetScale();
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

void ZizTransform::SetTransform(const ZizMatrix4& m)
{
    if (!EnsureMatrix())
        return;
    *m_pTransformMatrix = m;

    const STransformProperties* p = m_pTransformProperties;
    if (p != nullptr && p->m_pScaleX != nullptr)
    {
        float lx = m.GetAxis(0).Length();
        float ly = m.GetAxis(1).Length();
        float lz = m.GetAxis(2).Length();
        float divisor = lz;
        if (ly > lx && lz > lx)
            divisor = lx;
        else if (ly < lx && ly < lz)
            divisor = ly;
        if (divisor != 0.0f)
        {
            lx /= divisor;
            ly /= divisor;
            lz /= divisor;
        }
        SetScale(ZizVec3(lx, ly, lz));
        p->m_pScaleUniform->SetAsDouble(divisor);
    }

    SetTranslation(ZizVec3(m[12], m[13], m[14]));

    ZizMatrix4 rotation(m);
    rotation.OrthoNormalize();
    float determinant = UpperDeterminant(m);
    if (determinant == 0.0f)
    {
        // A collapsed axis gets a unit diagonal so the rotation stays a rotation.
        for (int axis = 0; axis < 3; ++axis)
        {
            if (m[4 * axis] == 0.0f && m[4 * axis + 1] == 0.0f && m[4 * axis + 2] == 0.0f)
                rotation[5 * axis] = 1.0f;
        }
        rotation.OrthoNormalize();
    }
    if (determinant < 0.0f)
    {
        for (int i = 0; i < 12; ++i)
            rotation[i] = -rotation[i];
    }
    if (p != nullptr && p->m_pRotationAxisX != nullptr)
        SetRotation(rotation.ConvertToAxisAngle());
    ObjectTransformed(false);
}
