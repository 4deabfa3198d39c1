#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The node-record tree of a binary FBX file: every record has a name, a list of typed values and
// child records. The scene writer builds this tree and the binary writer encodes it; the binary
// reader decodes a file into it and the scene reader maps it back onto scene objects.
namespace fbxio
{

// One typed value. The type code is the file's own: Y C I L (integers), F D (reals), S R (text and
// raw bytes), f d l i b (arrays).
struct SFbxValue
{
    using Storage = std::variant<int64_t, double, std::string, std::vector<float>, std::vector<double>,
                                 std::vector<int64_t>, std::vector<int32_t>, std::vector<uint8_t>>;

    char m_cType = 'I';
    Storage m_value = int64_t(0);

    static SFbxValue Int(int32_t n) { return {'I', int64_t(n)}; }
    static SFbxValue Short(int16_t n) { return {'Y', int64_t(n)}; }
    static SFbxValue Bool(bool b) { return {'C', int64_t(b ? 1 : 0)}; }
    static SFbxValue Char(char c) { return {'C', int64_t(c)}; }
    static SFbxValue Long(int64_t n) { return {'L', n}; }
    static SFbxValue Float(float f) { return {'F', double(f)}; }
    static SFbxValue Double(double d) { return {'D', d}; }
    static SFbxValue String(std::string s) { return {'S', std::move(s)}; }
    static SFbxValue Raw(std::string s) { return {'R', std::move(s)}; }
    static SFbxValue Floats(std::vector<float> v) { return {'f', std::move(v)}; }
    static SFbxValue Doubles(std::vector<double> v) { return {'d', std::move(v)}; }
    static SFbxValue Longs(std::vector<int64_t> v) { return {'l', std::move(v)}; }
    static SFbxValue Ints(std::vector<int32_t> v) { return {'i', std::move(v)}; }
    static SFbxValue Bytes(std::vector<uint8_t> v) { return {'b', std::move(v)}; }

    bool IsInteger() const { return m_cType == 'Y' || m_cType == 'C' || m_cType == 'I' || m_cType == 'L'; }
    bool IsReal() const { return m_cType == 'F' || m_cType == 'D'; }
    bool IsText() const { return m_cType == 'S' || m_cType == 'R'; }
    bool IsArray() const { return m_cType >= 'a' && m_cType <= 'z'; }

    // Scalar reads convert between integers and reals; a value of another kind gives the fallback.
    int64_t AsLong(int64_t nFallback = 0) const;
    double AsDouble(double dFallback = 0.0) const;
    const std::string& AsString() const;
    // Array reads convert any numeric array (or a scalar, as one element) to the wanted element type.
    std::vector<double> AsDoubles() const;
    std::vector<int32_t> AsInts() const;
    std::vector<int64_t> AsLongs() const;
    std::vector<float> AsFloats() const;
};

struct SFbxRecord
{
    std::string m_strName;
    std::vector<SFbxValue> m_vValues;
    std::vector<SFbxRecord> m_vChildren;
    // A record without children still gets an empty child list ("{}") when this is set.
    bool m_bScope = false;

    SFbxRecord() = default;
    explicit SFbxRecord(std::string strName) : m_strName(std::move(strName)) {}
    SFbxRecord(std::string strName, std::vector<SFbxValue> vValues)
        : m_strName(std::move(strName)), m_vValues(std::move(vValues))
    {
    }

    // Appends a child and returns it; the reference stays valid until the next child is added.
    SFbxRecord& Add(std::string strName, std::vector<SFbxValue> vValues = {});
    SFbxRecord& AddScope(std::string strName, std::vector<SFbxValue> vValues = {});

    const SFbxRecord* Find(const std::string& strName) const;
    std::vector<const SFbxRecord*> FindAll(const std::string& strName) const;

    // Value of the first property of the named child, or the fallback when it is missing.
    int64_t ChildLong(const std::string& strName, int64_t nFallback = 0) const;
    double ChildDouble(const std::string& strName, double dFallback = 0.0) const;
    std::string ChildString(const std::string& strName, const std::string& strFallback = {}) const;
    std::vector<double> ChildDoubles(const std::string& strName) const;
    std::vector<int32_t> ChildInts(const std::string& strName) const;

    const SFbxValue* Value(size_t nIndex) const { return nIndex < m_vValues.size() ? &m_vValues[nIndex] : nullptr; }
};

} // namespace fbxio
