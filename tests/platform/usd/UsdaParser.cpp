#include "UsdaParser.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace usdatest
{

const Property* Prim::FindProperty(const std::string& strName) const
{
    for (const Property& property : m_vProperties)
    {
        if (property.m_strName == strName)
        {
            return &property;
        }
    }
    return nullptr;
}

const Prim* Prim::FindChild(const std::string& strName) const
{
    for (const Prim& child : m_vChildren)
    {
        if (child.m_strName == strName)
        {
            return &child;
        }
    }
    return nullptr;
}

const Prim* Layer::FindPrim(const std::string& strPath) const
{
    const std::vector<Prim>* pLevel = &m_vPrims;
    const Prim* pFound = nullptr;
    size_t nStart = 1;
    while (nStart <= strPath.size())
    {
        size_t nEnd = strPath.find('/', nStart);
        if (nEnd == std::string::npos)
        {
            nEnd = strPath.size();
        }
        const std::string strName = strPath.substr(nStart, nEnd - nStart);
        pFound = nullptr;
        for (const Prim& prim : *pLevel)
        {
            if (prim.m_strName == strName)
            {
                pFound = &prim;
            }
        }
        if (!pFound)
        {
            return nullptr;
        }
        pLevel = &pFound->m_vChildren;
        nStart = nEnd + 1;
    }
    return pFound;
}

namespace
{

struct ParseError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

bool IsIdentifier(const std::string& str)
{
    if (str.empty() || !(std::isalpha((unsigned char)str[0]) || str[0] == '_'))
    {
        return false;
    }
    for (char c : str)
    {
        if (!(std::isalnum((unsigned char)c) || c == '_') || (unsigned char)c >= 128)
        {
            return false;
        }
    }
    return true;
}

bool IsNamespacedIdentifier(const std::string& str)
{
    size_t nStart = 0;
    while (true)
    {
        const size_t nColon = str.find(':', nStart);
        if (!IsIdentifier(str.substr(nStart, nColon == std::string::npos ? std::string::npos : nColon - nStart)))
        {
            return false;
        }
        if (nColon == std::string::npos)
        {
            return true;
        }
        nStart = nColon + 1;
    }
}

// Element shape of each type the layer writes: number of components (0 = scalar), and the
// kind of scalar ("n" number, "i" integer, "s" string, "a" asset, "b" bool).
struct TypeShape
{
    int m_nComponents;
    int m_nRows;
    char m_cScalar;
};

const std::map<std::string, TypeShape>& Types()
{
    static const std::map<std::string, TypeShape> c_map = {
        {"bool", {0, 0, 'b'}},    {"int", {0, 0, 'i'}},        {"int64", {0, 0, 'i'}},    {"float", {0, 0, 'n'}},
        {"double", {0, 0, 'n'}},  {"string", {0, 0, 's'}},     {"token", {0, 0, 's'}},    {"asset", {0, 0, 'a'}},
        {"float2", {2, 0, 'n'}},  {"texCoord2f", {2, 0, 'n'}}, {"float3", {3, 0, 'n'}},   {"double3", {3, 0, 'n'}},
        {"point3f", {3, 0, 'n'}}, {"normal3f", {3, 0, 'n'}},   {"vector3f", {3, 0, 'n'}}, {"color3f", {3, 0, 'n'}},
        {"float4", {4, 0, 'n'}},  {"color4f", {4, 0, 'n'}},    {"quath", {4, 0, 'n'}},    {"quatf", {4, 0, 'n'}},
        {"matrix4d", {4, 4, 'n'}}};
    return c_map;
}

class Parser
{
public:
    explicit Parser(const std::string& str) : m_str(str) {}

    void ParseLayer(Layer* pLayer)
    {
        const std::string c_strMagic = "#usda 1.0\n";
        if (m_str.compare(0, c_strMagic.size(), c_strMagic) != 0)
        {
            Fail("missing #usda 1.0 header");
        }
        m_i = c_strMagic.size();
        Skip();
        if (Peek() == '(')
        {
            ParseMetadata(&pLayer->m_mapMetadata, true);
        }
        std::set<std::string> setNames;
        while (Skip(), m_i < m_str.size())
        {
            pLayer->m_vPrims.push_back(ParsePrim());
            if (!setNames.insert(pLayer->m_vPrims.back().m_strName).second)
            {
                Fail("duplicate root prim");
            }
        }
    }

private:
    [[noreturn]] void Fail(const std::string& strWhat) const
    {
        int nLine = 1;
        for (size_t k = 0; k < m_i && k < m_str.size(); ++k)
        {
            nLine += m_str[k] == '\n';
        }
        throw ParseError("line " + std::to_string(nLine) + ": " + strWhat);
    }

    char Peek() const { return m_i < m_str.size() ? m_str[m_i] : '\0'; }

    void Skip()
    {
        while (m_i < m_str.size())
        {
            if (std::isspace((unsigned char)m_str[m_i]))
            {
                ++m_i;
            }
            else if (m_str[m_i] == '#')
            {
                m_i = m_str.find('\n', m_i);
            }
            else
            {
                break;
            }
        }
        if (m_i == std::string::npos)
        {
            m_i = m_str.size();
        }
    }

    void Expect(const std::string& strToken)
    {
        Skip();
        if (m_str.compare(m_i, strToken.size(), strToken) != 0)
        {
            Fail("expected '" + strToken + "'");
        }
        m_i += strToken.size();
    }

    bool Accept(const std::string& strToken)
    {
        Skip();
        if (m_str.compare(m_i, strToken.size(), strToken) == 0)
        {
            m_i += strToken.size();
            return true;
        }
        return false;
    }

    // A word: identifier characters plus ':' '.' '[' ']' as they appear in declarations.
    std::string Word()
    {
        Skip();
        const size_t nStart = m_i;
        while (m_i < m_str.size() && (std::isalnum((unsigned char)m_str[m_i]) || m_str[m_i] == '_' ||
                                      m_str[m_i] == ':' || m_str[m_i] == '.' || m_str[m_i] == '[' || m_str[m_i] == ']'))
        {
            ++m_i;
        }
        if (nStart == m_i)
        {
            Fail("expected a word");
        }
        return m_str.substr(nStart, m_i - nStart);
    }

    std::string ParseString()
    {
        Skip();
        const char cQuote = Peek();
        if (cQuote != '"' && cQuote != '\'')
        {
            Fail("expected a string");
        }
        const bool bTriple = m_str.compare(m_i, 3, std::string(3, cQuote)) == 0;
        m_i += bTriple ? 3 : 1;
        std::string strOut;
        while (true)
        {
            if (m_i >= m_str.size())
            {
                Fail("unterminated string");
            }
            const char c = m_str[m_i];
            if (bTriple ? m_str.compare(m_i, 3, std::string(3, cQuote)) == 0 : c == cQuote)
            {
                m_i += bTriple ? 3 : 1;
                return strOut;
            }
            if (c == '\n' && !bTriple)
            {
                Fail("newline in a single-line string");
            }
            ++m_i;
            if (c != '\\')
            {
                strOut += c;
                continue;
            }
            const char e = m_str[m_i++];
            static const std::map<char, char> c_mapEscapes = {{'\\', '\\'}, {'"', '"'},  {'\'', '\''}, {'a', '\a'},
                                                              {'b', '\b'},  {'f', '\f'}, {'n', '\n'},  {'r', '\r'},
                                                              {'t', '\t'},  {'v', '\v'}};
            if (c_mapEscapes.count(e))
            {
                strOut += c_mapEscapes.at(e);
            }
            else if (e == 'x')
            {
                int nValue = 0, nDigits = 0;
                while (nDigits < 2 && std::isxdigit((unsigned char)Peek()))
                {
                    nValue = nValue * 16 + std::stoi(std::string(1, m_str[m_i++]), nullptr, 16);
                    ++nDigits;
                }
                if (!nDigits)
                {
                    Fail("\\x without digits");
                }
                strOut += char(nValue);
            }
            else if (e >= '0' && e <= '7')
            {
                int nValue = e - '0', nDigits = 1;
                while (nDigits < 3 && Peek() >= '0' && Peek() <= '7')
                {
                    nValue = nValue * 8 + (m_str[m_i++] - '0');
                    ++nDigits;
                }
                strOut += char(nValue);
            }
            else
            {
                strOut += e;
            }
        }
    }

    std::string ParseAsset()
    {
        if (m_str.compare(m_i, 3, "@@@") == 0)
        {
            m_i += 3;
            std::string strOut;
            while (m_str.compare(m_i, 3, "@@@") != 0)
            {
                if (m_i >= m_str.size() || m_str[m_i] == '\n')
                {
                    Fail("unterminated asset path");
                }
                if (m_str.compare(m_i, 4, "\\@@@") == 0)
                {
                    strOut += "@@@";
                    m_i += 4;
                }
                else
                {
                    strOut += m_str[m_i++];
                }
            }
            m_i += 3;
            return strOut;
        }
        const size_t nEnd = m_str.find('@', m_i + 1);
        if (nEnd == std::string::npos || m_str.find('\n', m_i) < nEnd)
        {
            Fail("unterminated asset path");
        }
        const std::string strOut = m_str.substr(m_i + 1, nEnd - m_i - 1);
        m_i = nEnd + 1;
        return strOut;
    }

    std::string ParseNumber()
    {
        const size_t nStart = m_i;
        if (Peek() == '-')
        {
            ++m_i;
        }
        if (m_str.compare(m_i, 3, "inf") == 0 || m_str.compare(m_i, 3, "nan") == 0)
        {
            m_i += 3;
            return m_str.substr(nStart, m_i - nStart);
        }
        size_t nDigits = 0;
        while (std::isdigit((unsigned char)Peek()))
        {
            ++m_i, ++nDigits;
        }
        if (Peek() == '.')
        {
            ++m_i;
            while (std::isdigit((unsigned char)Peek()))
            {
                ++m_i, ++nDigits;
            }
        }
        if (!nDigits)
        {
            Fail("malformed number");
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++m_i;
            if (Peek() == '+' || Peek() == '-')
            {
                ++m_i;
            }
            if (!std::isdigit((unsigned char)Peek()))
            {
                Fail("malformed exponent");
            }
            while (std::isdigit((unsigned char)Peek()))
            {
                ++m_i;
            }
        }
        if (std::isalpha((unsigned char)Peek()) || Peek() == '_')
        {
            Fail("junk after a number");
        }
        return m_str.substr(nStart, m_i - nStart);
    }

    Value ParseValue()
    {
        Skip();
        Value value;
        const char c = Peek();
        if (c == '"' || c == '\'')
        {
            value.m_eKind = Value::String;
            value.m_strText = ParseString();
        }
        else if (c == '@')
        {
            value.m_eKind = Value::Asset;
            value.m_strText = ParseAsset();
        }
        else if (c == '<')
        {
            const size_t nEnd = m_str.find('>', m_i);
            if (nEnd == std::string::npos || m_str.find('\n', m_i) < nEnd)
            {
                Fail("unterminated path");
            }
            value.m_eKind = Value::Path;
            value.m_strText = m_str.substr(m_i + 1, nEnd - m_i - 1);
            m_i = nEnd + 1;
        }
        else if (c == '(' || c == '[')
        {
            value.m_eKind = c == '(' ? Value::Tuple : Value::List;
            const std::string strClose = c == '(' ? ")" : "]";
            ++m_i;
            while (!Accept(strClose))
            {
                value.m_vItems.push_back(ParseValue());
                if (!Accept(","))
                {
                    Expect(strClose);
                    break;
                }
            }
        }
        else if (c == '-' || c == '.' || std::isdigit((unsigned char)c) || m_str.compare(m_i, 3, "inf") == 0 ||
                 m_str.compare(m_i, 3, "nan") == 0)
        {
            value.m_eKind = Value::Number;
            value.m_strText = ParseNumber();
        }
        else
        {
            value.m_strText = Word();
            if (value.m_strText != "true" && value.m_strText != "false" && value.m_strText != "None")
            {
                Fail("unknown value '" + value.m_strText + "'");
            }
        }
        return value;
    }

    Value ParseDictionary()
    {
        Expect("{");
        Value value;
        value.m_eKind = Value::Dictionary;
        while (!Accept("}"))
        {
            const std::string strType = Word();
            Skip();
            const std::string strKey = (Peek() == '"' || Peek() == '\'') ? ParseString() : Word();
            Expect("=");
            Value item = ParseValue();
            CheckValue(strType, item);
            value.m_vEntries.emplace_back(strType + " " + strKey, item);
        }
        return value;
    }

    void ParseMetadata(std::map<std::string, Value>* pMap, bool bLayer)
    {
        Expect("(");
        while (!Accept(")"))
        {
            std::string strKey = Word();
            if (strKey == "prepend" || strKey == "append" || strKey == "delete")
            {
                strKey += " " + Word();
            }
            Expect("=");
            Skip();
            Value value = (bLayer && strKey == "customLayerData") ? ParseDictionary() : ParseValue();
            if (!pMap->emplace(strKey, value).second)
            {
                Fail("repeated metadata " + strKey);
            }
            Accept(";");
        }
    }

    void CheckScalar(char cScalar, const Value& value)
    {
        const bool bOk = (cScalar == 'n' && value.m_eKind == Value::Number) ||
                         (cScalar == 'i' && value.m_eKind == Value::Number &&
                          value.m_strText.find_first_of(".eEn") == std::string::npos) ||
                         (cScalar == 's' && value.m_eKind == Value::String) ||
                         (cScalar == 'a' && value.m_eKind == Value::Asset) ||
                         (cScalar == 'b' && value.m_eKind == Value::Keyword && value.m_strText != "None");
        if (!bOk)
        {
            Fail("value does not fit its type");
        }
    }

    void CheckElement(const TypeShape& shape, const Value& value)
    {
        if (shape.m_nComponents == 0)
        {
            CheckScalar(shape.m_cScalar, value);
            return;
        }
        if (value.m_eKind != Value::Tuple || int(value.m_vItems.size()) != shape.m_nComponents)
        {
            Fail("tuple of the wrong size");
        }
        for (const Value& item : value.m_vItems)
        {
            if (shape.m_nRows)
            {
                CheckElement({4, 0, 'n'}, item);
            }
            else
            {
                CheckScalar(shape.m_cScalar, item);
            }
        }
    }

    void CheckValue(const std::string& strType, const Value& value)
    {
        if (value.m_eKind == Value::Keyword && value.m_strText == "None")
        {
            return; // a value block fits every type
        }
        const bool bArray = strType.size() > 2 && strType.compare(strType.size() - 2, 2, "[]") == 0;
        auto it = Types().find(bArray ? strType.substr(0, strType.size() - 2) : strType);
        if (it == Types().end())
        {
            Fail("unknown type " + strType);
        }
        if (!bArray)
        {
            CheckElement(it->second, value);
            return;
        }
        if (value.m_eKind != Value::List)
        {
            Fail("array value expected");
        }
        for (const Value& item : value.m_vItems)
        {
            CheckElement(it->second, item);
        }
    }

    void CheckPaths(const Value& value, bool bProperty)
    {
        const std::vector<Value> vPaths = value.m_eKind == Value::List ? value.m_vItems : std::vector<Value>{value};
        for (const Value& path : vPaths)
        {
            const std::string& str = path.m_strText;
            const size_t nDot = str.rfind('.');
            if (path.m_eKind != Value::Path || str.size() < 2 || str[0] != '/' ||
                (bProperty && (nDot == std::string::npos || !IsNamespacedIdentifier(str.substr(nDot + 1)))))
            {
                Fail("bad target path " + str);
            }
        }
    }

    Property ParseProperty(const std::string& strFirst)
    {
        Property property;
        std::string strWord = strFirst;
        if (strWord == "custom")
        {
            property.m_bCustom = true;
            strWord = Word();
        }
        if (strWord == "uniform")
        {
            property.m_bUniform = true;
            strWord = Word();
        }
        if (strWord == "rel")
        {
            property.m_bRelationship = true;
            property.m_strName = Word();
            if (Accept("="))
            {
                property.m_targets = ParseValue();
                CheckPaths(*property.m_targets, false);
            }
            return property;
        }
        property.m_strType = strWord;
        std::string strName = Word();
        std::string strSuffix;
        for (const char* pSuffix : {".timeSamples", ".connect"})
        {
            const std::string str(pSuffix);
            if (strName.size() > str.size() && strName.compare(strName.size() - str.size(), str.size(), str) == 0)
            {
                strSuffix = str;
                strName.resize(strName.size() - str.size());
            }
        }
        property.m_strName = strName;
        if (strSuffix == ".timeSamples")
        {
            Expect("=");
            Expect("{");
            while (!Accept("}"))
            {
                Skip();
                const double dTime = std::stod(ParseNumber());
                Expect(":");
                Value value = ParseValue();
                CheckValue(property.m_strType, value);
                if (!property.m_vSamples.empty() && property.m_vSamples.back().first >= dTime)
                {
                    Fail("time samples out of order");
                }
                property.m_vSamples.emplace_back(dTime, value);
                if (!Accept(","))
                {
                    Expect("}");
                    break;
                }
            }
        }
        else if (strSuffix == ".connect")
        {
            Expect("=");
            property.m_connect = ParseValue();
            CheckPaths(*property.m_connect, true);
        }
        else
        {
            if (Accept("="))
            {
                property.m_default = ParseValue();
                CheckValue(property.m_strType, *property.m_default);
            }
            Skip();
            if (Peek() == '(')
            {
                ParseMetadata(&property.m_mapMetadata, false);
            }
        }
        if (!IsNamespacedIdentifier(property.m_strName))
        {
            Fail("bad property name " + property.m_strName);
        }
        if (!Types().count(property.m_bRelationship ? "" : property.m_strType.substr(0, property.m_strType.find('['))))
        {
            Fail("unknown type " + property.m_strType);
        }
        return property;
    }

    // Several lines (declaration, samples, connection) of one attribute are merged.
    static void Merge(std::vector<Property>& vProperties, Property property)
    {
        for (Property& existing : vProperties)
        {
            if (existing.m_strName != property.m_strName)
            {
                continue;
            }
            if (existing.m_strType != property.m_strType || existing.m_bRelationship || property.m_bRelationship ||
                (property.m_default && existing.m_default) ||
                (!property.m_vSamples.empty() && !existing.m_vSamples.empty()) ||
                (property.m_connect && existing.m_connect))
            {
                throw ParseError("property " + property.m_strName + " declared twice");
            }
            if (property.m_default)
            {
                existing.m_default = property.m_default;
            }
            if (!property.m_vSamples.empty())
            {
                existing.m_vSamples = property.m_vSamples;
            }
            if (property.m_connect)
            {
                existing.m_connect = property.m_connect;
            }
            return;
        }
        vProperties.push_back(std::move(property));
    }

    Prim ParsePrim()
    {
        Prim prim;
        prim.m_strSpecifier = Word();
        if (prim.m_strSpecifier != "def" && prim.m_strSpecifier != "over" && prim.m_strSpecifier != "class")
        {
            Fail("expected a prim specifier");
        }
        Skip();
        if (Peek() != '"')
        {
            prim.m_strType = Word();
            if (!IsIdentifier(prim.m_strType))
            {
                Fail("bad type name");
            }
        }
        prim.m_strName = ParseString();
        if (!IsIdentifier(prim.m_strName))
        {
            Fail("bad prim name '" + prim.m_strName + "'");
        }
        Skip();
        if (Peek() == '(')
        {
            ParseMetadata(&prim.m_mapMetadata, false);
        }
        Expect("{");
        std::set<std::string> setChildren;
        while (!Accept("}"))
        {
            const std::string strWord = Word();
            if (strWord == "def" || strWord == "over" || strWord == "class")
            {
                m_i -= strWord.size();
                prim.m_vChildren.push_back(ParsePrim());
                if (!setChildren.insert(prim.m_vChildren.back().m_strName).second)
                {
                    Fail("duplicate sibling prim");
                }
            }
            else
            {
                try
                {
                    Merge(prim.m_vProperties, ParseProperty(strWord));
                }
                catch (const ParseError& error)
                {
                    Fail(error.what());
                }
            }
        }
        return prim;
    }

    const std::string& m_str;
    size_t m_i = 0;
};

} // namespace

bool Parse(const std::string& strText, Layer* pLayer, std::string* pError)
{
    try
    {
        *pLayer = Layer();
        Parser(strText).ParseLayer(pLayer);
        return true;
    }
    catch (const std::exception& error)
    {
        *pError = error.what();
        return false;
    }
}

} // namespace usdatest
