#include "ziz/xml/ZizMasterXMLInterface.h"

#include "ziz/xml/ZizXMLInterfaceDef.h"

void ZizMasterXMLInterface::NewData(const char* rootName, const char* comment)
{
    m_pDef->NewData(rootName, comment);
}
void ZizMasterXMLInterface::CloseData()
{
    m_pDef->CloseData();
}

bool ZizMasterXMLInterface::SaveDataToFile(const std::string& path, bool compressed)
{
    return m_pDef->SaveDataToFile(path, compressed);
}
bool ZizMasterXMLInterface::LoadDataFromFile(const char* path)
{
    return m_pDef->LoadDataFromFile(path);
}
bool ZizMasterXMLInterface::LoadDataFromFile(const std::string& path)
{
    return m_pDef->LoadDataFromFile(path.c_str());
}

char* ZizMasterXMLInterface::SaveDataToMemory(unsigned int& size, bool unused)
{
    return m_pDef->SaveDataToMemory(size, unused);
}
bool ZizMasterXMLInterface::LoadDataFromMemory(char* data, unsigned int size)
{
    return m_pDef->LoadDataFromMemory(data, size);
}

std::string ZizMasterXMLInterface::SaveDataToString()
{
    return m_pDef->SaveDataToString();
}
bool ZizMasterXMLInterface::LoadDataFromString(const char* text)
{
    return m_pDef->LoadDataFromString(text);
}
bool ZizMasterXMLInterface::LoadDataFromString(const std::string& text)
{
    return m_pDef->LoadDataFromString(text.c_str());
}

void ZizMasterXMLInterface::LockRoot()
{
    m_pDef->LockRoot();
}
void ZizMasterXMLInterface::UnlockRoot()
{
    m_pDef->UnlockRoot();
}
