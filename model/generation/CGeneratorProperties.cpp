#include "model/generation/CGenerator.h"
#include "model/generation/SCurveDefaults.h"
#include "model/generation/algorithms/CGenAlgAbsoluteNumber.h"
#include "model/generation/algorithms/CGenAlgAbsoluteSteps.h"
#include "model/generation/algorithms/CGenAlgBifurcation.h"
#include "model/generation/algorithms/CGenAlgClassic.h"
#include "model/generation/algorithms/CGenAlgFlood.h"
#include "model/generation/algorithms/CGenAlgInterval.h"
#include "model/generation/algorithms/CGenAlgParent.h"
#include "model/generation/algorithms/CGenAlgPhyllotaxy.h"
#include "model/generation/algorithms/CGenAlgProportional.h"
#include "model/generation/algorithms/CGenAlgProportionalSteps.h"
#include "model/node/CNode.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <algorithm>
#include <cfloat>

namespace
{

ZizProperty* Named(ZizProperty* property, const char* displayName)
{
    if (property != nullptr && displayName != nullptr)
    {
        property->SetDisplayName(displayName);
    }
    return property;
}

CSplineProperty* Named(CSplineProperty* property, const char* displayName)
{
    Named(static_cast<ZizProperty*>(property), displayName);
    return property;
}

// A new property owned by the container, or null when the container refuses it.
template <class TProperty> TProperty* CreateOwned(ZizPropertyContainer* container, const std::string& name)
{
    auto* pProperty = new TProperty(name, container);
    if (!container->AddProperty(pProperty))
    {
        container->DeleteProperty(pProperty);
        return nullptr;
    }
    return pProperty;
}

} // namespace

CSplineProperty* CGenerator::CreateSplineProperty(const std::string& name)
{
    return CreateOwned<CSplineProperty>(this, name);
}

CUvPatchProperty* CGenerator::CreateUvPatchProperty(const std::string& name)
{
    return CreateOwned<CUvPatchProperty>(this, name);
}

void CGenerator::CreateGenerationAlgorithms()
{
    m_pMode = CreateProperty("Generation:Mode", ZIZ_INT, true);
    m_pMode->SetEnumerationNames({"Classic", "Proportional", "Proportional steps", "Absolute", "Absolute steps",
                                  "Phyllotaxy", "Interval", "Bifurcation", "Flood", "Parent"},
                                 {});
    m_apAlgorithms = new CGenerationAlgorithm*[c_nNumAlgorithms];
    m_apAlgorithms[0] = new CGenAlgClassic(this);
    m_apAlgorithms[1] = new CGenAlgProportional(this);
    m_apAlgorithms[2] = new CGenAlgProportionalSteps(this);
    m_apAlgorithms[3] = new CGenAlgAbsoluteNumber(this);
    m_apAlgorithms[4] = new CGenAlgAbsoluteSteps(this);
    m_apAlgorithms[5] = new CGenAlgPhyllotaxy(this);
    m_apAlgorithms[6] = new CGenAlgInterval(this);
    m_apAlgorithms[7] = new CGenAlgBifurcation(this);
    m_apAlgorithms[8] = new CGenAlgFlood(this);
    m_apAlgorithms[9] = new CGenAlgParent(this);
    for (int i = 0; i < c_nNumAlgorithms; ++i)
    {
        m_apAlgorithms[i]->CreateProperties();
    }
    m_pAnchors = CreateProperty("Generation:Anchors", ZIZ_INT, true);
    m_pAnchors->SetEnumerationNames({"All anchors", "1", "2", "3", "4", "5"}, {});
}

