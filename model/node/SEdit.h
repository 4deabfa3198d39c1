#pragma once

#include "ziz/core/ZizVariant.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <cstdint>
#include <utility>

// One node edit: an offset from (or an override code of) the generator's value, an owned offset
// curve added to the generator's curve, and for a force edit the node's force state
// (1 on, 2 off, anything else follows the generator).
struct SEdit
{
    ZizVariant m_Value;
    ZizBezierSpline* m_pSpline = nullptr;
    int16_t m_nForceState = 0;

    SEdit() = default;
    SEdit(const SEdit& other) { *this = other; }
    SEdit& operator=(const SEdit& other)
    {
        if (this == &other)
            return *this;
        m_Value = other.m_Value;
        m_nForceState = other.m_nForceState;
        if (!other.m_pSpline)
        {
            delete m_pSpline;
            m_pSpline = nullptr;
        }
        else
        {
            if (!m_pSpline)
                m_pSpline = new ZizBezierSpline;
            *m_pSpline = *other.m_pSpline;
        }
        return *this;
    }
    // Moving hands the curve over, so growing or erasing from an edit list copies no curves.
    SEdit(SEdit&& other) noexcept
        : m_Value(other.m_Value), m_pSpline(std::exchange(other.m_pSpline, nullptr)), m_nForceState(other.m_nForceState)
    {
    }
    SEdit& operator=(SEdit&& other) noexcept
    {
        if (this == &other)
            return *this;
        delete m_pSpline;
        m_Value = other.m_Value;
        m_pSpline = std::exchange(other.m_pSpline, nullptr);
        m_nForceState = other.m_nForceState;
        return *this;
    }
    ~SEdit() { delete m_pSpline; }
};
