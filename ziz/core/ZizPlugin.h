#pragma once

#include "ziz/core/ZizDataType.h"
#include "ziz/core/ZizSandboxIcon.h"

#include <string>
#include <vector>

class ZizProperty;

// Every concrete object kind: a class identifier, a type name, and the Save, Load and Advance
// operations that objects override.
class ZizPlugin : public ZizSandboxIcon
{
public:
    // A file type an object offers to open; no object fills one.
    struct SFileExtension
    {
        std::string m_strExtension;
        std::string m_strDescription;
    };

    ZizPlugin() = default;
    // A copy is a fresh object: no name, no identity yet, not selected, icon visible.
    ZizPlugin(const ZizPlugin&) : ZizSandboxIcon() {}
    ZizPlugin& operator=(const ZizPlugin&) { return *this; }

    virtual ZIZ_GUID GetClassID() const = 0;
    virtual std::string GetType() const = 0;
    virtual std::string GetHelpFilename() const { return {}; }
    virtual bool Advance() { return false; }
    virtual bool Save(ZizXMLInterface*) { return false; }
    virtual bool Load(ZizXMLInterface*) { return false; }
    virtual const std::vector<ZizDataType>& GetSupportedConnectionTypes() const;
    virtual void GetSupportedFileExtensions(std::vector<SFileExtension>&) {}
    virtual void MakeDefaultConnections(const std::vector<ZizProperty*>&) {}
    virtual void OpenDataFile(const std::string&) {}
    virtual void TakeDefaultDataFileAction() {}

    std::string GetIconDescription() const override { return GetType(); }
};
