#include "ziz/core/ZizBase.h"

#include <cstring>

ZizBase::ZizBase() = default;

ZizBase::ZizBase(const std::string& name)
{
    StoreName(name);
}

ZizBase::ZizBase(const ZizBase& other)
{
    StoreName(other.GetName());
}

ZizBase& ZizBase::operator=(const ZizBase& other)
{
    if (this != &other)
        SetName(other.GetName());
    return *this;
}

ZizBase::~ZizBase()
{
    delete[] m_pObjectName;
}

std::string ZizBase::GetName() const
{
    return m_pObjectName != nullptr ? std::string(m_pObjectName) : std::string("undefined");
}

bool ZizBase::SetName(const std::string& name)
{
    StoreName(name);
    return true;
}

void ZizBase::StoreName(const std::string& name)
{
    delete[] m_pObjectName;
    m_pObjectName = nullptr;
    if (name.empty())
        return;
    const char* text = name.c_str();
    size_t length = std::strlen(text);
    m_pObjectName = new char[length + 1];
    std::memcpy(m_pObjectName, text, length + 1);
}
