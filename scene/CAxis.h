#pragma once

#include "ziz/display/ZizDisplayObject.h"

class CTreeModel;

// The axis shown at the origin of a model. So far only its place in the model exists.
class CAxis : public ZizDisplayObject
{
public:
    explicit CAxis(CTreeModel* pModel) : m_pTreeModel(pModel) { SetName("Axis"); }
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Axis"; }

    CTreeModel* m_pTreeModel;
};
