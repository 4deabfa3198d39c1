#include "ziz/xml/ZizXMLInterface.h"

#include "ziz/xml/ZizXMLInterfaceDef.h"

ZizXMLInterface::ZizXMLInterface() : m_pDef(new ZizXMLInterfaceDef(this)) {}

ZizXMLInterface::~ZizXMLInterface()
{
    delete m_pDef;
}

bool ZizXMLInterface::MoveToRootNode()
{
    return m_pDef->MoveToRootNode();
}
bool ZizXMLInterface::MoveToFirstChildNode()
{
    return m_pDef->MoveToFirstChildNode();
}
bool ZizXMLInterface::MoveToNextSibling()
{
    return m_pDef->MoveToNextSibling();
}
bool ZizXMLInterface::MoveToPreviousSibling()
{
    return m_pDef->MoveToPreviousSibling();
}
bool ZizXMLInterface::MoveToChildNode(const char* name)
{
    return m_pDef->MoveToChildNode(name);
}
bool ZizXMLInterface::MoveToChildNode(const std::string& name)
{
    return m_pDef->MoveToChildNode(name.c_str());
}
bool ZizXMLInterface::MoveToParent()
{
    return m_pDef->MoveToParent();
}
bool ZizXMLInterface::PushPosition()
{
    return m_pDef->PushPosition();
}
bool ZizXMLInterface::PopPosition()
{
    return m_pDef->PopPosition();
}

bool ZizXMLInterface::AddChildNode(const char* name)
{
    return m_pDef->AddChildNode(name);
}
bool ZizXMLInterface::AddAndMoveToChildNode(const char* name)
{
    return m_pDef->AddAndMoveToChildNode(name);
}
bool ZizXMLInterface::AddAndMoveToChildNode(const std::string& name)
{
    return m_pDef->AddAndMoveToChildNode(name.c_str());
}

bool ZizXMLInterface::IsValid() const
{
    return m_pDef->IsValid();
}
bool ZizXMLInterface::IsNodeNamed(const char* name) const
{
    return m_pDef->IsNodeNamed(name);
}
bool ZizXMLInterface::IsNodeNamed(const std::string& name) const
{
    return m_pDef->IsNodeNamed(name.c_str());
}
size_t ZizXMLInterface::CountChildrenNamed(const char* name) const
{
    return m_pDef->CountChildrenNamed(name);
}
std::string ZizXMLInterface::GetNodeName() const
{
    return m_pDef->GetNodeName();
}
std::string ZizXMLInterface::GetNodeContent() const
{
    return m_pDef->GetNodeContent();
}
std::string ZizXMLInterface::GetRootNodeName() const
{
    return m_pDef->GetRootNodeName();
}
bool ZizXMLInterface::HasData(const char* name) const
{
    return m_pDef->HasData(name);
}

bool ZizXMLInterface::WriteInt(const char* name, int value)
{
    return m_pDef->WriteInt(name, value);
}
bool ZizXMLInterface::WriteFloat(const char* name, float value)
{
    return m_pDef->WriteFloat(name, value);
}
bool ZizXMLInterface::WriteFloat(const std::string& name, float value)
{
    return m_pDef->WriteFloat(name.c_str(), value);
}
bool ZizXMLInterface::WriteDouble(const char* name, double value)
{
    return m_pDef->WriteDouble(name, value);
}
bool ZizXMLInterface::WriteBool(const char* name, bool value)
{
    return m_pDef->WriteBool(name, value);
}
bool ZizXMLInterface::WriteString(const char* name, const char* value)
{
    return m_pDef->WriteString(name, value);
}
bool ZizXMLInterface::WriteString(const char* name, const std::string& value)
{
    return m_pDef->WriteString(name, value.c_str());
}

int ZizXMLInterface::ReadInt(const char* name, int defaultValue) const
{
    return m_pDef->ReadInt(name, defaultValue);
}
float ZizXMLInterface::ReadFloat(const char* name, float defaultValue) const
{
    return m_pDef->ReadFloat(name, defaultValue);
}
float ZizXMLInterface::ReadFloat(const std::string& name, float defaultValue) const
{
    return m_pDef->ReadFloat(name.c_str(), defaultValue);
}
double ZizXMLInterface::ReadDouble(const char* name, double defaultValue) const
{
    return m_pDef->ReadDouble(name, defaultValue);
}
bool ZizXMLInterface::ReadBool(const char* name, bool defaultValue) const
{
    return m_pDef->ReadBool(name, defaultValue);
}
std::string ZizXMLInterface::ReadString(const char* name, const char* defaultValue) const
{
    return m_pDef->ReadString(name, defaultValue);
}
std::string ZizXMLInterface::ReadString(const char* name, const std::string& defaultValue) const
{
    return m_pDef->ReadString(name, defaultValue.c_str());
}

bool ZizXMLInterface::WriteIntAttribute(const char* name, int value)
{
    return m_pDef->WriteIntAttribute(name, value);
}
bool ZizXMLInterface::WriteFloatAttribute(const char* name, float value)
{
    return m_pDef->WriteFloatAttribute(name, value);
}
bool ZizXMLInterface::WriteBoolAttribute(const char* name, bool value)
{
    return m_pDef->WriteBoolAttribute(name, value);
}
bool ZizXMLInterface::WriteStringAttribute(const char* name, const char* value)
{
    return m_pDef->WriteStringAttribute(name, value);
}
bool ZizXMLInterface::WriteStringAttribute(const char* name, const std::string& value)
{
    return m_pDef->WriteStringAttribute(name, value.c_str());
}

int ZizXMLInterface::ReadIntAttribute(const char* name, int defaultValue) const
{
    return m_pDef->ReadIntAttribute(name, defaultValue);
}
float ZizXMLInterface::ReadFloatAttribute(const char* name, float defaultValue) const
{
    return m_pDef->ReadFloatAttribute(name, defaultValue);
}
bool ZizXMLInterface::ReadBoolAttribute(const char* name, bool defaultValue) const
{
    return m_pDef->ReadBoolAttribute(name, defaultValue);
}
std::string ZizXMLInterface::ReadStringAttribute(const char* name, const char* defaultValue) const
{
    return m_pDef->ReadStringAttribute(name, defaultValue);
}
std::string ZizXMLInterface::ReadStringAttribute(const char* name, const std::string& defaultValue) const
{
    return m_pDef->ReadStringAttribute(name, defaultValue.c_str());
}

bool ZizXMLInterface::WriteData(const char* name, const char* data, unsigned int size)
{
    return m_pDef->WriteData(name, data, size);
}
bool ZizXMLInterface::WriteData(const std::string& name, const char* data, unsigned int size)
{
    return m_pDef->WriteData(name.c_str(), data, size);
}
bool ZizXMLInterface::ReadData(const char* name, char* buffer, unsigned int size) const
{
    return m_pDef->ReadData(name, buffer, size);
}
bool ZizXMLInterface::ReadData(const std::string& name, char* buffer, unsigned int size) const
{
    return m_pDef->ReadData(name.c_str(), buffer, size);
}
