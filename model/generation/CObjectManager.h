#pragma once

#include "scene/forces/CForceObject.h"
#include "scene/CProjector.h"

class CCollisionObject;
class CGenerator;
class CGeoCapture;
class CLink;
class CNode;
class CSceneCamera;
class CTreeModel;

// The one place where the objects of a tree model are made, each entered into the model with
// the follow-up that keeps the model consistent, and where a generated node is deleted together
// with its whole subtree. It holds no state.
class CObjectManager
{
public:
    // A generator around the model's template node of a kind, appended to the model and told the
    // model's forces and asset lists. Level and a unique name are the caller's business.
    static CGenerator* NewGenerator(CTreeModel* model, CNode* templateNode);
    // A link from source to target, appended to the model. The target keeps one incoming link:
    // older incoming links are recorded for undo and deleted first. When the model refuses that
    // deletion (the user keeps node edits), no link is made and null is returned, so a generator
    // never ends up with two incoming links.
    static CLink* NewLink(CTreeModel* model, CGenerator* source, CGenerator* target);
    // A force of the kind, registered with the model under a unique name made from "Force".
    static CForceObject* NewForceObject(CTreeModel* model, CForceObject::EType type);
    // A projector of the shape, registered under a unique name made from "Projector", with its
    // per-generator choices built.
    static CProjector* NewProjector(CTreeModel* model, CProjector::EType type);
    // Scene cameras and collision objects are appended to the model's lists and nothing else.
    static CSceneCamera* NewCamera(CTreeModel* model);
    static CCollisionObject* NewCollisionObject(CTreeModel* model);
    // A mesh helper registered with the model, keeping its name.
    static CGeoCapture* NewGeoCapture(CTreeModel* model);
    // Deletes node and every descendant: each descendant leaves its generator's node lists, is
    // told OnDelete and is destroyed before its parent. With bRemoveFromGenerator the node leaves
    // its own generator's lists too; with bKeepParentLink its destruction leaves its parent's
    // child list alone (the caller deals with it).
    static void DeleteNode(CNode* node, bool bRemoveFromGenerator, bool bDetachChildren, bool bKeepParentLink = false);
};
