#pragma once

#include "ziz/xml/ZizXMLInterface.h"

#include <string>

// The XML cursor that owns a whole document: new, from and to files (plain or gzip),
// compressed memory buffers and strings, and a locked root below which the cursor stays.
class ZizMasterXMLInterface : public ZizXMLInterface
{
public:
    ZizMasterXMLInterface() = default;
    ~ZizMasterXMLInterface() override = default;

    // The largest document text a load expands: a file (plain or gzip), a memory buffer or a string
    // holding more is refused with a message, so a small compressed file cannot exhaust the memory
    // (loading takes about twice this at its peak). 256 MiB: a model whose skins are saved with their
    // full geometry needs about 150 bytes of text per vertex, so this holds well over a million.
    static constexpr unsigned long long c_uiMaxDocumentBytes = 256ull << 20;
    // The deepest element nesting a load accepts (the root element is level 1). Saving indents each
    // line by its depth, so a deeper document would write a file growing with the square of its depth.
    static constexpr int c_nMaxDocumentDepth = 1000;

    void NewData(const char* rootName, const char* comment);
    void CloseData();

    // Writes a temporary file beside `path` and renames it over `path` only when every
    // write succeeded, so a failed save leaves the previous file as it was.
    bool SaveDataToFile(const std::string& path, bool compressed);
    bool LoadDataFromFile(const char* path);
    bool LoadDataFromFile(const std::string& path);

    // A qCompress buffer the caller frees with delete[]; null and size 0 when empty.
    char* SaveDataToMemory(unsigned int& size, bool unused = false);
    bool LoadDataFromMemory(char* data, unsigned int size);

    std::string SaveDataToString();
    bool LoadDataFromString(const char* text);
    bool LoadDataFromString(const std::string& text);

    void LockRoot();
    void UnlockRoot();
};
