#include "export/databuffer/VerdeluneSDK.h"

namespace VerdeluneDataBuffer::VerdeluneSDK
{

const char* const g_aDataTypeName[DATA_TYPE_COUNT] = {"byte", "ubyte", "short", "ushort", "int",
                                                      "uint", "half",  "float", "double"};
const uint32_t g_aDataTypeSize[DATA_TYPE_COUNT] = {1, 1, 2, 2, 4, 4, 2, 4, 8};

namespace
{
void Pads(CTableWriter& cWriter, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        cWriter.Pad();
}
} // namespace

void CMaterialWriter::Write()
{
    AddValue(m_strName);
    AddValue(m_bBillboard);
    AddTableArray(m_vMaps);
}

void CVertexAttributeWriter::Write()
{
    AddValue(m_eType);
    AddValue(m_uiCount);
    AddValue(m_bNormalize);
    AddValue(m_uiStream);
    AddValue(m_strStream);
    AddValue(m_strDescription);
}

void CVertexStreamInfoWriter::Write()
{
    AddValue(m_strName);
    AddValue(m_uiVertexSize);
    AddValue(m_uiNumVertices);
}

void CLodInfoWriter::Write()
{
    AddTableArray(m_vStreams);
    AddArray(m_vDrawCalls);
}

void CVertexStreamDataWriter::Write()
{
    AddValue(m_strName);
    AddSizedBlock(m_vVertexBytes, m_uiVertexSize);
}

void CLodDataWriter::Write()
{
    AddTableArray(m_vStreams);
    AddSizedBlock(m_vIndexBytes, m_uiIndexSize);
}

void CTreeWriter::Write()
{
    AddValue(m_uiVersionMajor);
    AddValue(m_uiVersionMinor);
    AddValue(m_strUserData);
    AddValue(m_boxExtents);
    AddTable(m_cTreeInfo);
    AddValue(m_uiLightmapSize);
    AddTableArray(m_vMaterials);
    Pads(*this, 3);
    AddTable(m_cWindConfig);
    Pads(*this, 4);
    AddTableArray(m_vCollisionObjects);
    AddArray(m_vBones);
    Pads(*this, 3);
    AddValue(m_strVertexPacker);
    AddValue(m_strVertexPackerXml);
    AddTableArray(m_vVertexAttributes);
    AddValue(m_strBillboardVertexPacker);
    AddValue(m_strBillboardVertexPackerXml);
    AddTableArray(m_vBillboardVertexAttributes);
    AddValue(m_strTexturePacker);
    AddValue(m_strTexturePackerXml);
    Pads(*this, 2);
    AddTable(m_cBillboardInfo);
    AddTableArray(m_vLodInfo);
    Pads(*this, 8);
    AddTableArray(m_vLodData);
}

} // namespace VerdeluneDataBuffer::VerdeluneSDK
