#include "export/geometry/EngineStubLayer.h"

#include "tests/support/ScopedGermanLocale.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <gtest/gtest.h>

namespace
{

// Rules as a rule script holds them; "Hidden" is not shown and "Go" is a button.
class CRules : public ZizPropertyContainer
{
public:
    ZIZ_GUID GetClassID() const override { return {}; }
    std::string GetType() const override { return "Rules"; }
    bool IsPropertyVisible(ZizProperty* pProperty) const override { return pProperty->GetName() != "Hidden"; }
    bool IsPropertyButton(ZizProperty* pProperty) const override { return pProperty->GetName() == "Go"; }

    ZizProperty* Add(const char* pszName, ZizDataType eType)
    {
        ZizProperty* pRule = CreateProperty(pszName, eType, true);
        pRule->SetDisplayName(pszName);
        return pRule;
    }
};

// The rule lines of the layer: the text between the dictionary's braces.
std::string RuleLines(const std::string& strLayer)
{
    const std::string strOpen = "VerdeluneRules =\n\t\t\t{\n";
    const size_t nStart = strLayer.find(strOpen) + strOpen.size();
    return strLayer.substr(nStart, strLayer.find("\t\t\t}\n", nStart) - nStart);
}

} // namespace

TEST(EngineStubLayer, OneLinePerVisibleRuleOfAWrittenType)
{
    TestSysApp::Get();
    CRules cRules;
    cRules.Add("Height", ZIZ_REAL)->SetAsDouble(2.5);
    cRules.Add("Count", ZIZ_INT)->SetAsInt(3);
    cRules.Add("Hidden", ZIZ_INT)->SetAsInt(7);
    cRules.Add("Go", ZIZ_BOOL);
    cRules.Add("Leafy", ZIZ_BOOL)->SetAsBool(true);
    cRules.Add("Bare", ZIZ_BOOL);
    cRules.Add("Tint", ZIZ_COLOR);
    cRules.Add("Label", ZIZ_STRING)->SetAsString("say \"oak\"");
    cRules.Add("Texture", ZIZ_FILENAME);
    cRules.Add("Third", ZIZ_REAL)->SetAsDouble(1.0 / 3.0);

    const std::string strLayer = EngineStubLayerText("oak", &cRules);
    EXPECT_EQ(RuleLines(strLayer), "\t\t\t\tfloat Height = 2.5\n"
                                   "\t\t\t\tint Count = 3\n"
                                   "\t\t\t\tbool Leafy = true\n"
                                   "\t\t\t\tbool Bare = false\n"
                                   "\t\t\t\tstring Label = \"say \\\"oak\\\"\"\n"
                                   "\t\t\t\tstring Texture = \"\"\n"
                                   "\t\t\t\tfloat Third = 0.333333\n");
    EXPECT_NE(strLayer.find("\tdef Xform \"oak\"\n"), std::string::npos);
    EXPECT_NE(strLayer.find("\t\tpayload = @./oak.vqe@\n"), std::string::npos);

    // Numbers keep their decimal point whatever the desktop's language.
    ScopedGermanLocale cGerman;
    if (cGerman.IsActive())
    {
        EXPECT_EQ(RuleLines(EngineStubLayerText("oak", &cRules)), RuleLines(strLayer));
    }
}

TEST(EngineStubLayer, WithoutRulesTheDictionaryIsEmpty)
{
    EXPECT_EQ(RuleLines(EngineStubLayerText("oak", nullptr)), "");
}
