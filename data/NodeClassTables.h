#pragma once

#include "model/node/SPropertyRec.h"

#include <map>
#include <string>
#include <vector>

// Every node class keeps the description of its per-node properties in static members of its own,
// shared by all its nodes in every model. They start empty; the first tree model fills them once
// through the class's record builder, which returns at once when m_vPropertyRecs is not empty.
//
// In the class body:      VERDELUNE_NODE_CLASS_TABLES
// In one source file:     VERDELUNE_NODE_CLASS_TABLES_DEFINE(CBranchNode)
#define VERDELUNE_NODE_CLASS_TABLES                                                                                    \
    static std::vector<SPropertyRec> m_vPropertyRecs;                                                                  \
    static std::vector<int> m_vPropertyOrder;                                                                          \
    static std::vector<std::string> m_vSeedNames;                                                                      \
    static std::map<std::string, int> m_mapPropertyRecIndices;                                                         \
    static unsigned int m_uiNumPropertyRecs;                                                                           \
    const std::vector<SPropertyRec>& GetPropertyRecs() const override                                                  \
    {                                                                                                                  \
        return m_vPropertyRecs;                                                                                        \
    }                                                                                                                  \
    const std::vector<int>& GetPropertyOrder() const override                                                          \
    {                                                                                                                  \
        return m_vPropertyOrder;                                                                                       \
    }                                                                                                                  \
    const std::vector<std::string>& GetSeedNames() const override                                                      \
    {                                                                                                                  \
        return m_vSeedNames;                                                                                           \
    }                                                                                                                  \
    const std::map<std::string, int>& GetPropertyRecIndexMap() const override                                          \
    {                                                                                                                  \
        return m_mapPropertyRecIndices;                                                                                \
    }

#define VERDELUNE_NODE_CLASS_TABLES_DEFINE(Class)                                                                      \
    std::vector<SPropertyRec> Class::m_vPropertyRecs;                                                                  \
    std::vector<int> Class::m_vPropertyOrder;                                                                          \
    std::vector<std::string> Class::m_vSeedNames;                                                                      \
    std::map<std::string, int> Class::m_mapPropertyRecIndices;                                                         \
    unsigned int Class::m_uiNumPropertyRecs = 0;

// Rebuilds a class's name-to-record map from its records, as each new template node of the class does.
inline void RebuildPropertyRecIndices(const std::vector<SPropertyRec>& vRecs, std::map<std::string, int>& mapIndices)
{
    mapIndices.clear();
    for (size_t i = 0; i < vRecs.size(); ++i)
        mapIndices[vRecs[i].m_strName] = static_cast<int>(i);
}
