#pragma once

// A length unit given by its size in centimetres.
class FbxSystemUnit
{
public:
    explicit FbxSystemUnit(double dScaleFactor = 1.0, double dMultiplier = 1.0)
        : m_dScaleFactor(dScaleFactor), m_dMultiplier(dMultiplier)
    {
    }
    double GetScaleFactor() const { return m_dScaleFactor; }
    double GetMultiplier() const { return m_dMultiplier; }
    // Factor that turns lengths in this unit into lengths in the other.
    double GetConversionFactorTo(const FbxSystemUnit& o) const { return m_dScaleFactor / o.m_dScaleFactor; }
    bool operator==(const FbxSystemUnit& o) const
    {
        return m_dScaleFactor == o.m_dScaleFactor && m_dMultiplier == o.m_dMultiplier;
    }
    bool operator!=(const FbxSystemUnit& o) const { return !(*this == o); }

    static const FbxSystemUnit mm, cm, dm, m, km, Inch, Foot, Yard, Mile;

private:
    double m_dScaleFactor;
    double m_dMultiplier;
};
