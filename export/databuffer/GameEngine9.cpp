#include "export/databuffer/GameEngine9.h"

namespace VerdeluneDataBuffer::GameEngine9
{

void CMaterialWriter::Write()
{
    AddValue(m_strName);
    AddValue(m_bTwoSided);
    AddValue(m_bFlipBacksideNormals);
    AddValue(m_bBillboard);
    AddTableArray(m_vMaps);
}

void CTreeWriter::Write()
{
    AddValue(m_uiVersionMajor);
    AddValue(m_uiVersionMinor);
    AddValue(m_boxExtents);
    AddTable(m_cTreeInfo);
    Pad();
    AddTableArray(m_vLods);
    AddTable(m_cBillboardInfo);
    AddTableArray(m_vCollisionObjects);
    Pad();
    Pad();
    AddTableArray(m_vMaterials);
    AddValue(m_uiLightmapSize);
    AddValue(m_strTexturePacker);
    Pad();
    Pad();
    AddTable(m_cWindConfig);
    for (int i = 0; i < 4; ++i)
        Pad();
    AddArray(m_vBones);
}

} // namespace VerdeluneDataBuffer::GameEngine9
