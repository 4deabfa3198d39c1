#include "export/databuffer/GameEngine8.h"

namespace VerdeluneDataBuffer::GameEngine8
{

void CMaterialWriter::Write()
{
    AddValue(m_strName);
    AddValue(m_bTwoSided);
    AddValue(m_bBillboard);
    AddTableArray(m_vMaps);
}

void CTreeWriter::Write()
{
    AddValue(m_uiVersionMajor);
    AddValue(m_uiVersionMinor);
    AddValue(m_bHasBillboard);
    AddTableArray(m_vLods);
    AddTableArray(m_vCollisionObjects);
    AddTableArray(m_vMaterials);
    AddValue(m_uiLightmapSize);
    AddValue(m_cWindConfig);
    AddArray(m_vBones);
    AddTable(m_cTreeInfo);
}

} // namespace VerdeluneDataBuffer::GameEngine8
