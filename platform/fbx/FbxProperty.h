#pragma once

#include "platform/fbx/FbxMath.h"
#include "platform/fbx/FbxTime.h"
#include "platform/fbx/FbxTypes.h"

#include <string>
#include <vector>

class FbxObject;
class FbxAnimLayer;
class FbxAnimCurve;
class FbxAnimCurveNode;

enum EFbxType
{
    eFbxUndefined,
    eFbxBool,
    eFbxInt,
    eFbxEnum,
    eFbxDouble,
    eFbxDouble2,
    eFbxDouble3,
    eFbxDouble4,
    eFbxString,
    eFbxTime,
    eFbxLongLong,
    eFbxReference, // a slot for connected objects, without a value
    eFbxCompound,
};

// The storage of one property: its value, its file typing and its connected source objects.
struct FbxPropertyRecord
{
    FbxObject* m_pOwner = nullptr;
    std::string m_strName;
    EFbxType m_eType = eFbxUndefined;
    std::string m_strFileType; // the type text of the file's property list ("Lcl Translation", "double", ...)
    std::string m_strLabel;    // the label text ("Number", "Color", ...)
    std::string m_strFlags;    // "", "A", "A+", "A+U"
    double m_aReal[4] = {0, 0, 0, 0};
    FbxLongLong m_nInteger = 0;
    std::string m_strText;
    std::vector<FbxObject*> m_vSrcObjects;
};

// A handle to a property of an object. A default-constructed handle is invalid.
class FbxProperty
{
public:
    FbxProperty() = default;
    explicit FbxProperty(FbxPropertyRecord* pRecord) : m_pRecord(pRecord) {}

    bool IsValid() const { return m_pRecord != nullptr; }
    FbxString GetName() const { return m_pRecord ? FbxString(m_pRecord->m_strName) : FbxString(); }
    EFbxType GetPropertyDataType() const { return m_pRecord ? m_pRecord->m_eType : eFbxUndefined; }
    FbxObject* GetFbxObject() const { return m_pRecord ? m_pRecord->m_pOwner : nullptr; }
    FbxPropertyRecord* GetRecord() const { return m_pRecord; }
    bool operator==(const FbxProperty& o) const { return m_pRecord == o.m_pRecord; }

    // Reads convert between the numeric kinds; an invalid handle reads zero.
    template <class T> T Get() const
    {
        T value{};
        if (m_pRecord)
            Load(*m_pRecord, value);
        return value;
    }
    template <class T> bool Set(const T& value)
    {
        if (!m_pRecord)
            return false;
        Store(*m_pRecord, value);
        return true;
    }

    // Object connections to this property (textures on a material colour, curve nodes, targets).
    bool ConnectSrcObject(FbxObject* pObject);
    bool DisconnectSrcObject(FbxObject* pObject);
    int GetSrcObjectCount() const;
    FbxObject* GetSrcObject(int nIndex = 0) const;
    template <class T> int GetSrcObjectCount() const;
    template <class T> T* GetSrcObject(int nIndex = 0) const;

    // Animation of this property on a layer. The curve of a channel; with no channel name, the
    // first channel.
    FbxAnimCurveNode* GetCurveNode(FbxAnimLayer* pLayer, bool bCreate = false);
    FbxAnimCurve* GetCurve(FbxAnimLayer* pLayer, bool bCreate = false);
    FbxAnimCurve* GetCurve(FbxAnimLayer* pLayer, const char* pChannel, bool bCreate = false);
    bool IsAnimated(FbxAnimLayer* pLayer) const;
    // The value at a time, from the curves of the layer where there are any.
    double EvaluateDouble(FbxAnimLayer* pLayer, const FbxTime& tTime, int nChannel = 0) const;

