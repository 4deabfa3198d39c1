#pragma once

#include "scene/EWindMode.h"

// Per-vertex branch wind data: twelve floats whose meaning and packing depend on the family of
// the wind mode (legacy, runtime SDK, VFX). Skins, spines and exporters copy it word by word.
struct SBranchWindData
{
    float m_afData[12];

    // Defaults follow the host's current wind mode, not a mode passed in.
    SBranchWindData();

    void Zero();
    // Overwrites this record with a blend of a (t = 0) and b (t = 1) by the rules of eMode.
    void Lerp(const SBranchWindData& a, const SBranchWindData& b, float t, Verdelune::EWindMode eMode);
    // Blends two arbitrary-packed vectors through their unpacked forms.
    static float LerpPackedVectors(float fP, float fQ, float t);

    float& operator[](int i) { return m_afData[i]; }
    const float& operator[](int i) const { return m_afData[i]; }

private:
    void SetDefaults(Verdelune::EWindMode eHostMode);
};

static_assert(sizeof(SBranchWindData) == 12 * 4, "branch wind data is twelve packed floats");

// The wind mode new records default to: the mode pinned by the running compute, else the host's
// (OFF when there is no host).
Verdelune::EWindMode CurrentHostWindMode();

// Pins the mode new records default to for one compute, read once on the calling thread, so the
// compute's worker threads never ask the host. Scopes nest.
class CComputeWindMode
{
public:
    explicit CComputeWindMode(Verdelune::EWindMode eMode);
    ~CComputeWindMode();
    CComputeWindMode(const CComputeWindMode&) = delete;
    CComputeWindMode& operator=(const CComputeWindMode&) = delete;

private:
    int m_nPrevious;
};
