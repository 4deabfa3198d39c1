#pragma once

#include "generators/NodeKindCommon.h"

// The root of every plant: the one node of the start generator, holding the plant-wide settings.
// So far only the kind's identity and its place among the model's templates exist.
class CStartNode : public CNode
{
public:
    VERDELUNE_NODE_KIND_COMMON(CStartNode)

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Tree"; }
    std::string GetGeneratorName() const override { return "Tree"; }
    ZIZ_GUID GetGeneratorGuid() const override { return GetClassID(); }
    bool IsStartNode() const override { return true; }
    bool CanHaveChildren() const override { return true; }

    // The plant's free user text, handed to custom and raw game exports.
    const std::string& GetUserData() const { return m_strUserData; }

    std::string m_strUserData;
};
