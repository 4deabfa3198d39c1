#pragma once

#include "data/NodeClassTables.h"
#include "model/node/CNode.h"

#include <string>
#include <vector>

// What every node kind declares the same way: copies of itself, its size, and the anchor query,
// which a kind that places no children on itself answers with no anchor.
#define VERDELUNE_NODE_KIND_COMMON(Class)                                                                              \
    VERDELUNE_NODE_CLASS_TABLES                                                                                        \
    Class() = default;                                                                                                 \
    Class(const Class&) = default;                                                                                     \
    CNode* Clone() const override                                                                                      \
    {                                                                                                                  \
        return new Class(*this);                                                                                       \
    }                                                                                                                  \
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override                                                   \
    {                                                                                                                  \
        std::vector<CNode*> vNodes;                                                                                    \
        vNodes.reserve(uiCount);                                                                                       \
        for (unsigned int i = 0; i < uiCount; ++i)                                                                     \
            vNodes.push_back(Clone());                                                                                 \
        return vNodes;                                                                                                 \
    }                                                                                                                  \
    size_t SizeOf() const override                                                                                     \
    {                                                                                                                  \
        return sizeof(Class);                                                                                          \
    }                                                                                                                  \
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,        \
                            unsigned int, CGenerator*, bool) override                                                  \
    {                                                                                                                  \
        return false;                                                                                                  \
    }                                                                                                                  \
    void BuildPropertyRecs() override;

// Fills a kind's shared tables once per process: the seed names, and a record map that stays
// consistent with the (so far empty) record list.
#define VERDELUNE_NODE_KIND_DEFINE(Class, ...)                                                                         \
    VERDELUNE_NODE_CLASS_TABLES_DEFINE(Class)                                                                          \
    void Class::BuildPropertyRecs()                                                                                    \
    {                                                                                                                  \
        if (!m_vPropertyRecs.empty() || !m_vSeedNames.empty())                                                         \
            return;                                                                                                    \
        m_vSeedNames = std::vector<std::string>{__VA_ARGS__};                                                          \
        m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());                                       \
        RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);                                           \
    }
