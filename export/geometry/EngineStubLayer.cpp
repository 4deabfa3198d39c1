#include "export/geometry/EngineStubLayer.h"

#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"
#include "ziz/xml/ZizNumberText.h"

namespace
{

// The layer above the rule lines. The parameter values are fixed; they do not follow the export
// options.
const char* const c_pszLayerHead =
    "#usda 1.0\n"
    "(\n"
    "\tdefaultPrim = \"root\"\n"
    "\tstartTimeCode = 0\n"
    "\tendTimeCode = 200\n"
    ")\n"
    "\n"
    "def \"root\"()\n"
    "{\n"
    "\tdef Xform \"%STEM%\"\n"
    "\t(\n"
    "\t\tVerdeluneParameters =\n"
    "\t\t{\n"
    "\t\t\tint StartFrame = 0\n"
    "\t\t\tint EndFrame = 200\n"
    "\t\t\t\n"
    "\t\t\tint Seed = 0\n"
    "\t\t\tbool TransformSwapYZ = true\n"
    "\t\t\tbool TransformFlipX = true\n"
    "\t\t\t\n"
    "\t\t\t# Options: DRAFT, LOW, MEDIUM, HIGH, AS_SAVED, COUNT\n"
    "\t\t\tstring MeshResolution = \"HIGH\"\n"
    "\t\t\t\n"
    "\t\t\t# GroupType options: GENERATOR, GEOMETRY_TYPE, HIERARCHY, MATERIAL, WIND_TYPE\n"
    "\t\t\tstring GroupType = \"MATERIAL\"\n"
    "\t\t\t\n"
    "\t\t\t# GroupByHierarchyLevel allowed values: 0-16 (inclusive) [used only when "
    "GroupType==\"MATERIAL\"]\n"
    "\t\t\tint GroupingHierarchyLevel = 2\n"
    "\t\t\t\n"
    "\t\t\tVec3f AnimationWindDirection = (1,0,0)\n"
    "\t\t\tfloat AnimationWindStrength = 0.5\n"
    "\t\t\t\n"
    "\t\t\tdictionary VerdeluneRules =\n"
    "\t\t\t{\n";

const char* const c_pszLayerTail = "\t\t\t}\n"
                                   "\t\t}\n"
                                   "\t\t\n"
                                   "\t\tpayload = @./%STEM%.vqe@\n"
                                   "\t\t\n"
                                   "\t)\n"
                                   "\t{\n"
                                   "\t}\n"
                                   "}\n";

std::string WithStem(const char* pszTemplate, const std::string& strStem)
{
    std::string strText = pszTemplate;
    const std::string strMark = "%STEM%";
    const size_t nAt = strText.find(strMark);
    if (nAt != std::string::npos)
        strText.replace(nAt, strMark.size(), strStem);
    return strText;
}

// The dictionary entry of one rule; empty for a type the layer does not carry.
// A text value in USD's quoted form.
std::string Quoted(const std::string& strValue)
{
    std::string strQuoted = "\"";
    for (const char c : strValue)
    {
        if (c == '"' || c == '\\')
            strQuoted += '\\';
        strQuoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return strQuoted + "\"";
}

std::string RuleLine(ZizProperty& cRule)
{
    const std::string strName = cRule.GetDisplayName();
    switch (cRule.GetType())
    {
    case ZIZ_BOOL:
        return cRule.IsButton() ? std::string() : "bool " + strName + " = " + (cRule.GetAsBool() ? "true" : "false");
    case ZIZ_INT:
        return "int " + strName + " = " + std::to_string(cRule.GetAsInt());
    case ZIZ_REAL:
        return "float " + strName + " = " +
               ZizNumberText(static_cast<double>(static_cast<float>(cRule.GetAsDouble())), 6);
    case ZIZ_STRING:
    case ZIZ_FILENAME:
    case ZIZ_FOLDER:
        return "string " + strName + " = " + Quoted(cRule.GetAsString());
    default:
        return std::string();
    }
}

} // namespace

std::string EngineStubLayerText(const std::string& strStem, ZizPropertyContainer* pRules)
{
    std::string strText = WithStem(c_pszLayerHead, strStem);
    if (pRules)
        for (unsigned i = 0; i < pRules->GetNumProperties(); ++i)
        {
            ZizProperty* pRule = pRules->GetProperty(i);
            if (!pRule || !pRules->IsPropertyVisible(pRule))
                continue;
            const std::string strLine = RuleLine(*pRule);
            if (!strLine.empty())
                strText += "\t\t\t\t" + strLine + "\n";
        }
    return strText + WithStem(c_pszLayerTail, strStem);
}
