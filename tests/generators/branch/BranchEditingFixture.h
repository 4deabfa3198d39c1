#pragma once

#include "tests/generators/branch/BranchSpineFixture.h"

#include <string>

// A branch node of a real branch generator, asked the property pane's questions at both levels:
// the generator's derived properties and, once made, the node's own properties.
struct SBranchEditingFixture : SBranchSpineFixture
{
    SBranchEditingFixture()
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_nWindMode = 9;
        m_cModel.m_bComputeVertexColors = true;
    }
    ~SBranchEditingFixture() override { TestSysApp::Get().Reset(); }

    const std::vector<ZizProperty*>& Generator() const { return m_cGenerator.GetDerivedProperties(); }
    bool GeneratorShows(const std::string& strName)
    {
        return m_cNode.IsGeneratorPropertyVisible(Property(strName), Generator(), false,
                                                  m_cModel.m_bComputeVertexColors);
    }
    // The node's own property of a record, made on first use.
    ZizProperty* Own(const std::string& strName)
    {
        if (!m_cNode.m_uiFlags.m_bHasProperties)
            m_cNode.AddPropertiesIfNecessary();
        return m_cNode.GetNodeEditProperty(static_cast<int>(Record(strName)));
    }
    bool NodeShows(const std::string& strName) { return m_cNode.IsPropertyVisible(Own(strName)); }
    CSplineProperty* Curve(const std::string& strName) { return static_cast<CSplineProperty*>(Property(strName)); }
};
