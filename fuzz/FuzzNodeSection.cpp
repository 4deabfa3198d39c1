// A node's section of a model file, loaded into a node with records, curves and paint maps.
#include "fuzz/FuzzInput.h"
#include "tests/model/EditsTestKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    SEditsFixture cFixture;
    LoadSection(*cFixture.m_pNode, FuzzText(pData, nSize));
    return 0;
}
