#pragma once

#include <QDateTime>

#include <map>
#include <string>
#include <vector>

// One program of the in-memory program cache, keyed by render mode + defines (or packer name).
struct SCachedShader
{
    QDateTime m_dtTimestamp;          // newest source time when built; null when no program
    std::vector<char> m_vBinary;      // driver binary, empty when none is known
    unsigned int m_eBinaryFormat = 0; // format of m_vBinary
    unsigned int m_uiProgram = 0;     // linked program kept for the rest of the run
    int m_iUniformRegister = -1;      // location of "CB" in it
};

extern std::map<std::string, SCachedShader> g_mapShaderCache;

// A handle to one linked GLSL 1.20 program and its "CB" location. The program belongs to its
// cache entry and may be shared by several handles, so copying is cheap and the handle frees
// nothing.
class CShader
{
public:
    unsigned int m_uiProgram = 0; // GL program name
    int m_iUniformRegister = -1;  // location of "CB"

    // The first handle made while an OpenGL context is current reads the binary cache file.
    CShader();
    ~CShader() {}

    bool IsValid() const { return m_uiProgram != 0; }
    // Makes the program current and uploads the constants block; false (and nothing done) when
    // the handle has no program.
    bool Bind() const;
    // No program current, no "CB" location.
    static bool UnBind();

    // Builds or fetches the program of a render-mode file with a define text: 0 on success, else
    // the error report's answer (1 retry, 2 abort), or 1 when nothing was reported.
    int Load(const std::string& strRenderMode, const std::string& strDefines, bool bReport);
    // The same for a texture-packer file.
    int LoadTexturePacker(const std::string& strPacker, bool bReport);

    // Writes the binary cache file (or deletes it), then frees every cached program.
    static void FlushCache(bool bWrite);
};

// Reads a shader source file with its includes expanded and whole-line comments and
// ignore blocks removed: 0 on success, else the result of reporting the unreadable file.
int PreprocessShader(const std::string& strPath, std::string& strOut, bool bReport);
// Deletes an entry's program and the shader objects still attached to it.
void DeleteCachedProgram(SCachedShader& sEntry);
// Where the binary program cache lives; creates its folder.
QString ShaderCachePath();
// Reads the binary cache file into the program cache (entries with binaries, no programs).
void LoadShaderCache();
// True when the driver can hand out and take back program binaries.
bool ProgramBinariesAvailable();
