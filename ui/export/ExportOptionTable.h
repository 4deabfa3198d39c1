#pragma once

#include "export/geometry/SExportOptions.h"
#include "ziz/core/ZizDataType.h"

#include <string>

// How one export option moves between the dialog's property and the options record.
enum EOptionTransfer : char
{
    TRANSFER_NONE = 0,
    TRANSFER_BOOL = 'B',    // bool field
    TRANSFER_INT = 'I',     // int or enumeration field, the property's integer value
    TRANSFER_REAL = 'R',    // float field
    TRANSFER_STRING = 'S',  // text field, the property's text
    TRANSFER_NAME = 'N'     // text field, the name of the property's enumeration value
};

// One of the 62 export options: its property, its record field and its options-ini key.
struct SExportOptionEntry
{
    const char* m_szName;
    ZizDataType m_eType;
    EOptionTransfer m_eTransfer;
    // Empty for the options that no ini file stores.
    const char* m_szKey;
    bool* (*m_pfnBool)(SExportOptions&);
    int* (*m_pfnInt)(SExportOptions&);
    float* (*m_pfnFloat)(SExportOptions&);
    std::string* (*m_pfnString)(SExportOptions&);
};

// The options in dialog order: the position is the option index.
const SExportOptionEntry& ExportOptionEntry(int nIndex);
