// The generator's side of hand-drawn nodes: their size scalars and sinks still follow the
// generator's curves, evaluated on each node's parent.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "ziz/curves/CRandom.h"

void CGenerator::ComputeSizeScalarsForHandDrawnNodes()
{
    ComputeHandDrawnValues(m_pSizeScalar, &CNode::SetLocalSizeScalar);
}

void CGenerator::ComputeSinkForHandDrawnNodes()
{
    ComputeHandDrawnValues(m_pSink, &CNode::SetSink);
}

void CGenerator::ComputeHandDrawnValues(CSplineProperty* curve, void (CNode::*store)(float))
{
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes && i < m_vGeneratedNodes.size(); ++i)
    {
        CNode* pNode = m_vGeneratedNodes[i];
        if (pNode == nullptr)
        {
            continue;
        }
        // A cursor seeded by the node itself: the value depends neither on the order of edits
        // nor on the order of the nodes.
        CRandom cCursor(pNode->GetCumulativeSeedId() % 9999u);
        (pNode->*store)(EvaluateGenerationGreenCurve(pNode->GetNodeParent(), curve, &cCursor,
                                                     pNode->GetRelativeStartPercent(), 0.0f, 0.0f));
    }
}
