#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Basic value types of the scene layer.

typedef bool FbxBool;
typedef int FbxInt;
typedef unsigned int FbxUInt;
typedef float FbxFloat;
typedef double FbxDouble;
typedef long long FbxLongLong;
typedef unsigned long long FbxULongLong;
typedef int FbxEnum;

// A real as an integer of type T, clamped to T's range; NaN gives 0. A plain cast of an out-of-range
// real is undefined, and file values can be anything.
template <class T> T FbxClampToInteger(double d)
{
    if (!(d == d))
        return 0;
    if (d <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (d >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(d);
}

class FbxString
{
public:
    FbxString() = default;
    FbxString(const char* p) : m_str(p ? p : "") {}
    FbxString(const std::string& s) : m_str(s) {}
    const char* Buffer() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    size_t GetLen() const { return m_str.size(); }
    size_t Size() const { return m_str.size(); }
    bool IsEmpty() const { return m_str.empty(); }
    const std::string& Str() const { return m_str; }
    bool operator==(const FbxString& o) const { return m_str == o.m_str; }
    bool operator!=(const FbxString& o) const { return m_str != o.m_str; }
    bool operator==(const char* p) const { return m_str == (p ? p : ""); }
    bool operator<(const FbxString& o) const { return m_str < o.m_str; }
    FbxString operator+(const FbxString& o) const { return FbxString(m_str + o.m_str); }
    FbxString& operator+=(const FbxString& o)
    {
        m_str += o.m_str;
        return *this;
    }

private:
    std::string m_str;
};

// An ordered list of values; for pointer lists the caller owns what the pointers point at.
template <class T> class FbxArray
{
public:
    int GetCount() const { return static_cast<int>(m_v.size()); }
    int Size() const { return GetCount(); }
    int Add(const T& value)
    {
        m_v.push_back(value);
        return GetCount() - 1;
    }
    int AddUnique(const T& value)
    {
        const int n = Find(value);
        return n >= 0 ? n : Add(value);
    }
    int Find(const T& value) const
    {
        const auto it = std::find(m_v.begin(), m_v.end(), value);
        return it == m_v.end() ? -1 : static_cast<int>(it - m_v.begin());
    }
    T& GetAt(int n) { return m_v[n]; }
    const T& GetAt(int n) const { return m_v[n]; }
    void SetAt(int n, const T& value) { m_v[n] = value; }
    T& operator[](int n) { return m_v[n]; }
    const T& operator[](int n) const { return m_v[n]; }
    void RemoveAt(int n) { m_v.erase(m_v.begin() + n); }
    void Clear() { m_v.clear(); }
    void Resize(int n) { m_v.resize(n); }
    T* GetArray() { return m_v.data(); }
    const T* GetArray() const { return m_v.data(); }
    typename std::vector<T>::iterator begin() { return m_v.begin(); }
    typename std::vector<T>::iterator end() { return m_v.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_v.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_v.end(); }

private:
    std::vector<T> m_v;
};

class FbxStringList
{
public:
    int GetCount() const { return static_cast<int>(m_v.size()); }
    void Add(const char* p) { m_v.emplace_back(p); }
    const char* GetStringAt(int n) const { return m_v[n].Buffer(); }
    FbxString& operator[](int n) { return m_v[n]; }
    const FbxString& operator[](int n) const { return m_v[n]; }
    void Clear() { m_v.clear(); }

private:
    std::vector<FbxString> m_v;
};

class FbxDouble2
{
public:
    double mData[2] = {0, 0};
    FbxDouble2() = default;
    FbxDouble2(double x, double y) : mData{x, y} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
};

class FbxDouble3
{
public:
    double mData[3] = {0, 0, 0};
    FbxDouble3() = default;
    FbxDouble3(double x, double y, double z) : mData{x, y, z} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
    bool operator==(const FbxDouble3& o) const
    {
        return mData[0] == o.mData[0] && mData[1] == o.mData[1] && mData[2] == o.mData[2];
    }
};

class FbxDouble4
{
public:
    double mData[4] = {0, 0, 0, 0};
    FbxDouble4() = default;
    FbxDouble4(double x, double y, double z, double w) : mData{x, y, z, w} {}
    double& operator[](int i) { return mData[i]; }
    double operator[](int i) const { return mData[i]; }
};

class FbxColor
{
public:
    double mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 1;
    FbxColor() = default;
    FbxColor(double r, double g, double b, double a = 1.0) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}
    double& operator[](int i) { return i == 0 ? mRed : i == 1 ? mGreen : i == 2 ? mBlue : mAlpha; }
    double operator[](int i) const { return i == 0 ? mRed : i == 1 ? mGreen : i == 2 ? mBlue : mAlpha; }
};

// Animation channel names of three-component properties.
#define FBXSDK_CURVENODE_COMPONENT_X "X"
#define FBXSDK_CURVENODE_COMPONENT_Y "Y"
#define FBXSDK_CURVENODE_COMPONENT_Z "Z"
