#pragma once

// The implementation behind ZizXMLInterface and ZizMasterXMLInterface. Only the XML layer
// includes this header; everyone else sees the cursor interface.

#include <pugixml.hpp>

#include <string>
#include <vector>

class ZizXMLInterface;

class ZizXMLInterfaceDef
{
public:
    explicit ZizXMLInterfaceDef(ZizXMLInterface* owner);
    virtual ~ZizXMLInterfaceDef();

    // Cursor moves.
    bool MoveToRootNode();
    bool MoveToFirstChildNode();
    bool MoveToNextSibling();
    bool MoveToPreviousSibling();
    bool MoveToChildNode(const char* name);
    bool MoveToParent();
    bool PushPosition();
    bool PopPosition();

    // Appending.
    bool AddChildNode(const char* name);
    bool AddAndMoveToChildNode(const char* name);

    // Queries.
    bool IsValid() const { return !m_cRootNode.empty(); }
    bool IsNodeNamed(const char* name) const;
    size_t CountChildrenNamed(const char* name) const;
    std::string GetNodeName() const;
    std::string GetNodeContent() const;
    std::string GetRootNodeName() const;
    bool HasData(const char* name) const;

    // Element form.
    bool WriteInt(const char* name, int value);
    bool WriteFloat(const char* name, float value);
    bool WriteDouble(const char* name, double value);
    bool WriteBool(const char* name, bool value);
    bool WriteString(const char* name, const char* value);
    int ReadInt(const char* name, int defaultValue) const;
    float ReadFloat(const char* name, float defaultValue) const;
    double ReadDouble(const char* name, double defaultValue) const;
    bool ReadBool(const char* name, bool defaultValue) const;
    std::string ReadString(const char* name, const char* defaultValue) const;

    // Attribute form.
    bool WriteIntAttribute(const char* name, int value);
    bool WriteFloatAttribute(const char* name, float value);
    bool WriteBoolAttribute(const char* name, bool value);
    bool WriteStringAttribute(const char* name, const char* value);
    int ReadIntAttribute(const char* name, int defaultValue) const;
    float ReadFloatAttribute(const char* name, float defaultValue) const;
    bool ReadBoolAttribute(const char* name, bool defaultValue) const;
    std::string ReadStringAttribute(const char* name, const char* defaultValue) const;

    // Binary values.
    bool WriteData(const char* name, const char* data, unsigned int size);
    bool ReadData(const char* name, char* buffer, unsigned int size) const;

    // Whole documents.
    void NewData(const char* rootName, const char* comment);
    void CloseData();
    bool SaveDataToFile(const std::string& path, bool compressed);
    bool LoadDataFromFile(const char* path);
    char* SaveDataToMemory(unsigned int& size, bool unused);
    bool LoadDataFromMemory(const char* data, unsigned int size);
    std::string SaveDataToString();
    bool LoadDataFromString(const char* text);
    void LockRoot();
    void UnlockRoot();

    pugi::xml_node m_cCurrentNode;
    ZizXMLInterface* m_pOwner; // not owned
    pugi::xml_document m_cDocument;
    pugi::xml_node m_cRootNode;
    pugi::xml_node m_cLockedRoot;
    std::vector<pugi::xml_node> m_vPositionStack;

private:
    pugi::xml_node Top() const { return m_cLockedRoot ? m_cLockedRoot : m_cRootNode; }
    pugi::xml_node ChildElement(const char* name) const;
    pugi::xml_attribute Attribute(const char* name) const;
    pugi::xml_text NewChildText(const char* name);
    pugi::xml_attribute NewAttribute(const char* name);
    void Empty();
    bool LoadTextWithTrailer(const char* text, size_t length);
    bool ParseLoadedText(const char* text, size_t length);
    void Serialise(pugi::xml_writer& writer) const;
};
