#pragma once

// A merged corner of the cage: a position only. Refined positions are read back in this form too.
struct COSDVertex
{
    // Coordinates closer than this count as equal when corners are merged.
    static constexpr float c_fTolerance = 1e-5f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static void SetDefaultValues(COSDVertex* pVertex) { *pVertex = COSDVertex(); }

    // Orders by x, then y, then z, each compared with the tolerance, so that an ordered map keyed by
    // cage vertices merges corners that differ by at most the tolerance on every axis.
    bool operator<(const COSDVertex& other) const
    {
        if (other.x - c_fTolerance > x)
            return true;
        if (x > other.x + c_fTolerance)
            return false;
        if (other.y - c_fTolerance > y)
            return true;
        if (y > other.y + c_fTolerance)
            return false;
        return other.z - c_fTolerance > z;
    }
};
