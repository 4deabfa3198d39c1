#include "export/databuffer/WindConfigWriters.h"

namespace VerdeluneDataBuffer::Shared
{

void CWindConfigCommonWriter::Write()
{
    AddValue(m_fStrengthResponse);
    AddValue(m_fDirectionResponse);
    Pad();
    Pad();
    Pad();
    AddValue(m_fGustFrequency);
    AddValue(m_fGustStrengthMin);
    AddValue(m_fGustStrengthMax);
    AddValue(m_fGustDurationMin);
    AddValue(m_fGustDurationMax);
    AddValue(m_fGustRiseScalar);
    AddValue(m_fGustFallScalar);
}

void CWindConfigCommonWriterWithStrength::Write()
{
    CWindConfigCommonWriter::Write();
    Pad();
    Pad();
    Pad();
    AddValue(m_fCurrentStrength);
}

void CWindBranchWriter::Write()
{
    AddArray(m_vBend);
    AddArray(m_vOscillation);
    AddArray(m_vSpeed);
    AddArray(m_vTurbulence);
    AddArray(m_vFlexibility);
    AddValue(m_fIndependence);
}

void CWindRippleWriter::Write()
{
    AddArray(m_vPlanar);
    AddArray(m_vDirectional);
    AddArray(m_vSpeed);
    AddArray(m_vFlexibility);
    AddValue(m_fShimmer);
    AddValue(m_fIndependence);
}

} // namespace VerdeluneDataBuffer::Shared
