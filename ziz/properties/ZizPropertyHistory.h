#pragma once

#include "ziz/core/ZizVariant.h"

#include <cstddef>
#include <vector>

class ZizProperty;
class ZizPropertyContainer;
class ZizPropertyHistoryDef;

// A property's values over a sequence, with a type, a state, a value range and a link to its
// property. No property of this system keeps one (ZizProperty::GetHistory answers null), so most
// operations are inert; the class keeps the framework's history interface whole.
class ZizPropertyHistory
{
public:
    enum EType : int
    {
        DEFAULT_TYPE = 3
    };
    enum EState : int
    {
        DEFAULT_STATE = 0
    };

    ZizPropertyHistory();
    ZizPropertyHistory(const ZizPropertyHistory&) = delete;
    ZizPropertyHistory& operator=(const ZizPropertyHistory&) = delete;
    ~ZizPropertyHistory();

    void SetProperty(ZizProperty* property);
    ZizProperty* GetProperty() const;
    void SetType(EType type);
    EType GetType(bool) const { return DEFAULT_TYPE; }
    void SetState(EState state);
    EState GetState(bool) const;
    void SetAllowDerived(bool allow);
    bool AllowDerived() const;

    // Direct access to the recorded values.
    std::vector<ZizVariant>& GetRaw();
    void FastReserve(size_t count);
    // New values are zero.
    void FastResize(size_t count);
    void FastAppend(const ZizVariant& value);
    // An index outside the values is ignored.
    void FastSetAt(const ZizVariant& value, int index);
    bool FastComplete() { return false; }

    bool Set(const std::vector<ZizVariant>&) { return false; }
    const std::vector<ZizVariant>* Get(bool) const { return nullptr; }
    bool Append(const ZizVariant&) { return false; }
    bool GetRange(double& min, double& max) const;
    int CheckOrdering() const { return 2; }
    // Empties the values, restores the defaults and marks the property's container.
    void Clear();

    ZizPropertyHistoryDef* GetDef() const { return m_pDef; }

private:
    ZizPropertyHistoryDef* m_pDef; // owned
};

// A saved property value that PopNodeState puts back.
struct SPropertyNodeState
{
    ZizProperty* m_pProperty = nullptr;
    ZizVariant m_Value;
    bool m_bChanged = false;
};

class ZizPropertyHistoryDef
{
public:
    virtual ~ZizPropertyHistoryDef() = default;

    bool PushNodeState() { return false; }
    void PopNodeState();
    void Derive() {}
    void LinkExpression(ZizProperty*) {}
    bool DeriveManually(ZizPropertyContainer*) { return false; }
    ZizProperty* FinalIncoming() const { return nullptr; }

    double m_dRangeMin = 0.0;
    double m_dRangeMax = 1.0;
    ZizProperty* m_pProperty = nullptr;
    std::vector<ZizVariant> m_vValues;
    ZizPropertyHistory::EType m_eType = ZizPropertyHistory::DEFAULT_TYPE;
    ZizPropertyHistory::EState m_eState = ZizPropertyHistory::DEFAULT_STATE;
    bool m_bAllowDerived = false;
    bool m_bReserved1 = false;
    bool m_bReserved2 = false;
    int m_nReserved = 0;
    std::vector<SPropertyNodeState> m_vNodeStates;
};
