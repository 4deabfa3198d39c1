#pragma once

#include "ziz/ZizBox3.h"
#include "ziz/ZizVec3.h"

#include <string>
#include <vector>

class CNode;
class CTreeModel;

// A force of the model. Only what generators ask of a force exists so far: its kind, its name
// for container lists, its box, the inside test and the hand-over of computed nodes.
class CForceObject
{
public:
    enum EType : int
    {
        Direction = 0,
        Magnet,
        Gnarl,
        Twist,
        Curl,
        Planar,
        Geometry,
        Return,
        SeasonLight,
        SeasonWind,
        Knockout
    };

    explicit CForceObject(CTreeModel* model) : m_pTreeModel(model) {}
    virtual ~CForceObject() = default;

    // A force that is not a geometry container, or takes its geometry from generators, holds
    // every point; a geometry force without a mesh holds none.
    virtual bool MaPointInside(const ZizVec3& point, float tolerance) const;
    // Called after a node was computed in the serial and small-set modes.
    virtual void MaHandleComputedNode(CNode*) {}
    virtual ZizBox3 GetBoundingBox() const { return m_cBox; }

    // Appends the model's container forces whose names are among the space-separated names.
    static void GatherContainers(CTreeModel* model, const std::string& names, std::vector<CForceObject*>& out,
                                 CForceObject* skip);

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    EType m_eType = Direction;
    int m_nMeshSource = 0;
    bool m_bHasMesh = false;
    ZizBox3 m_cBox;
};
