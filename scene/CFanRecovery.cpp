#include "scene/CFan.h"

#include "model/tree/CTreeModel.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

bool CFan::Load(ZizXMLInterface*)
{
    SetWindParameters(m_pTreeModel->m_cWindStateMgr);
    return true;
}

void CFan::RecoverWindFromV8()
{
    int nMode = 0;
    switch (m_pAlgorithm->GetAsInt())
    {
    case 0:
    case 1:
        nMode = 2;
        break;
    case 3:
        nMode = 3;
        break;
    case 4:
        nMode = 1;
        break;
    default:
        nMode = 0;
        break;
    }
    m_pMode->SetAsInt(nMode);
}

// Old files kept scaled scalars; a negative one marks a setting the file did not have.
void CFan::RecoverSingleProperty(ZizProperty* pTarget, ZizProperty* pSource, float fScale)
{
    const float fValue = static_cast<float>(pSource->GetAsDouble());
    if (fValue < 0.0f)
        return;
    const float fScaled = static_cast<float>(pSource->GetAsDouble()) * fScale;
    if (fScaled == static_cast<float>(pTarget->GetAsDouble()))
        return;
    // Stored as found, outside the property's range if need be.
    ZizVariant cCell;
    cCell = fScaled;
    pTarget->SetAsVariant(cCell);
}

void CFan::RecoverVariance(CSplineProperty* pTarget, ZizProperty* pMin, ZizProperty* pMax)
{
    const float fMin = static_cast<float>(pMin->GetAsDouble());
    const float fMax = static_cast<float>(pMax->GetAsDouble());
    if (fMin < 0.0f || fMax < 0.0f)
        return;
    const float fValue = (fMin + fMax) / 2.0f;
    const float fVariance = (fMax - fMin) / 2.0f;
    if (pTarget->m_fValue != fValue)
    {
        pTarget->m_fValue = fValue;
        pTarget->MarkAsDirty();
    }
    if (pTarget->m_fVariance != fVariance)
    {
        pTarget->m_fVariance = fVariance;
        pTarget->MarkAsDirty();
    }
}

void CFan::RecoverMaxProperty(CSplineProperty* pTarget, ZizProperty* pSource)
{
    const float fValue = static_cast<float>(pSource->GetAsDouble());
    if (fValue < 0.0f || fValue == pTarget->m_fValue)
        return;
    pTarget->m_fValue = fValue;
    pTarget->MarkAsDirty();
}

// The larger end becomes the value and the profile runs between the two ends scaled by it.
void CFan::RecoverProperty(CSplineProperty* pTarget, ZizProperty* pStart, ZizProperty* pEnd)
{
    const float fStart = static_cast<float>(pStart->GetAsDouble());
    const float fEnd = static_cast<float>(pEnd->GetAsDouble());
    const float fMax = std::max(fStart, fEnd);
    if (pTarget->m_fValue != fMax)
    {
        pTarget->m_fValue = fMax;
        pTarget->MarkAsDirty();
    }
    if (fMax == 0.0f)
        return;
    if (pTarget->GetProfileSpline() == nullptr)
        pTarget->AllocateProfileSpline();
    ZizBezierSpline* pProfile = pTarget->GetProfileSpline();
    pProfile->Reset();
    pProfile->ReserveControlPoints(2);
    pProfile->AddControlPoint(ZizVec2(0.0f, fStart / fMax), ZizVec2(0.0f, 0.0f), 0.0f);
    pProfile->AddControlPoint(ZizVec2(1.0f, fEnd / fMax), ZizVec2(0.0f, 0.0f), 0.0f);
}
