#include "platform/fbx/FbxRecord.h"

#include "platform/fbx/FbxTypes.h"

namespace fbxio
{

namespace
{
template <class Out, class In> Out Convert(In x)
{
    if constexpr (std::is_integral_v<Out> && std::is_floating_point_v<In>)
        return FbxClampToInteger<Out>(double(x));
    else
        return static_cast<Out>(x);
}

template <class Out> std::vector<Out> ConvertArray(const SFbxValue::Storage& value)
{
    return std::visit(
        [](const auto& v) -> std::vector<Out>
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return {};
            else if constexpr (std::is_arithmetic_v<T>)
                return {Convert<Out>(v)};
            else
            {
                std::vector<Out> vOut;
                vOut.reserve(v.size());
                for (const auto& x : v)
                    vOut.push_back(Convert<Out>(x));
                return vOut;
            }
        },
        value);
}
} // namespace

int64_t SFbxValue::AsLong(int64_t nFallback) const
{
    if (const auto* p = std::get_if<int64_t>(&m_value))
        return *p;
    if (const auto* p = std::get_if<double>(&m_value))
        return FbxClampToInteger<int64_t>(*p);
    return nFallback;
}

double SFbxValue::AsDouble(double dFallback) const
{
    if (const auto* p = std::get_if<double>(&m_value))
        return *p;
    if (const auto* p = std::get_if<int64_t>(&m_value))
        return static_cast<double>(*p);
    return dFallback;
}

const std::string& SFbxValue::AsString() const
{
    static const std::string c_strEmpty;
    const auto* p = std::get_if<std::string>(&m_value);
    return p ? *p : c_strEmpty;
}

std::vector<double> SFbxValue::AsDoubles() const { return ConvertArray<double>(m_value); }
std::vector<int32_t> SFbxValue::AsInts() const { return ConvertArray<int32_t>(m_value); }
std::vector<int64_t> SFbxValue::AsLongs() const { return ConvertArray<int64_t>(m_value); }
std::vector<float> SFbxValue::AsFloats() const { return ConvertArray<float>(m_value); }

SFbxRecord& SFbxRecord::Add(std::string strName, std::vector<SFbxValue> vValues)
{
    m_vChildren.emplace_back(std::move(strName), std::move(vValues));
    return m_vChildren.back();
}

SFbxRecord& SFbxRecord::AddScope(std::string strName, std::vector<SFbxValue> vValues)
{
    SFbxRecord& rRecord = Add(std::move(strName), std::move(vValues));
    rRecord.m_bScope = true;
    return rRecord;
}

const SFbxRecord* SFbxRecord::Find(const std::string& strName) const
{
    for (const SFbxRecord& rChild : m_vChildren)
        if (rChild.m_strName == strName)
            return &rChild;
    return nullptr;
}

std::vector<const SFbxRecord*> SFbxRecord::FindAll(const std::string& strName) const
{
    std::vector<const SFbxRecord*> vFound;
    for (const SFbxRecord& rChild : m_vChildren)
        if (rChild.m_strName == strName)
            vFound.push_back(&rChild);
    return vFound;
}

int64_t SFbxRecord::ChildLong(const std::string& strName, int64_t nFallback) const
{
    const SFbxRecord* pChild = Find(strName);
    return pChild && !pChild->m_vValues.empty() ? pChild->m_vValues[0].AsLong(nFallback) : nFallback;
}

double SFbxRecord::ChildDouble(const std::string& strName, double dFallback) const
{
    const SFbxRecord* pChild = Find(strName);
    return pChild && !pChild->m_vValues.empty() ? pChild->m_vValues[0].AsDouble(dFallback) : dFallback;
}

std::string SFbxRecord::ChildString(const std::string& strName, const std::string& strFallback) const
{
    const SFbxRecord* pChild = Find(strName);
    return pChild && !pChild->m_vValues.empty() && pChild->m_vValues[0].IsText() ? pChild->m_vValues[0].AsString()
                                                                                 : strFallback;
}

std::vector<double> SFbxRecord::ChildDoubles(const std::string& strName) const
{
    const SFbxRecord* pChild = Find(strName);
    return pChild && !pChild->m_vValues.empty() ? pChild->m_vValues[0].AsDoubles() : std::vector<double>();
}

std::vector<int32_t> SFbxRecord::ChildInts(const std::string& strName) const
{
    const SFbxRecord* pChild = Find(strName);
    return pChild && !pChild->m_vValues.empty() ? pChild->m_vValues[0].AsInts() : std::vector<int32_t>();
}

} // namespace fbxio
