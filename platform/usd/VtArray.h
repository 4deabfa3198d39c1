#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace pxr
{

// A value array of a layer; a plain vector with the array calls exporters use.
template <class T> class VtArray
{
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    VtArray() = default;
    explicit VtArray(size_t nCount) : m_v(nCount) {}
    VtArray(size_t nCount, const T& value) : m_v(nCount, value) {}
    VtArray(std::initializer_list<T> list) : m_v(list) {}
    template <class It> VtArray(It first, It last) : m_v(first, last) {}

    size_t size() const { return m_v.size(); }
    bool empty() const { return m_v.empty(); }
    void reserve(size_t n) { m_v.reserve(n); }
    void resize(size_t n) { m_v.resize(n); }
    void clear() { m_v.clear(); }
    void push_back(const T& value) { m_v.push_back(value); }
    void emplace_back(const T& value) { m_v.push_back(value); }
    T* data() { return m_v.data(); }
    const T* data() const { return m_v.data(); }
    const T* cdata() const { return m_v.data(); }
    T& operator[](size_t i) { return m_v[i]; }
    const T& operator[](size_t i) const { return m_v[i]; }
    T& front() { return m_v.front(); }
    T& back() { return m_v.back(); }
    iterator begin() { return m_v.begin(); }
    iterator end() { return m_v.end(); }
    const_iterator begin() const { return m_v.begin(); }
    const_iterator end() const { return m_v.end(); }
    const_iterator cbegin() const { return m_v.cbegin(); }
    const_iterator cend() const { return m_v.cend(); }
    bool operator==(const VtArray& o) const { return m_v == o.m_v; }

private:
    std::vector<T> m_v;
};

} // namespace pxr
