#pragma once

#include "ziz/display/ZizDisplayObject.h"

class ZizLightObjectDef;

// Finds a free OpenGL light. The enabled state of OpenGL is the allocation record: the caller
// enables the slot it was given, so the next request finds the next free one.
class ZizLightObject : public ZizDisplayObject
{
public:
    ZizLightObject();
    ZizLightObject(const ZizLightObject& cOther);
    ZizLightObject& operator=(const ZizLightObject& cOther);
    ~ZizLightObject() override;

    // The first slot not enabled, or 0xFFFFFFFF (with a console warning) when all are taken.
    unsigned int GetLightIndex();
    // Disables every slot.
    void ResetIndexCounter();

protected:
    ZizLightObjectDef* m_pLightDef;
};

class ZizLightObjectDef
{
public:
    explicit ZizLightObjectDef(ZizLightObject* pOwner) : m_pOwner(pOwner) {}

    unsigned int GetLightIndex();
    void ResetIndexCounter();

    ZizLightObject* m_pOwner;
};
