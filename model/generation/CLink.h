#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/display/ZizInput.h"

#include <string>

class CGenerator;
class CTreeModel;

// A directed edge of the generation graph: the target (child) generator places its nodes on the
// nodes of the source (parent) generator. The tree model keeps every link and answers the graph
// questions from them; a link's name follows its two ends.
class CLink : public ZizInput, public CVerdeluneBaseObject
{
public:
    explicit CLink(CTreeModel* model);
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;
    ~CLink() override;

    // The target loses its nodes (only a new incoming link brings them back); the source's
    // nodes drop the children they had through this link.
    void OnDelete() override;
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Link"; }
    void Calculate() override;
    std::string GetPropertyDescription(const ZizProperty* property) const override;

    virtual void SetSourceGenerator(CGenerator* generator);
    virtual void SetTargetGenerator(CGenerator* generator);
    virtual CGenerator* GetSourceGenerator() const { return m_pSourceGenerator; }
    virtual CGenerator* GetTargetGenerator() const { return m_pTargetGenerator; }

    // "Source->Target"; a missing end leaves its part out.
    void MakeName();

    CTreeModel* GetTreeModel() const { return m_pTreeModel; }

private:
    CGenerator* m_pSourceGenerator = nullptr;
    CGenerator* m_pTargetGenerator = nullptr;
    CTreeModel* m_pTreeModel;
};