void CGenerator::CreateGenerationProperties()
{
    m_pFirst = Named(CreateSplineProperty("Generation:First"), "Generation:Boundaries:First");
    m_pLast = Named(CreateSplineProperty("Generation:Last"), "Generation:Boundaries:Last");
    m_pClip = Named(CreateSplineProperty("Generation:Shared:Boundaries:Clip"), "Generation:Boundaries:Clip");
    m_pActive = Named(CreateSplineProperty("Generation:Shared:Active"), "Generation:Common:Active");
    m_pPass = Named(CreateProperty("Generation:Shared:Pass", ZIZ_INT, true), "Generation:Common:Pass");
    m_pRotation = Named(CreateSplineProperty("Generation:Shared:Rotation"), "Generation:Common:Rotation");
    m_pPosition = Named(CreateSplineProperty("Generation:Shared:Position"), "Generation:Common:Position");
    m_pSink = Named(CreateSplineProperty("Generation:Sink"), "Generation:Common:Sink");
    m_pPruning = Named(CreateSplineProperty("Generation:Pruning"), "Generation:Common:Pruning");
    m_pExtendParent =
        Named(CreateProperty("Generation:Shared:Extend parent", ZIZ_INT, true), "Generation:Extend parent:Type");
    m_pExtendParent->SetEnumerationNames(
        {"None", "Any", "Split 1", "Split 2", "Skinny", "Fat", "Breaks only", "Bottom", "No breaks"}, {});
    m_pExtendParentCount =
        Named(CreateSplineProperty("Generation:Shared:Extend parent:Count"), "Generation:Extend parent:Count");
    m_pKnockout = Named(CreateSplineProperty("Generation:Knockout"), "Generation:Knockout:Amount");
    m_pResolution = Named(CreateSplineProperty("Generation:Resolution"), "Generation:Knockout:+ Resolution");
    m_pProximityRange = Named(CreateSplineProperty("Generation:Shared:Knockout:Proximity:Range"),
                              "Generation::Knockout:Proximity:Range");
    m_pProximityWeight = Named(CreateSplineProperty("Generation:Shared:Knockout:Proximity:Weight"),
                               "Generation:Knockout:Proximity:Weight");
    m_pForceContainersInclude =
        Named(CreateProperty("Generation:Shared:Force Mesh Containers:Include", ZIZ_STRING, true),
              "Generation:Force Containers:Include");
    m_pForceContainersExclude =
        Named(CreateProperty("Generation:Shared:Force Mesh Containers:Exclude", ZIZ_STRING, true),
              "Generation:Force Containers:Exclude");
    m_pClickPlace =
        Named(CreateProperty("Generation:Shared:Click place", ZIZ_INT, true), "Generation:More:Click place");
    m_pClickPlace->SetEnumerationNames({"Ready", "None", "Any", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                                       {-3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    m_pMeshAlignment =
        Named(CreateProperty("Generation:Shared:Mesh alignment", ZIZ_INT, true), "Generation:More:Mesh alignment");
    m_pMeshAlignment->SetEnumerationNames(
        {"None", "Normal", "Tangent", "Binormal", "Parent X", "Parent Y", "Parent Z", "World X", "World Y", "World Z"},
        {});
    m_pSizeScalar = Named(CreateSplineProperty("Generation:Size scalar"), "Generation:More:Size scalar");
    m_pMasks = CreateMultiProperty("Generation:Masks", ZIZ_INT, true);
    m_pAllowForces = Named(CreateProperty("Forces:Allow forces", ZIZ_BOOL, true), "Forces:Forces:Allow");
}

void CGenerator::SetGenerationDefaults()
{
    SCurveDefaults boundary;
    boundary.m_fValue = 0.0f;
    boundary.m_bClampProfile = true;
    boundary.ApplyTo(m_pFirst);
    boundary.m_fValue = 1.0f;
    boundary.ApplyTo(m_pLast);

    SCurveDefaults clip;
    clip.m_fValue = 0.025f;
    clip.m_bShowVariance = false;
    clip.m_bMakeProfile = true;
    clip.m_bClampProfile = true;
    clip.ApplyTo(m_pClip);
    m_pClip->m_bHasEnabled = true;
    m_pClip->m_bEnabled = false;

    SCurveDefaults active;
    active.m_fValue = 0.0f;
    active.m_bShowValue = false;
    active.m_bShowVariance = false;
    active.m_bParentCurve = false;
    active.m_bProfileCurve = true;
    active.m_bSetRange = true;
    active.m_fMin = 0.0f;
    active.m_fMax = 1.0f;
    active.ApplyTo(m_pActive);

    m_pPass->SetClamp(1, 0x3fffffff);

    SCurveDefaults offset;
    offset.m_fValue = 0.0f;
    offset.m_bMakeProfile = true;
    offset.m_bClampProfile = true;
    offset.ApplyTo(m_pRotation);
    offset.ApplyTo(m_pPosition);

    SCurveDefaults sink;
    sink.m_fValue = 0.0f;
    sink.ApplyTo(m_pSink);

    SCurveDefaults pruning;
    pruning.m_bShowValue = false;
    pruning.m_bShowVariance = false;
    pruning.m_bPruneCurve = true;
    pruning.ApplyTo(m_pPruning);

    m_pExtendParent->SetAsInt(0);
    SCurveDefaults count;
    count.m_bWholeNumbers = true;
    count.m_bSetRange = true;
    count.m_fMin = 1.0f;
    count.ApplyTo(m_pExtendParentCount);

    SCurveDefaults knockout;
    knockout.m_fValue = 0.0f;
    knockout.m_bShowVariance = false;
    knockout.m_bSetRange = true;
    knockout.m_fMin = 0.0f;
    knockout.m_fMax = 1.0f;
    knockout.ApplyTo(m_pKnockout);
    knockout.ApplyTo(m_pProximityRange);

    SCurveDefaults resolution = active;
    resolution.m_eProfilePreset = ZizBezierSpline::PRESET_MIN;
    resolution.ApplyTo(m_pResolution);

    SCurveDefaults weight;
    weight.m_bShowVariance = false;
    weight.ApplyTo(m_pProximityWeight);

    m_pMeshAlignment->SetAsInt(0);

    SCurveDefaults size;
    size.m_bSetRange = true;
    size.m_fMin = 0.0f;
    size.m_fMax = FLT_MAX;
    size.ApplyTo(m_pSizeScalar);

    m_pAllowForces->SetAsBool(true);
}

void CGenerator::SetGenerationAlgorithmsDefaults()
{
    m_pMode->SetAsInt(0);
    for (int i = 0; i < c_nNumAlgorithms; ++i)
    {
        m_apAlgorithms[i]->SetDefaults();
    }
    m_pAnchors->SetAsInt(0);
}

void CGenerator::ChangeGenerationAlgorithm()
{
    m_nCurrentAlgorithm = std::clamp(m_pMode->GetAsInt(), 0, c_nNumAlgorithms - 1);
    MarkParentGeneratorNodeChildrenAsDirty();
}

void CGenerator::More()
{
    GetCurrentAlgorithm()->More();
    ZizSysApp::m_pZizSysApp->UpdateNodeManipulators();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
}

void CGenerator::Fewer()
{
    GetCurrentAlgorithm()->Fewer();
    ZizSysApp::m_pZizSysApp->UpdateNodeManipulators();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
}

CSplineProperty* CGenerator::GetSpreadProperty()
{
    return GetCurrentAlgorithm()->GetSpreadProperty();
}

CSplineProperty* CGenerator::GetJumbleProperty()
{
    return GetCurrentAlgorithm()->GetJumbleProperty();
}

bool CGenerator::ShouldStopParentFromChangingResolution()
{
    return GetCurrentAlgorithm()->ShouldStopParentFromChangingResolution();
}

std::string CGenerator::GetFrequencyMessage()
{
    if (m_pBatchNode != nullptr)
    {
        return m_pBatchNode->GetBatchCountMessage();
    }
    CompactNodesArray();
    return ZizFormatInt(static_cast<int>(m_uiNumGeneratedNodes));
}
