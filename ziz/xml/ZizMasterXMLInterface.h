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
