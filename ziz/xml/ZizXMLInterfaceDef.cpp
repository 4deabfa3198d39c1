#include "ziz/xml/ZizXMLInterfaceDef.h"

#include "ziz/xml/ZizNumberText.h"
#include "ziz/xml/ZizXMLInterface.h"

namespace
{

// Element names and boolean texts compare ASCII letters only, whatever the locale says.
bool EqualsIgnoringAsciiCase(const char* a, const char* b)
{
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    for (; *a && *b; ++a, ++b)
    {
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

bool TextAsBool(const char* text)
{
    return EqualsIgnoringAsciiCase(text, "true");
}

} // namespace

ZizXMLInterfaceDef::ZizXMLInterfaceDef(ZizXMLInterface* owner) : m_pOwner(owner) {}

ZizXMLInterfaceDef::~ZizXMLInterfaceDef()
{
    Empty();
}

void ZizXMLInterfaceDef::Empty()
{
    m_cDocument.reset();
    m_cCurrentNode = pugi::xml_node();
    m_cRootNode = pugi::xml_node();
    m_cLockedRoot = pugi::xml_node();
    m_vPositionStack.clear();
}

// ---- moves

bool ZizXMLInterfaceDef::MoveToRootNode()
{
    if (!IsValid())
        return false;
    m_cCurrentNode = Top();
    return true;
}

bool ZizXMLInterfaceDef::MoveToFirstChildNode()
{
    if (!IsValid() || !m_cCurrentNode.first_child())
        return false;
    m_cCurrentNode = m_cCurrentNode.first_child();
    return true;
}

bool ZizXMLInterfaceDef::MoveToNextSibling()
{
    if (!IsValid() || !m_cCurrentNode.next_sibling())
        return false;
    m_cCurrentNode = m_cCurrentNode.next_sibling();
    return true;
}

bool ZizXMLInterfaceDef::MoveToPreviousSibling()
{
    if (!IsValid() || !m_cCurrentNode.previous_sibling())
        return false;
    m_cCurrentNode = m_cCurrentNode.previous_sibling();
    return true;
}

bool ZizXMLInterfaceDef::MoveToChildNode(const char* name)
{
    pugi::xml_node child = ChildElement(name);
    if (!child)
        return false;
    m_cCurrentNode = child;
    return true;
}

bool ZizXMLInterfaceDef::MoveToParent()
{
    if (!IsValid() || m_cCurrentNode == Top())
        return false;
    // The document node itself is never a cursor position.
    pugi::xml_node parent = m_cCurrentNode.parent();
    if (parent.type() != pugi::node_element)
        return false;
    m_cCurrentNode = parent;
    return true;
}

bool ZizXMLInterfaceDef::PushPosition()
{
    if (!IsValid())
        return false;
    m_vPositionStack.push_back(m_cCurrentNode);
    return true;
}

bool ZizXMLInterfaceDef::PopPosition()
{
    if (!IsValid() || m_vPositionStack.empty())
        return false;
    m_cCurrentNode = m_vPositionStack.back();
    m_vPositionStack.pop_back();
    return true;
}

// ---- appending

bool ZizXMLInterfaceDef::AddChildNode(const char* name)
{
    if (!IsValid() || !name)
        return false;
    return !m_cCurrentNode.append_child(name).empty();
}

bool ZizXMLInterfaceDef::AddAndMoveToChildNode(const char* name)
{
    if (!IsValid() || !name)
        return false;
    // On a text node this leaves an empty cursor, as documented for callers that misuse it.
    m_cCurrentNode = m_cCurrentNode.append_child(name);
    return !m_cCurrentNode.empty();
}

// ---- queries

bool ZizXMLInterfaceDef::IsNodeNamed(const char* name) const
{
    return IsValid() && name && EqualsIgnoringAsciiCase(m_cCurrentNode.name(), name);
}

size_t ZizXMLInterfaceDef::CountChildrenNamed(const char* name) const
{
    if (!IsValid() || !name)
        return 0;
    size_t count = 0;
    for (pugi::xml_node child = m_cCurrentNode.first_child(); child; child = child.next_sibling())
    {
        if (EqualsIgnoringAsciiCase(child.name(), name))
            ++count;
    }
    return count;
}

std::string ZizXMLInterfaceDef::GetNodeName() const
{
    return IsValid() ? m_cCurrentNode.name() : "";
}

std::string ZizXMLInterfaceDef::GetNodeContent() const
{
    return IsValid() ? m_cCurrentNode.text().get() : "";
}

std::string ZizXMLInterfaceDef::GetRootNodeName() const
{
    return IsValid() ? Top().name() : "";
}

bool ZizXMLInterfaceDef::HasData(const char* name) const
{
    return !ChildElement(name).empty();
}

pugi::xml_node ZizXMLInterfaceDef::ChildElement(const char* name) const
{
    if (!IsValid() || !name)
        return pugi::xml_node();
    return m_cCurrentNode.child(name);
}

pugi::xml_attribute ZizXMLInterfaceDef::Attribute(const char* name) const
{
    if (!IsValid() || !name)
        return pugi::xml_attribute();
    return m_cCurrentNode.attribute(name);
}

// ---- element form

pugi::xml_text ZizXMLInterfaceDef::NewChildText(const char* name)
{
    if (!IsValid() || !name)
        return pugi::xml_text();
    return m_cCurrentNode.append_child(name).text();
}

bool ZizXMLInterfaceDef::WriteInt(const char* name, int value)
{
    return NewChildText(name).set(value);
}

bool ZizXMLInterfaceDef::WriteFloat(const char* name, float value)
{
    return NewChildText(name).set(ZizNumberText(value).c_str());
}

bool ZizXMLInterfaceDef::WriteDouble(const char* name, double value)
{
    return NewChildText(name).set(ZizNumberText(value).c_str());
}

bool ZizXMLInterfaceDef::WriteBool(const char* name, bool value)
{
    return NewChildText(name).set(value);
}

bool ZizXMLInterfaceDef::WriteString(const char* name, const char* value)
{
    return NewChildText(name).set(value ? value : "");
}

int ZizXMLInterfaceDef::ReadInt(const char* name, int defaultValue) const
{
    pugi::xml_node child = ChildElement(name);
    return child ? child.text().as_int(0) : defaultValue;
}

float ZizXMLInterfaceDef::ReadFloat(const char* name, float defaultValue) const
{
    pugi::xml_node child = ChildElement(name);
    return child ? ZizParseNumber<float>(child.text().get()) : defaultValue;
}

double ZizXMLInterfaceDef::ReadDouble(const char* name, double defaultValue) const
{
    pugi::xml_node child = ChildElement(name);
    return child ? ZizParseNumber<double>(child.text().get()) : defaultValue;
}

bool ZizXMLInterfaceDef::ReadBool(const char* name, bool defaultValue) const
{
    pugi::xml_node child = ChildElement(name);
    return child ? TextAsBool(child.text().get()) : defaultValue;
}

std::string ZizXMLInterfaceDef::ReadString(const char* name, const char* defaultValue) const
{
    pugi::xml_node child = ChildElement(name);
    if (child)
        return child.text().get();
    return defaultValue ? defaultValue : "";
}

// ---- attribute form

pugi::xml_attribute ZizXMLInterfaceDef::NewAttribute(const char* name)
{
    if (!IsValid() || !name)
        return pugi::xml_attribute();
    return m_cCurrentNode.append_attribute(name);
}

bool ZizXMLInterfaceDef::WriteIntAttribute(const char* name, int value)
{
    return NewAttribute(name).set_value(value);
}

bool ZizXMLInterfaceDef::WriteFloatAttribute(const char* name, float value)
{
    return NewAttribute(name).set_value(ZizNumberText(value).c_str());
}

bool ZizXMLInterfaceDef::WriteBoolAttribute(const char* name, bool value)
{
    return NewAttribute(name).set_value(value);
}

bool ZizXMLInterfaceDef::WriteStringAttribute(const char* name, const char* value)
{
    return NewAttribute(name).set_value(value ? value : "");
}

int ZizXMLInterfaceDef::ReadIntAttribute(const char* name, int defaultValue) const
{
    pugi::xml_attribute attribute = Attribute(name);
    return attribute ? attribute.as_int(0) : defaultValue;
}

float ZizXMLInterfaceDef::ReadFloatAttribute(const char* name, float defaultValue) const
{
    pugi::xml_attribute attribute = Attribute(name);
    return attribute ? ZizParseNumber<float>(attribute.value()) : defaultValue;
}

bool ZizXMLInterfaceDef::ReadBoolAttribute(const char* name, bool defaultValue) const
{
    pugi::xml_attribute attribute = Attribute(name);
    return attribute ? TextAsBool(attribute.value()) : defaultValue;
}

std::string ZizXMLInterfaceDef::ReadStringAttribute(const char* name, const char* defaultValue) const
{
    pugi::xml_attribute attribute = Attribute(name);
    if (attribute)
        return attribute.value();
    return defaultValue ? defaultValue : "";
}

// ---- binary values

bool ZizXMLInterfaceDef::WriteData(const char* name, const char* data, unsigned int size)
{
    std::string text;
    ZizXMLInterface::Base64Encode(data, size, text);
    return WriteString(name, text.c_str());
}

bool ZizXMLInterfaceDef::ReadData(const char* name, char* buffer, unsigned int size) const
{
    pugi::xml_node child = ChildElement(name);
    const char* text = child.text().get();
    if (!child || !*text)
        return false;
    return ZizXMLInterface::Base64Decode(text, buffer, size);
}
