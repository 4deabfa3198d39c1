#pragma once

#include "export/databuffer/VerdeluneDataBuffer.h"

#include <vector>

// The runtime wind table of the newer game and runtime-SDK dialects: common settings, shared
// motion, two branch levels and ripple, each a nested table, then heights, limits and switches.
// The dialects differ only in their common settings table.
namespace VerdeluneDataBuffer::Shared
{

// The nine common settings, as the runtime-SDK dialect stores them.
class CWindConfigCommonWriter : public CTableWriter
{
public:
    void Write() override;

    float m_fStrengthResponse = 0.0f;
    float m_fDirectionResponse = 0.0f;
    float m_fGustFrequency = 0.0f;
    float m_fGustStrengthMin = 0.0f;
    float m_fGustStrengthMax = 0.0f;
    float m_fGustDurationMin = 0.0f;
    float m_fGustDurationMax = 0.0f;
    float m_fGustRiseScalar = 0.0f;
    float m_fGustFallScalar = 0.0f;
};

// The common settings of the newer game dialect: also the strength the wind had reached.
class CWindConfigCommonWriterWithStrength : public CWindConfigCommonWriter
{
public:
    void Write() override;

    float m_fCurrentStrength = 0.0f;
};

// One motion group: curves of 20 samples and an independence.
class CWindBranchWriter : public CTableWriter
{
public:
    void Write() override;

    std::vector<float> m_vBend;
    std::vector<float> m_vOscillation;
    std::vector<float> m_vSpeed;
    std::vector<float> m_vTurbulence;
    std::vector<float> m_vFlexibility;
    float m_fIndependence = 0.0f;
};

class CWindRippleWriter : public CTableWriter
{
public:
    void Write() override;

    std::vector<float> m_vPlanar;
    std::vector<float> m_vDirectional;
    std::vector<float> m_vSpeed;
    std::vector<float> m_vFlexibility;
    float m_fShimmer = 0.0f;
    float m_fIndependence = 0.0f;
};

template <class TCommon> class TWindConfigSDKWriter : public CTableWriter
{
public:
    using CBranchWriter = CWindBranchWriter;
    using CRippleWriter = CWindRippleWriter;

    void Write() override
    {
        AddTable(m_cCommon);
        AddTable(m_cShared);
        AddTable(m_cBranch1);
        AddTable(m_cBranch2);
        AddTable(m_cRipple);
        for (int i = 0; i < 5; ++i)
            Pad();
        AddValue(m_fSharedStartHeight);
        AddValue(m_fBranch1StretchLimit);
        AddValue(m_fBranch2StretchLimit);
        Pad();
        Pad();
        AddValue(m_bSharedEnabled);
        AddValue(m_bBranch1Enabled);
        AddValue(m_bBranch2Enabled);
        AddValue(m_bRippleEnabled);
        AddValue(m_bShimmerEnabled);
    }

    TCommon m_cCommon;
    CBranchWriter m_cShared;
    CBranchWriter m_cBranch1;
    CBranchWriter m_cBranch2;
    CRippleWriter m_cRipple;
    float m_fSharedStartHeight = 0.0f;
    float m_fBranch1StretchLimit = 0.0f;
    float m_fBranch2StretchLimit = 0.0f;
    bool m_bSharedEnabled = false;
    bool m_bBranch1Enabled = false;
    bool m_bBranch2Enabled = false;
    bool m_bRippleEnabled = false;
    bool m_bShimmerEnabled = false;
};

} // namespace VerdeluneDataBuffer::Shared
