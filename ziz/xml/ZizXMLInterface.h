#pragma once

#include <cstddef>
#include <string>

class ZizXMLInterfaceDef;

// A cursor over an XML document held in memory. Every persistent object saves and loads
// itself through it; whole documents (files, buffers, strings) belong to ZizMasterXMLInterface.
class ZizXMLInterface
{
public:
    ZizXMLInterface();
    virtual ~ZizXMLInterface();
    ZizXMLInterface(const ZizXMLInterface&) = delete;
    ZizXMLInterface& operator=(const ZizXMLInterface&) = delete;

    // Moving the cursor: true when it moved or already is where asked.
    bool MoveToRootNode();
    bool MoveToFirstChildNode();
    bool MoveToNextSibling();
    bool MoveToPreviousSibling();
    bool MoveToChildNode(const char* name);
    bool MoveToChildNode(const std::string& name);
    bool MoveToParent();
    bool PushPosition();
    bool PopPosition();

    // Appending elements to the element under the cursor.
    bool AddChildNode(const char* name);
    bool AddAndMoveToChildNode(const char* name);
    bool AddAndMoveToChildNode(const std::string& name);

    // Queries.
    bool IsValid() const;
    bool IsNodeNamed(const char* name) const;
    bool IsNodeNamed(const std::string& name) const;
    size_t CountChildrenNamed(const char* name) const;
    std::string GetNodeName() const;
    std::string GetNodeContent() const;
    std::string GetRootNodeName() const;
    bool HasData(const char* name) const;

    // Values as child elements of the current element.
    bool WriteInt(const char* name, int value);
    bool WriteFloat(const char* name, float value);
    bool WriteFloat(const std::string& name, float value);
    bool WriteDouble(const char* name, double value);
    bool WriteBool(const char* name, bool value);
    bool WriteString(const char* name, const char* value);
    bool WriteString(const char* name, const std::string& value);

    int ReadInt(const char* name, int defaultValue) const;
    float ReadFloat(const char* name, float defaultValue) const;
    float ReadFloat(const std::string& name, float defaultValue) const;
    double ReadDouble(const char* name, double defaultValue) const;
    bool ReadBool(const char* name, bool defaultValue) const;
    std::string ReadString(const char* name, const char* defaultValue) const;
    std::string ReadString(const char* name, const std::string& defaultValue) const;

    // Values as attributes of the current element.
    bool WriteIntAttribute(const char* name, int value);
    bool WriteFloatAttribute(const char* name, float value);
    bool WriteBoolAttribute(const char* name, bool value);
    bool WriteStringAttribute(const char* name, const char* value);
    bool WriteStringAttribute(const char* name, const std::string& value);

    int ReadIntAttribute(const char* name, int defaultValue) const;
    float ReadFloatAttribute(const char* name, float defaultValue) const;
    bool ReadBoolAttribute(const char* name, bool defaultValue) const;
    std::string ReadStringAttribute(const char* name, const char* defaultValue) const;
    std::string ReadStringAttribute(const char* name, const std::string& defaultValue) const;

    // Binary values as Base64 text of their bytes; a read fills exactly `size` bytes.
    bool WriteData(const char* name, const char* data, unsigned int size);
    bool WriteData(const std::string& name, const char* data, unsigned int size);
    bool ReadData(const char* name, char* buffer, unsigned int size) const;
    bool ReadData(const std::string& name, char* buffer, unsigned int size) const;

    static bool Base64Encode(const char* data, unsigned int size, std::string& out);
    static bool Base64Decode(const std::string& text, char* buffer, unsigned int size);

protected:
    ZizXMLInterfaceDef* m_pDef; // owned
};
