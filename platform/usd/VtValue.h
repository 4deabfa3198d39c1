#pragma once

#include "platform/usd/GfTypes.h"
#include "platform/usd/SdfAssetPath.h"
#include "platform/usd/UsdBase.h"
#include "platform/usd/VtArray.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

namespace pxr
{

// The value kinds a layer can hold, scalars and arrays.
using VtValueStorage =
    std::variant<std::monostate, bool, int, int64_t, float, double, std::string, TfToken, SdfAssetPath, GfVec2f,
                 GfVec3f, GfVec4f, GfVec3d, GfMatrix4d, GfQuath, GfQuatf, VtArray<int>, VtArray<int64_t>,
                 VtArray<float>, VtArray<double>, VtArray<std::string>, VtArray<TfToken>, VtArray<SdfAssetPath>,
                 VtArray<GfVec2f>, VtArray<GfVec3f>, VtArray<GfVec4f>, VtArray<GfVec3d>, VtArray<GfMatrix4d>,
                 VtArray<GfQuath>, VtArray<GfQuatf>>;

using VtIntArray = VtArray<int>;
using VtInt64Array = VtArray<int64_t>;
using VtFloatArray = VtArray<float>;
using VtDoubleArray = VtArray<double>;
using VtStringArray = VtArray<std::string>;
using VtTokenArray = VtArray<TfToken>;
using VtVec2fArray = VtArray<GfVec2f>;
using VtVec3fArray = VtArray<GfVec3f>;
using VtVec4fArray = VtArray<GfVec4f>;
using VtMatrix4dArray = VtArray<GfMatrix4d>;
using VtQuathArray = VtArray<GfQuath>;
using VtQuatfArray = VtArray<GfQuatf>;

// A type-erased value; empty when default-constructed.
class VtValue
{
public:
    VtValue() = default;
    template <class T> VtValue(const T& value) : m_storage(value) {}
    VtValue(const char* pText) : m_storage(std::string(pText)) {}

    bool IsEmpty() const { return m_storage.index() == 0; }
    template <class T> bool IsHolding() const { return std::holds_alternative<T>(m_storage); }
    template <class T> const T& Get() const { return std::get<T>(m_storage); }
    template <class T> T GetWithDefault(const T& fallback = T()) const { return IsHolding<T>() ? Get<T>() : fallback; }
    const VtValueStorage& GetStorage() const { return m_storage; }
    size_t GetTypeIndex() const { return m_storage.index(); }
    bool operator==(const VtValue& o) const { return m_storage == o.m_storage; }

private:
    VtValueStorage m_storage;
};

// Index of a held type in the value storage, used to check values against declared types.
template <class T, class V> struct VtIndexOf;
template <class T, class... Ts> struct VtIndexOf<T, std::variant<Ts...>>
{
    static constexpr size_t Find()
    {
        size_t i = 0;
        bool bFound = false;
        ((bFound || (std::is_same_v<T, Ts> ? (bFound = true) : (++i, false))), ...);
        return i;
    }
};
template <class T> constexpr size_t VtTypeIndex()
{
    return VtIndexOf<T, VtValueStorage>::Find();
}

// A dictionary of named values, as in custom layer data; kept sorted by key.
class VtDictionary : public std::map<std::string, VtValue>
{
public:
    using std::map<std::string, VtValue>::map;
    void SetValueAtPath(const std::string& strKey, const VtValue& value) { (*this)[strKey] = value; }
};

} // namespace pxr
