// A model file opened by a tree document: gzip or plain XML, the header, every pass with its
// objects, properties and node sections, and the fix-ups after loading.
#include "fuzz/FuzzInput.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strPath = WriteFuzzFile(pData, nSize, ".vlm");
    {
        TestTreeDocument cDocument;
        cDocument.LoadFile(strPath, true);
    }
    TestSysApp::Get().Reset();
    return 0;
}
