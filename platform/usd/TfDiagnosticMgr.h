#pragma once

namespace pxr
{

// Where the layer's error messages go: the console, unless the caller has asked for quiet.
class TfDiagnosticMgr
{
public:
    static TfDiagnosticMgr& GetInstance();
    void SetQuiet(bool bQuiet) { m_bQuiet = bQuiet; }
    bool IsQuiet() const { return m_bQuiet; }

private:
    TfDiagnosticMgr() = default;
    bool m_bQuiet = false;
};

// Prints "<error> " and the formatted message with a line end, unless diagnostics are quiet.
void TfError(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace pxr
