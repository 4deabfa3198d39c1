#include "tests/model/AlgorithmBench.h"

SAlgorithmBench::SAlgorithmBench(int mode) : m_nMode(mode)
{
    m_pParentGenerator = std::make_unique<CGenerator>(&m_cModel, &m_cParentTemplate);
    m_pGenerator = std::make_unique<CGenerator>(&m_cModel, &m_cTemplate);
    m_pGenerator->SetLevel(1);
    m_cParent.SetGenerator(m_pParentGenerator.get());
    m_pGenerator->m_pGenerationSeed->SetAsInt(1234);
    m_pGenerator->m_pMode->SetAsInt(mode);
    m_pGenerator->ChangeGenerationAlgorithm();
}

SAlgorithmBench::~SAlgorithmBench()
{
    m_cParent.SetGenerator(nullptr);
}

CSplineProperty* SAlgorithmBench::Curve(const std::string& name) const
{
    ZizProperty* pProperty = m_pGenerator->GetProperty(name);
    return pProperty != nullptr && pProperty->IsSplineProperty() ? static_cast<CSplineProperty*>(pProperty) : nullptr;
}

ZizProperty* SAlgorithmBench::Property(const std::string& name) const
{
    return m_pGenerator->GetProperty(name);
}

void SAlgorithmBench::SetValue(const std::string& name, float value) const
{
    CSplineProperty* pCurve = Curve(name);
    pCurve->m_fValue = value;
    pCurve->MarkAsDirty();
}

void SAlgorithmBench::SetProfile(const std::string& name, ZizBezierSpline::EPreset preset) const
{
    CSplineProperty* pCurve = Curve(name);
    pCurve->AllocateProfileSpline();
    pCurve->GetProfileSpline()->SelectPreset(preset);
    pCurve->MarkAsDirty();
}

SLocations SAlgorithmBench::Place(unsigned int parentSeedIndex, float parentScale, size_t before)
{
    m_pGenerator->PrepareForParallelWork();
    SLocations locations;
    for (size_t i = 0; i < before; ++i)
    {
        SLocation existing(nullptr);
        existing.m_fAngleStartPercent = 42.0f;
        locations.push_back(existing);
    }
    m_bLastResult =
        Algorithm()->FillLocationVector(parentSeedIndex, locations, parentScale, &m_cParent, &m_fFirst, &m_fLast);
    return locations;
}

std::vector<float> Angles(const SLocations& locations, size_t from)
{
    std::vector<float> v;
    for (size_t i = from; i < locations.size(); ++i)
    {
        v.push_back(locations[i].m_fAngleStartPercent);
    }
    return v;
}

std::vector<float> Positions(const SLocations& locations, size_t from)
{
    std::vector<float> v;
    for (size_t i = from; i < locations.size(); ++i)
    {
        v.push_back(locations[i].m_fAbsoluteStartPercent);
    }
    return v;
}
