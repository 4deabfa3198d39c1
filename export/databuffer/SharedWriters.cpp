#include "export/databuffer/SharedWriters.h"

namespace VerdeluneDataBuffer::Shared
{

void CTreeInfoItemWriter::Write()
{
    AddValue(m_strKey);
    AddValue(m_strValue);
}

void CTreeInfoWriter::Write()
{
    AddValue(m_uiSwapYZ);
    AddValue(m_fMetersPerUnit);
    Pad();
    Pad();
    Pad();
    AddTableArray(m_vItems);
}

void CCollisionObjectWriter::Write()
{
    AddValue(m_vecPosition);
    AddValue(m_vecPosition2);
    AddValue(m_fRadius);
    AddValue(m_strUserData);
}

void CMaterialMapWriter::Write()
{
    AddValue(m_bUsed);
    AddValue(m_strFile);
    AddValue(m_vecColor);
}

void CBillboardInfoWriter::Write()
{
    AddValue(m_bPresent);
    AddValue(m_bTopDown);
    AddValue(m_uiCount);
}

} // namespace VerdeluneDataBuffer::Shared
