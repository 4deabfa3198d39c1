#pragma once

#include <string>

// The root of the object model: an object with a name. A nameless object reports "undefined".
class ZizBase
{
public:
    ZizBase();
    explicit ZizBase(const std::string& name);
    ZizBase(const ZizBase& other);
    ZizBase& operator=(const ZizBase& other);
    virtual ~ZizBase();

    virtual std::string GetName() const;
    // An empty text leaves the object without a name. Subclasses may refuse a rename.
    virtual bool SetName(const std::string& name);
    virtual void OnDelete() {}
    // Lets an object drop its references to an object that is being deleted.
    virtual void OnObjectDeletion(ZizBase*) {}
    virtual void PostObjectDeletion() {}

private:
    void StoreName(const std::string& name);

    char* m_pObjectName = nullptr; // owned; the name ends at its first NUL
};
