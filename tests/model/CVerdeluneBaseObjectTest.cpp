#include "tests/model/NodeTestHost.h"

#include "assets/CAssets.h"
#include "model/CVerdeluneBaseObject.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <bit>

namespace
{
class CContainer : public ZizPropertyContainer, public CVerdeluneBaseObject
{
public:
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Container"; }
    bool IsPropertyVisible(ZizProperty*) const override { return true; }
    bool AddProperty(ZizProperty* pProperty) override
    {
        return m_bRefuse ? false : ZizPropertyContainer::AddProperty(pProperty);
    }
    bool m_bRefuse = false;
};

using SBufferEntry = CVerdeluneBaseObject::SBufferEntry;

// Properties store what their setters are given; the typed setter is the one a pane would use.
void SetTyped(ZizProperty* pProperty, double dValue)
{
    if (pProperty->GetType() == ZIZ_INT)
        pProperty->SetAsInt(static_cast<int>(dValue));
    else if (pProperty->GetType() == ZIZ_BOOL)
        pProperty->SetAsBool(dValue != 0.0);
    else
        pProperty->SetAsDouble(dValue);
}

double GetTyped(ZizProperty* pProperty)
{
    if (pProperty->GetType() == ZIZ_INT)
        return pProperty->GetAsInt();
    if (pProperty->GetType() == ZIZ_BOOL)
        return pProperty->GetAsBool() ? 1.0 : 0.0;
    return pProperty->GetAsDouble();
}
using SCollectionGroup = CVerdeluneBaseObject::SCollectionGroup;

class CVerdeluneBaseObjectTest : public NodeHostTest
{
protected:
    ZizMultiProperty* MakeGroups(CContainer& cContainer, int nGroups)
    {
        ZizMultiProperty* pMulti =
            cContainer.CreateMultiPropertyGroup("Materials", {":%d:Material", ":%d:Weight"}, {ZIZ_INT, ZIZ_REAL}, true);
        for (int i = 0; i < nGroups; ++i)
            pMulti->AddPropertyGroup();
        return pMulti;
    }
    std::vector<ZizProperty*> PropertiesOf(CContainer& cContainer)
    {
        std::vector<ZizProperty*> vProperties;
        cContainer.GetProperties(vProperties, false);
        return vProperties;
    }
    CContainer m_cSource;
    CContainer m_cTarget;
};

TEST_F(CVerdeluneBaseObjectTest, BaseAnswersOfTheSecondInterface)
{
    CContainer cObject;
    EXPECT_EQ(cObject.GetPickMessage(PICK_NODE), "Please pick a node");
    EXPECT_EQ(cObject.GetPickMessage(PICK_POINT_SEQUENCE), "Please pick a node");
    EXPECT_EQ(cObject.GetReporter(), nullptr);
    EXPECT_FALSE(cObject.IsPropertyRandom(nullptr));
    EXPECT_FALSE(cObject.IsPropertySlider(nullptr));
    std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups(2);
    cObject.GetFilterGroups(vGroups, nullptr);
    EXPECT_EQ(vGroups.size(), 2u);
}

TEST_F(CVerdeluneBaseObjectTest, CopiesPlainAndEnumeratedProperties)
{
    std::vector<SBufferEntry> vBuffer;
    CVerdeluneBaseObject::CopyPropertyToBuffer(nullptr, vBuffer);
    EXPECT_TRUE(vBuffer.empty());

    ZizProperty* pReal = m_cSource.CreateProperty("Spine:Length", ZIZ_REAL, true);
    pReal->SetAsDouble(2.5);
    ZizProperty* pEnum = m_cSource.CreateProperty("Spine:Style", ZIZ_INT, true);
    pEnum->SetEnumerationNames({"Off", "On"}, {3, 7});
    pEnum->SetAsInt(7);
    CVerdeluneBaseObject::CopyPropertyToBuffer(pReal, vBuffer);
    CVerdeluneBaseObject::CopyPropertyToBuffer(pEnum, vBuffer);
    ASSERT_EQ(vBuffer.size(), 2u);
    EXPECT_EQ(vBuffer[0].m_strPropertyName, "Spine:Length");
    EXPECT_EQ(vBuffer[0].m_uiRawValue, std::bit_cast<uint32_t>(2.5f));
    EXPECT_EQ(vBuffer[0].m_eDataType, ZIZ_REAL);
    EXPECT_FALSE(vBuffer[0].m_bEnumerated);
    EXPECT_TRUE(vBuffer[1].m_bEnumerated);
    EXPECT_EQ(vBuffer[1].m_vEnumerationNames, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(vBuffer[1].m_vEnumerationValues, (std::vector<int>{3, 7}));

    // Every property of the name receives the entry; others are left alone.
    ZizProperty* pFirst = m_cTarget.CreateProperty("Spine:Length", ZIZ_REAL, true);
    ZizProperty* pSecond = m_cTarget.CreateProperty("Spine:Length", ZIZ_REAL, true);
    ZizProperty* pOther = m_cTarget.CreateProperty("Spine:Other", ZIZ_REAL, true);
    std::vector<ZizProperty*> vTargets = {pFirst, nullptr, pSecond, pOther};
    CVerdeluneBaseObject::PasteBufferIntoProperty(vBuffer[0], vTargets);
    EXPECT_FLOAT_EQ(static_cast<float>(pFirst->GetAsDouble()), 2.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(pSecond->GetAsDouble()), 2.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(pOther->GetAsDouble()), 0.0f);
}

// A value pasted onto a property of another type is converted and clamped, never reinterpreted.
TEST_F(CVerdeluneBaseObjectTest, PasteAcrossTypesConvertsTheValue)
{
    struct SCase
    {
        ZizDataType eSource;
        double dSource;
        ZizDataType eTarget;
        double dExpected;
        bool bClamp = false;
    };
    const SCase aCases[] = {{ZIZ_REAL, 1.0, ZIZ_BOOL, 1.0},        {ZIZ_REAL, 0.0, ZIZ_BOOL, 0.0},
                            {ZIZ_REAL, 3.75, ZIZ_INT, 3.0},        {ZIZ_INT, 12.0, ZIZ_REAL, 12.0},
                            {ZIZ_BOOL, 1.0, ZIZ_REAL, 1.0},        {ZIZ_INT, 40.0, ZIZ_INT, 40.0},
                            {ZIZ_REAL, 500.0, ZIZ_INT, 10.0, true}};
    for (const SCase& sCase : aCases)
    {
        CContainer cSource;
        CContainer cTarget;
        ZizProperty* pSource = cSource.CreateProperty("Value", sCase.eSource, true);
        ZizProperty* pTarget = cTarget.CreateProperty("Value", sCase.eTarget, true);
        if (sCase.bClamp)
            pTarget->SetClamp(-10, 10);
        SetTyped(pSource, sCase.dSource);
        std::vector<SBufferEntry> vBuffer;
        CVerdeluneBaseObject::CopyPropertyToBuffer(pSource, vBuffer);
        std::vector<ZizProperty*> vTargets = {pTarget};
        CVerdeluneBaseObject::PasteBufferIntoProperty(vBuffer[0], vTargets);
        EXPECT_DOUBLE_EQ(GetTyped(pTarget), sCase.dExpected)
            << "from type " << sCase.eSource << " to " << sCase.eTarget;
    }
}

TEST_F(CVerdeluneBaseObjectTest, PasteOfGroupsAddsMissingGroupsForTheFollowingEntries)
{
    ZizMultiProperty* pSource = MakeGroups(m_cSource, 3);
    pSource->GetProperty(2, 0)->SetAsInt(42);
    std::vector<SBufferEntry> vBuffer;
    for (ZizProperty* pProperty : PropertiesOf(m_cSource))
        CVerdeluneBaseObject::CopyPropertyToBuffer(pProperty, vBuffer);
    ASSERT_TRUE(vBuffer[0].m_bMultiProperty);
    EXPECT_EQ(vBuffer[0].m_nNumGroups, 3);

    ZizMultiProperty* pTarget = MakeGroups(m_cTarget, 1);
    std::vector<ZizProperty*> vWorking = PropertiesOf(m_cTarget);
    const size_t nBefore = vWorking.size();
    for (SBufferEntry& sEntry : vBuffer)
        CVerdeluneBaseObject::PasteBufferIntoProperty(sEntry, vWorking);
    EXPECT_EQ(pTarget->GetNumGroups(), 3u);
    EXPECT_EQ(vWorking.size(), nBefore + 4); // two new groups of two children
    EXPECT_EQ(pTarget->GetProperty(2, 0)->GetAsInt(), 42);

    ZizMultiProperty* pLarger = MakeGroups(m_cTarget, 5);
    std::vector<ZizProperty*> vLarger = {pLarger};
    SBufferEntry sGroups = vBuffer[0];
    sGroups.m_strPropertyName = pLarger->GetName();
    CVerdeluneBaseObject::PasteBufferIntoProperty(sGroups, vLarger);
    EXPECT_EQ(pLarger->GetNumGroups(), 5u);
    EXPECT_EQ(vLarger.size(), 1u);
}

TEST_F(CVerdeluneBaseObjectTest, CollectionsFollowTheMeshAssets)
{
    CContainer cGenerator;
    std::vector<SCollectionGroup> vGroups;
    const std::vector<SAssetInfo> vAssets = {{"Rock", 4}, {"Log", 9}};
    CVerdeluneBaseObject::UpdateCollections(&cGenerator, vGroups, vAssets, "Generation:Collections:");
    ASSERT_EQ(vGroups.size(), 2u);
    EXPECT_EQ(vGroups[0].m_pProperty->GetName(), "Generation:Collections:Rock");
    EXPECT_EQ(vGroups[1].m_nAssetId, 9);
    EXPECT_EQ(vGroups[1].m_nPreviousValue, -1);
    EXPECT_FALSE(CVerdeluneBaseObject::ContributesToAnyCollections(vGroups));

    std::vector<int> vIds = {1};
    CVerdeluneBaseObject::GetCollectionIds(vGroups, vIds);
    EXPECT_EQ(vIds, (std::vector<int>{1}));
    vGroups[1].m_pProperty->SetAsBool(true);
    EXPECT_TRUE(CVerdeluneBaseObject::ContributesToAnyCollections(vGroups));

    // Survivors keep their state on new property objects; vanished assets lose theirs.
    CVerdeluneBaseObject::UpdateCollections(&cGenerator, vGroups, {{"Log", 9}, {"Fern", 11}},
                                            "Generation:Collections:");
    ASSERT_EQ(vGroups.size(), 2u);
    EXPECT_EQ(vGroups[0].m_pProperty->GetName(), "Generation:Collections:Log");
    EXPECT_TRUE(vGroups[0].m_pProperty->GetAsBool());
    EXPECT_FALSE(vGroups[1].m_pProperty->GetAsBool());
    EXPECT_EQ(cGenerator.GetNumProperties(), 2u);
    CVerdeluneBaseObject::GetCollectionIds(vGroups, vIds);
    EXPECT_EQ(vIds, (std::vector<int>{1, 9}));

    cGenerator.m_bRefuse = true;
    CVerdeluneBaseObject::UpdateCollections(&cGenerator, vGroups, vAssets, "Generation:Collections:");
    EXPECT_TRUE(vGroups.empty());
    EXPECT_EQ(cGenerator.GetNumProperties(), 0u);
    EXPECT_FALSE(CVerdeluneBaseObject::ContributesToAnyCollections(vGroups));
}
} // namespace
