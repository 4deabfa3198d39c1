#include "platform/usd/SdfAssetPath.h"
#include "platform/usd/TfDiagnosticMgr.h"

#include "platform/usd/UsdaText.h"

namespace pxr
{

SdfAssetPath::SdfAssetPath(const std::string& strPath)
{
    if (IsValidAssetPathString(strPath))
    {
        m_strPath = strPath;
    }
    else
    {
        TfError("Invalid asset path refused");
    }
}

bool SdfAssetPath::IsValidAssetPathString(const std::string& strPath)
{
    size_t i = 0;
    while (i < strPath.size())
    {
        const unsigned char c = (unsigned char)strPath[i];
        if (c < 32 || c == 127)
        {
            return false;
        }
        const size_t nLength = usda::Utf8SequenceLength(strPath, i);
        if (nLength == 0)
        {
            return false;
        }
        if (nLength == 2 && c == 0xC2 && (unsigned char)strPath[i + 1] < 0xA0)
        {
            return false; // C1 control characters
        }
        i += nLength;
    }
    return true;
}

} // namespace pxr
