#pragma once

#include "ziz/core/ZizGuid.h"

#include <set>
#include <vector>

class CGenerator;
class CTreeModel;
class ZizXMLInterface;

// A set of generators kept by GUID, so that it survives saving and the deletion of a generator;
// the model resolves the GUIDs when the generators are asked for.
class CGeneratorList
{
public:
    void SetModel(CTreeModel* pModel) { m_pModel = pModel; }
    void Add(const CGenerator* pGenerator);
    void Remove(const CGenerator* pGenerator);
    bool Contains(const CGenerator* pGenerator) const;
    void Clear() { m_setGuids.clear(); }
    bool IsEmpty() const { return m_setGuids.empty(); }
    const std::set<ZIZ_GUID>& GetGuids() const { return m_setGuids; }

    // Append the model's generators of the stored GUIDs, in GUID order; GUIDs that match no
    // generator are dropped from the list.
    void GetGenerators(std::set<CGenerator*>& setOut);
    void GetGenerators(std::vector<CGenerator*>& vOut);
    void SelectAll();

    bool Save(ZizXMLInterface* pXml) const;
    bool Load(ZizXMLInterface* pXml);

private:
    template <class F> void Resolve(F fnAdd);

    CTreeModel* m_pModel = nullptr;
    std::set<ZIZ_GUID> m_setGuids;
};
