#include "tests/model/EditsTestKinds.h"

#include "ziz/xml/ZizMasterXMLInterface.h"

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CEditsNode)

namespace
{

SPropertyRec Record(const char* pszName, ZizDataType eType, bool bCurve)
{
    SPropertyRec s;
    s.m_strName = pszName;
    s.m_eType = eType;
    s.m_bCurve = bCurve;
    return s;
}

} // namespace

CEditsNode::CEditsNode()
{
    if (m_vPropertyRecs.empty())
    {
        m_vPropertyRecs = {Record("Shape:Length", ZIZ_REAL, false), Record("Shape:Count", ZIZ_INT, false),
                           Record("Shape:Flag", ZIZ_BOOL, false), Record("Shape:Profile", ZIZ_REAL, true)};
        m_vPropertyOrder = {0, 1, 2, 3};
        RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    }
    m_pOffsetProperties = m_aOffsets = new COffsetProperty[NUM_RECORDS];
    m_vForceProperties.resize(2);
}

bool CEditsNode::ConvertRayHitToNormalizedUV(unsigned int uiIndex, float u, float v, ZizVec2& vecUV, float&,
                                             ZizVec3& vecPosition)
{
    if (uiIndex > m_cSkin.m_uiNumIndices || m_cSkin.m_uiNumIndices - uiIndex < 3)
        return false;
    const CSkinVertex* p = m_cSkin.m_pVertices;
    const uint32_t* i = m_cSkin.m_pIndices + uiIndex;
    const float w = 1.0f - u - v;
    vecUV = p[i[0]].m_vecTexCoord * w + p[i[1]].m_vecTexCoord * u + p[i[2]].m_vecTexCoord * v;
    vecPosition = p[i[0]].m_vecPosition * w + p[i[1]].m_vecPosition * u + p[i[2]].m_vecPosition * v;
    return true;
}

SEditsFixture::SEditsFixture()
{
    m_pGenerator = std::make_unique<CFakeGenerator>("Twig", &m_cModel, new CEditsNode);
    m_pNode = new CEditsNode;
    m_pNode->SetGenerator(m_pGenerator.get());
}

SEditsFixture::~SEditsFixture()
{
    delete m_pNode;
}

std::string SaveSection(CNode& cNode)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Extra", "");
    cNode.Save(&cXml);
    return cXml.SaveDataToString();
}

bool LoadSection(CNode& cNode, const std::string& strText)
{
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromString(strText))
        return false;
    return cNode.Load(&cXml);
}
