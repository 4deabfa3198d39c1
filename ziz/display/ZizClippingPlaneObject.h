#pragma once

#include "ziz/display/ZizDisplayObject.h"

class ZizClippingPlaneObjectDef;

// Finds a free OpenGL clip plane. The enabled state of OpenGL is the allocation record: the caller
// enables the slot it was given, so the next request finds the next free one.
class ZizClippingPlaneObject : public ZizDisplayObject
{
public:
    ZizClippingPlaneObject();
    ZizClippingPlaneObject(const ZizClippingPlaneObject& cOther);
    ZizClippingPlaneObject& operator=(const ZizClippingPlaneObject& cOther);
    ~ZizClippingPlaneObject() override;

    // The first slot not enabled, or 0xFFFFFFFF (with a console warning) when all are taken.
    unsigned int GetClippingPlaneIndex();
    // Disables every slot.
    void ResetIndexCounter();

protected:
    ZizClippingPlaneObjectDef* m_pClippingPlaneDef;
};

class ZizClippingPlaneObjectDef
{
public:
    explicit ZizClippingPlaneObjectDef(ZizClippingPlaneObject* pOwner) : m_pOwner(pOwner) {}

    unsigned int GetClippingPlaneIndex();
    void ResetIndexCounter();

    ZizClippingPlaneObject* m_pOwner;
};
