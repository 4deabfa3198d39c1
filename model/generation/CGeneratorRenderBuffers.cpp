// The generator's side of the render buffers that node kinds fill with their skins.
#include "model/generation/CGenerator.h"

#include "model/skin/CSkin.h"

void CGenerator::ContributeSkinToBuffer(ERenderStage stage, int nodeIndex, int materialPropertyIndex, int lod,
                                        int bucket, unsigned int materialId, CSkin* skin, unsigned int, unsigned int,
                                        unsigned int)
{
    // Buckets fill on parallel threads: only finding or making the buffer is shared.
    const STreeBufferKey sKey{static_cast<int>(stage), materialPropertyIndex, lod, bucket, materialId};
    CTreeBuffer* pBuffer = nullptr;
#pragma omp critical(treebuffers)
    pBuffer = &m_mapTreeBuffers[sKey];
    if (!skin)
        return;
    pBuffer->Add(skin, static_cast<unsigned>(nodeIndex), false);
    skin->m_pTreeBuffer = pBuffer;
}

CTreeBuffer* CGenerator::FindTreeBuffer(const STreeBufferKey& sKey)
{
    CTreeBuffer* pBuffer = nullptr;
#pragma omp critical(treebuffers)
    {
        auto it = m_mapTreeBuffers.find(sKey);
        pBuffer = it == m_mapTreeBuffers.end() ? nullptr : &it->second;
    }
    return pBuffer;
}
