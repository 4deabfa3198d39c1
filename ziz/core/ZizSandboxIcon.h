#pragma once

#include "ziz/core/ZizBase.h"
#include "ziz/core/ZizGuid.h"

#include <string>
#include <vector>

class ZizBox2;
class ZizTexture;
class ZizTextureText;
class ZizVariant;
class ZizVec2;
class ZizVec4;
class ZizXMLInterface;

// A named object with an identity, a selection and icon state, and warnings and errors that name
// it on the host's console. Most hooks are empty here and exist to be overridden further down.
class ZizSandboxIcon : public ZizBase
{
public:
    ZizSandboxIcon();
    ~ZizSandboxIcon() override;

    virtual void InitOpenGL() {}
    virtual void DestroyOpenGL() {}
    virtual void DrawSandboxIcon() {}
    virtual void DrawSandboxIconImage(const ZizVec2&, const ZizVec2&) const {}
    virtual void FillExtraPlayerFiles(std::vector<std::string>&) {}
    virtual ZizTexture* GetSandboxIconTexture() const { return nullptr; }
    virtual std::string GetIconDescription() const { return {}; }
    virtual const ZizVec4& GetIconColor() const;
    virtual ZizVec2 GetIconPosition() const;
    virtual void LabelIcon(ZizTextureText*) const {}
    // The empty box: minimum (FLT_MAX, FLT_MAX), maximum (-FLT_MAX, -FLT_MAX).
    virtual ZizBox2 GetTransformedIconExtents() const;
    virtual void Select(bool selected) { m_bSelected = selected; }
    virtual bool IsIconVisible() const { return m_bIconVisible; }
    virtual void SetIconVisibility(bool visible) { m_bIconVisible = visible; }
    virtual void OnTimer(unsigned int) {}
    virtual bool CustomCommand(const std::string&, const std::vector<ZizVariant>&) { return false; }
    virtual const std::vector<std::string>& GetCustomCommands() const;
    virtual void SetIconPosition(const ZizVec2&) {}

    bool IsSelected() const { return m_bSelected; }
    void ToggleSelected() { m_bSelected = !m_bSelected; }

    // The identity, made by the host on the first call (safe from worker threads) and kept for
    // the object's life.
    const ZIZ_GUID& GetGuid() const;
    // Gives the object a known identity, as when it is read back from a file.
    void SetGuid(const ZIZ_GUID& cGuid) { m_Guid = cGuid; }

    // "<warning>"/"<error>", the name, " - " and the message when there is one, a final newline
    // and "<flush>", handed to the console unformatted (a percent sign in the name stays).
    void PrintWarning(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void PrintError(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // Objects override the virtual forms that ZizPlugin declares; these do nothing.
    bool Save(ZizXMLInterface*) { return false; }
    bool Load(ZizXMLInterface*) { return false; }
    void SetIconExtents(const ZizBox2&) {}
    ZizBox2 GetIconExtents() const;

protected:
    ZizSandboxIcon(const ZizSandboxIcon&) = default;
    ZizSandboxIcon& operator=(const ZizSandboxIcon&) = default;

    mutable ZIZ_GUID m_Guid;
    bool m_bSelected : 1;
    bool m_bIconVisible : 1;
};
