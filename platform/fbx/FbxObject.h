#pragma once

#include "platform/fbx/FbxProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class FbxManager;
class FbxScene;

// Declares the creation functions and the class name of a scene-layer class. Objects are made only
// through Create and belong to their manager.
#define FBXSDK_OBJECT_DECLARE(Class, Parent)                                                                      \
public:                                                                                                           \
    static Class* Create(FbxManager* pManager, const char* pName);                                                \
    static Class* Create(FbxObject* pContainer, const char* pName);                                               \
    const char* GetTypeName() const override { return #Class; }                                                   \
                                                                                                                  \
protected:                                                                                                        \
    friend class FbxManager;                                                                                      \
    Class(FbxManager& rManager, const char* pName);                                                               \
                                                                                                                  \
private:

#define FBXSDK_OBJECT_IMPLEMENT(Class)                                                                            \
    Class* Class::Create(FbxManager* pManager, const char* pName)                                                 \
    {                                                                                                             \
        return pManager ? pManager->CreateObject<Class>(pName) : nullptr;                                         \
    }                                                                                                             \
    Class* Class::Create(FbxObject* pContainer, const char* pName)                                                \
    {                                                                                                             \
        if (!pContainer || !pContainer->GetFbxManager())                                                          \
            return nullptr;                                                                                       \
        Class* pObject = pContainer->GetFbxManager()->CreateObject<Class>(pName);                                 \
        pContainer->AdoptObject(pObject);                                                                         \
        return pObject;                                                                                           \
    }

// The root of every scene object: a name, typed properties and connections to other objects
// (object to object, and object to a property of another object).
class FbxObject
{
public:
    virtual ~FbxObject();
    FbxObject(const FbxObject&) = delete;
    FbxObject& operator=(const FbxObject&) = delete;

    virtual const char* GetTypeName() const { return "FbxObject"; }

    const char* GetName() const { return m_strName.c_str(); }
    void SetName(const char* pName) { m_strName = pName ? pName : ""; }
    const char* GetInitialName() const { return GetName(); }
    FbxManager* GetFbxManager() const { return m_pManager; }
    // The scene this object is connected to, directly or through its destinations.
    FbxScene* GetScene() const;
    FbxLongLong GetUniqueID() const { return m_nUniqueId; }

    // Releases the object; its connections are removed.
    void Destroy(bool bRecursive = false);

    // Properties, in declaration order.
    FbxProperty FindProperty(const char* pName, bool bCaseSensitive = true) const;
    int GetPropertyCount() const { return static_cast<int>(m_vProperties.size()); }
    FbxProperty GetPropertyAt(int nIndex) const { return FbxProperty(m_vProperties[nIndex].get()); }
    // Adds a property, or returns the existing one of that name.
    FbxProperty CreateProperty(const char* pName, EFbxType eType, const char* pFileType = nullptr,
                               const char* pLabel = nullptr, const char* pFlags = nullptr);

    // Adds a property with its first value.
    template <class T>
    FbxProperty CreateProperty(const char* pName, EFbxType eType, const char* pFileType, const char* pLabel,
                               const char* pFlags, const T& value)
    {
        FbxProperty cProperty = CreateProperty(pName, eType, pFileType, pLabel, pFlags);
        cProperty.Set(value);
        return cProperty;
    }

    // Object-to-object connections: sources feed this object (a mesh feeds its node).
    bool ConnectSrcObject(FbxObject* pObject);
    bool ConnectDstObject(FbxObject* pObject) { return pObject && pObject->ConnectSrcObject(this); }
    bool DisconnectSrcObject(FbxObject* pObject);
    bool DisconnectDstObject(FbxObject* pObject) { return pObject && pObject->DisconnectSrcObject(this); }
    bool IsConnectedSrcObject(const FbxObject* pObject) const;
    int GetSrcObjectCount() const { return static_cast<int>(m_vSrc.size()); }
    FbxObject* GetSrcObject(int nIndex = 0) const { return Pick(m_vSrc, nIndex); }
    int GetDstObjectCount() const { return static_cast<int>(m_vDst.size()); }
    FbxObject* GetDstObject(int nIndex = 0) const { return Pick(m_vDst, nIndex); }
    template <class T> int GetSrcObjectCount() const { return static_cast<int>(SrcOfType<T>().size()); }
    template <class T> T* GetSrcObject(int nIndex = 0) const
    {
        const std::vector<FbxObject*>& v = SrcOfType<T>();
        return nIndex >= 0 && nIndex < static_cast<int>(v.size()) ? static_cast<T*>(v[nIndex]) : nullptr;
    }
    template <class T> int GetDstObjectCount() const { return CountOf<T>(m_vDst); }
    template <class T> T* GetDstObject(int nIndex = 0) const { return NthOf<T>(m_vDst, nIndex); }

    // The properties of other objects this object is connected to as a source.
    int GetDstPropertyCount() const { return static_cast<int>(m_vDstProperties.size()); }
    FbxProperty GetDstProperty(int nIndex = 0) const;

    // Connects an object made inside this container (a scene or document) to it.
    virtual void AdoptObject(FbxObject* pObject) { ConnectSrcObject(pObject); }

    template <class T> static int CountOf(const std::vector<FbxObject*>& v)
    {
        int n = 0;
        for (FbxObject* p : v)
            if (dynamic_cast<T*>(p))
                ++n;
        return n;
    }
    template <class T> static T* NthOf(const std::vector<FbxObject*>& v, int nIndex)
    {
        for (FbxObject* p : v)
            if (T* t = dynamic_cast<T*>(p))
                if (nIndex-- == 0)
                    return t;
        return nullptr;
    }

protected:
    FbxObject(FbxManager& rManager, const char* pName);

private:
    friend class FbxManager;
    friend class FbxProperty;
    static FbxObject* Pick(const std::vector<FbxObject*>& v, int n)
    {
        return n >= 0 && n < static_cast<int>(v.size()) ? v[n] : nullptr;
    }
    void DisconnectAll();
    // Sources of one class, kept until the source list changes: indexed walks over a loaded scene's
    // thousands of sources would otherwise test every source for every index.
    template <class T> const std::vector<FbxObject*>& SrcOfType() const
    {
        auto& rEntry = m_cSrcByType[std::type_index(typeid(T))];
        if (rEntry.first != m_nSrcGeneration)
        {
            rEntry.second.clear();
            for (FbxObject* p : m_vSrc)
                if (dynamic_cast<T*>(p))
                    rEntry.second.push_back(p);
            rEntry.first = m_nSrcGeneration;
        }
        return rEntry.second;
    }

    FbxManager* m_pManager;
    std::string m_strName;
    FbxLongLong m_nUniqueId;
    std::vector<std::unique_ptr<FbxPropertyRecord>> m_vProperties;
    std::vector<FbxObject*> m_vSrc;
    uint64_t m_nSrcGeneration = 1;
    mutable std::unordered_map<std::type_index, std::pair<uint64_t, std::vector<FbxObject*>>> m_cSrcByType;
    std::vector<FbxObject*> m_vDst;
    std::vector<FbxPropertyRecord*> m_vDstProperties;
};

template <class T> int FbxProperty::GetSrcObjectCount() const
{
    return m_pRecord ? FbxObject::CountOf<T>(m_pRecord->m_vSrcObjects) : 0;
}
template <class T> T* FbxProperty::GetSrcObject(int nIndex) const
{
    return m_pRecord ? FbxObject::NthOf<T>(m_pRecord->m_vSrcObjects, nIndex) : nullptr;
}
