#pragma once

#include "ziz/display/ZizDisplayObject.h"

class CTreeModel;

// The wind object of a model. So far only its place in the model exists; modes, presets and the
// wizard come with the wind subsystem.
class CFan : public ZizDisplayObject
{
public:
    explicit CFan(CTreeModel* pModel) : m_pTreeModel(pModel) { SetName("Wind"); }
    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "Fan"; }

    CTreeModel* m_pTreeModel;
};