    static void Load(const FbxPropertyRecord& r, bool& v) { v = r.m_nInteger != 0 || r.m_aReal[0] != 0; }
    static void Load(const FbxPropertyRecord& r, int& v) { v = int(Integer(r)); }
    static void Load(const FbxPropertyRecord& r, unsigned& v) { v = unsigned(Integer(r)); }
    static void Load(const FbxPropertyRecord& r, FbxLongLong& v) { v = Integer(r); }
    static void Load(const FbxPropertyRecord& r, double& v) { v = Real(r); }
    static void Load(const FbxPropertyRecord& r, float& v) { v = float(Real(r)); }
    static void Load(const FbxPropertyRecord& r, FbxDouble2& v) { v = FbxDouble2(r.m_aReal[0], r.m_aReal[1]); }
    static void Load(const FbxPropertyRecord& r, FbxDouble3& v)
    {
        v = FbxDouble3(r.m_aReal[0], r.m_aReal[1], r.m_aReal[2]);
    }
    static void Load(const FbxPropertyRecord& r, FbxDouble4& v)
    {
        v = FbxDouble4(r.m_aReal[0], r.m_aReal[1], r.m_aReal[2], r.m_aReal[3]);
    }
    static void Load(const FbxPropertyRecord& r, FbxVector4& v)
    {
        v = FbxVector4(r.m_aReal[0], r.m_aReal[1], r.m_aReal[2], r.m_aReal[3]);
    }
    static void Load(const FbxPropertyRecord& r, FbxString& v) { v = FbxString(r.m_strText); }
    static void Load(const FbxPropertyRecord& r, FbxTime& v) { v = FbxTime(r.m_nInteger); }

    static void Store(FbxPropertyRecord& r, bool v) { StoreInteger(r, v ? 1 : 0); }
    static void Store(FbxPropertyRecord& r, int v) { StoreInteger(r, v); }
    static void Store(FbxPropertyRecord& r, unsigned v) { StoreInteger(r, v); }
    static void Store(FbxPropertyRecord& r, FbxLongLong v) { StoreInteger(r, v); }
    static void Store(FbxPropertyRecord& r, double v) { StoreReal(r, v); }
    static void Store(FbxPropertyRecord& r, float v) { StoreReal(r, v); }
    static void Store(FbxPropertyRecord& r, const FbxDouble2& v) { StoreReals(r, v.mData, 2); }
    static void Store(FbxPropertyRecord& r, const FbxDouble3& v) { StoreReals(r, v.mData, 3); }
    static void Store(FbxPropertyRecord& r, const FbxDouble4& v) { StoreReals(r, v.mData, 4); }
    static void Store(FbxPropertyRecord& r, const FbxVector4& v) { StoreReals(r, v.mData, 4); }
    static void Store(FbxPropertyRecord& r, const FbxString& v) { r.m_strText = v.Str(); }
    static void Store(FbxPropertyRecord& r, const char* v) { r.m_strText = v ? v : ""; }
    static void Store(FbxPropertyRecord& r, const FbxTime& v) { r.m_nInteger = v.Get(); }

private:
    static FbxLongLong Integer(const FbxPropertyRecord& r);
    static double Real(const FbxPropertyRecord& r);
    static void StoreInteger(FbxPropertyRecord& r, FbxLongLong n);
    static void StoreReal(FbxPropertyRecord& r, double d);
    static void StoreReals(FbxPropertyRecord& r, const double* p, int nCount);

    FbxPropertyRecord* m_pRecord = nullptr;
};

// A property handle with a fixed value type, as the member properties of scene classes are.
template <class T> class FbxPropertyT : public FbxProperty
{
public:
    FbxPropertyT() = default;
    void Bind(const FbxProperty& rProperty) { static_cast<FbxProperty&>(*this) = rProperty; }
    T Get() const { return FbxProperty::Get<T>(); }
    bool Set(const T& value) { return FbxProperty::Set<T>(value); }
    FbxPropertyT& operator=(const T& value)
    {
        Set(value);
        return *this;
    }
};
