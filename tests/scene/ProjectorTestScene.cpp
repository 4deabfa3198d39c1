#include "tests/scene/ProjectorTestScene.h"

#include "model/skin/CSkinVertex.h"
#include "ziz/properties/ZizProperty.h"

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CProjectorTestNode)

std::vector<CNode*> CProjectorTestNode::CloneMultiple(unsigned int count)
{
    std::vector<CNode*> vCopies;
    for (unsigned int i = 0; i < count; ++i)
        vCopies.push_back(Clone());
    return vCopies;
}

bool CProjectorTestNode::ComputeAnchorPoint(float, float, int, ZizVec3& position, ZizMatrix3& frame, ZizMatrix3& anchor,
                                            float&, float&, SWeldHints*, unsigned int, CGenerator*, bool)
{
    position = ZizVec3(0.0f, 0.0f, 0.0f);
    frame = ZizMatrix3(true);
    anchor = frame;
    return true;
}

CProjectorTestScene::CProjectorTestScene()
{
    m_cModel.Clear(true, false);
}

CProjectorTestScene::~CProjectorTestScene()
{
    m_cModel.StopCollisionThread();
    m_cModel.m_vGenerators.clear();
    m_cModel.m_vActiveGenerators.clear();
    m_cModel.m_vProjectors.clear();
}

CGenerator* CProjectorTestScene::AddGenerator(const std::string& strName, bool bBase, bool bStart, int nSeed)
{
    auto pTemplate = std::make_unique<CProjectorTestNode>();
    pTemplate->m_bBase = bBase;
    pTemplate->m_bStart = bStart;
    auto pGenerator = std::make_unique<CGenerator>(&m_cModel, pTemplate.get());
    pGenerator->SetName(strName);
    // The seed's change rebuilds the generator's nodes, so it is settled before the node joins.
    pGenerator->m_pGenerationSeed->SetAsInt(nSeed);
    pGenerator->m_pGenerationSeed->ValueChanged();
    pGenerator->m_pGenerationSeed->PullData();
    pGenerator->m_bComputed = true;
    pGenerator->m_vGeneratedNodes = {new CProjectorTestNode(*pTemplate)};
    pGenerator->m_uiNumGeneratedNodes = 1;
    m_cModel.m_vGenerators.push_back(pGenerator.get());
    m_cModel.m_vActiveGenerators.push_back(pGenerator.get());
    m_vTemplates.push_back(std::move(pTemplate));
    m_vGenerators.push_back(std::move(pGenerator));
    return m_vGenerators.back().get();
}

void CProjectorTestScene::GivePlane(CGenerator* pGenerator, float fHeight, float fHalfSize, bool bFlipped)
{
    auto pSkin = std::make_unique<CSkin>();
    const float s = fHalfSize;
    const ZizVec3 avecCorners[4] = {{-s, -s, fHeight}, {s, -s, fHeight}, {s, s, fHeight}, {-s, s, fHeight}};
    pSkin->SetNumVertices(4);
    for (uint32_t i = 0; i < 4; ++i)
    {
        CSkinVertex sVertex;
        sVertex.m_vecPosition = avecCorners[i];
        sVertex.m_vecNormal = ZizVec3(0.0f, 0.0f, bFlipped ? -1.0f : 1.0f);
        sVertex.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
        sVertex.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
        pSkin->m_pVertices[i] = sVertex;
        pSkin->m_pVertexExtras[i] = CSkinVertexExtra();
    }
    if (bFlipped)
        pSkin->CopyIndices({0, 2, 1, 0, 3, 2});
    else
        pSkin->CopyIndices({0, 1, 2, 0, 2, 3});
    static_cast<CProjectorTestNode*>(pGenerator->m_vGeneratedNodes[0])->m_vSkins.push_back(pSkin.get());
    m_vSkins.push_back(std::move(pSkin));
}
