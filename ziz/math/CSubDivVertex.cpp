#include "ziz/math/CSubDivVertex.h"

void CSubDivVertex::SetDefaultValues()
{
    *this = CSubDivVertex();
    (*this)[8] = 1.0f;
    (*this)[13] = 1.0f;
    (*this)[20] = 1.0f;
}

bool CSubDivVertex::operator<(const CSubDivVertex& other) const
{
    for (int slot = 0; slot < c_nNumSlots; ++slot)
    {
        if ((*this)[slot] < other[slot])
            return true;
        if ((*this)[slot] > other[slot])
            return false;
    }
    return false;
}
