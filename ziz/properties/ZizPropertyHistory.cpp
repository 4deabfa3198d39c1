#include "ziz/properties/ZizPropertyHistory.h"

#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

ZizPropertyHistory::ZizPropertyHistory() : m_pDef(new ZizPropertyHistoryDef) {}

ZizPropertyHistory::~ZizPropertyHistory()
{
    delete m_pDef;
}

void ZizPropertyHistory::SetProperty(ZizProperty* property)
{
    m_pDef->m_pProperty = property;
}

ZizProperty* ZizPropertyHistory::GetProperty() const
{
    return m_pDef->m_pProperty;
}

void ZizPropertyHistory::SetType(EType type)
{
    m_pDef->m_eType = type;
}

void ZizPropertyHistory::SetState(EState state)
{
    m_pDef->m_eState = state;
}

ZizPropertyHistory::EState ZizPropertyHistory::GetState(bool) const
{
    return m_pDef->m_eState;
}

void ZizPropertyHistory::SetAllowDerived(bool allow)
{
    m_pDef->m_bAllowDerived = allow;
}

bool ZizPropertyHistory::AllowDerived() const
{
    return m_pDef->m_bAllowDerived;
}

std::vector<ZizVariant>& ZizPropertyHistory::GetRaw()
{
    return m_pDef->m_vValues;
}

void ZizPropertyHistory::FastReserve(size_t count)
{
    m_pDef->m_vValues.reserve(count);
}

void ZizPropertyHistory::FastResize(size_t count)
{
    m_pDef->m_vValues.resize(count);
}

void ZizPropertyHistory::FastAppend(const ZizVariant& value)
{
    m_pDef->m_vValues.push_back(value);
}

void ZizPropertyHistory::FastSetAt(const ZizVariant& value, int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_pDef->m_vValues.size())
        m_pDef->m_vValues[static_cast<size_t>(index)] = value;
}

bool ZizPropertyHistory::GetRange(double& min, double& max) const
{
    min = 0.0;
    max = 1.0;
    return true;
}

void ZizPropertyHistory::Clear()
{
    ZizPropertyHistoryDef& def = *m_pDef;
    def.m_vValues.clear();
    def.m_eType = DEFAULT_TYPE;
    def.m_eState = DEFAULT_STATE;
    def.m_nReserved = 0;
    def.m_dRangeMin = 0.0;
    def.m_dRangeMax = 1.0;
    ZizPropertyContainer* container = def.m_pProperty != nullptr ? def.m_pProperty->GetContainer() : nullptr;
    if (container != nullptr)
    {
        container->m_bNeedsCalculation = true;
        container->PropagateHistories(def.m_pProperty);
    }
}

void ZizPropertyHistoryDef::PopNodeState()
{
    for (const SPropertyNodeState& state : m_vNodeStates)
    {
        ZizProperty* property = state.m_pProperty;
        if (property == nullptr)
            continue;
        property->SetAsVariant(state.m_Value); // stores and notifies only a different cell
        property->m_bNotifyContainer = true;
        property->m_bChanged = state.m_bChanged;
    }
    m_vNodeStates.clear();
}
