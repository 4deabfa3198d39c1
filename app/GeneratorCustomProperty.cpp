#include "app/GeneratorCustomProperty.h"

#include "model/generation/CGenerator.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"

ZizProperty* CreateGeneratorCustomProperty(ZizDataType eType, ZizPropertyContainer* pContainer,
                                           const std::string& strName)
{
    auto* pGenerator = dynamic_cast<CGenerator*>(pContainer);
    if (pGenerator == nullptr)
        return nullptr;
    ZizProperty* pProperty = nullptr;
    if (eType == ZIZ_CUSTOM_CURVE)
    {
        // Curves and patches keep the type their generator gives them: the property classes,
        // not the type code, tell them apart here.
        CSplineProperty* pSpline = pGenerator->CreateSplineProperty(strName);
        pSpline->m_bParentCurve = true;
        pSpline->m_bProfileCurve = false;
        pSpline->MarkAsDirty();
        pSpline->AllocateParentSpline();
        pSpline->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_MAX);
        pProperty = pSpline;
    }
    else if (eType == ZIZ_CUSTOM_UV_PATCH)
    {
        pProperty = pGenerator->CreateUvPatchProperty(strName);
    }
    if (pProperty != nullptr)
        pProperty->m_bMultiPropertyChild = true;
    return pProperty;
}
