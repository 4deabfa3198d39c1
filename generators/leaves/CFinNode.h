#pragma once

#include "generators/NodeKindCommon.h"

// A fin: a strip of cards along its parent.
// So far only the kind's identity and its place among the model's templates exist.
class CFinNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CFinNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Fin"; }
    std::string GetGeneratorName() const override { return "Fin"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }

    // Bends the normal frames of a range of skin vertices away from the centre of their bounds, so
    // a flat piece lights as if it were rounded.
    static void ComputePuffiness(float fAmount, CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount);
};
