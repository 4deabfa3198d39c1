#include "assets/mesh/MeshOrientation.h"

namespace
{

struct SOrientRow
{
    int m_anAxis[3];   // which file axis feeds x, y and z
    float m_afSign[3]; // and with which sign
    bool m_bMirrors;
};

// The labels of the mesh pane: XYZ, XZY, YXZ, YZX, ZXY, ZYX, Z-Up RH, Y-Up RH, Z-Up LH, Y-Up LH.
constexpr SOrientRow c_aOrientations[10] = {{{0, 1, 2}, {1, 1, 1}, false},   {{0, 2, 1}, {1, 1, 1}, true},
                                            {{1, 0, 2}, {1, 1, 1}, true},    {{1, 2, 0}, {1, -1, -1}, false},
                                            {{2, 0, 1}, {-1, 1, -1}, false}, {{2, 1, 0}, {1, 1, 1}, true},
                                            {{0, 1, 2}, {1, 1, 1}, false},   {{0, 2, 1}, {1, -1, 1}, false},
                                            {{0, 1, 2}, {1, 1, -1}, true},   {{0, 2, 1}, {1, 1, 1}, true}};

// Negated components of the flip codes "X Y Z", "-X Y Z", "X -Y Z", "X Y -Z", "-X -Y Z",
// "-X Y -Z", "X -Y -Z", "-X -Y -Z".
constexpr bool c_aFlips[8][3] = {{false, false, false}, {true, false, false}, {false, true, false},
                                 {false, false, true},  {true, true, false},  {true, false, true},
                                 {false, true, true},   {true, true, true}};

} // namespace

SMeshOrientation SMeshOrientation::Make(int nOrient, int nFlip)
{
    const SOrientRow& cRow = c_aOrientations[(nOrient >= 0 && nOrient < 10) ? nOrient : 0];
    const bool* pFlip = c_aFlips[(nFlip >= 0 && nFlip < 8) ? nFlip : 0];
    SMeshOrientation cResult;
    float afMatrix[9] = {};
    int nNegated = 0;
    for (int nRow = 0; nRow < 3; ++nRow)
    {
        const float fFlip = pFlip[nRow] ? -1.0f : 1.0f;
        nNegated += pFlip[nRow] ? 1 : 0;
        afMatrix[3 * cRow.m_anAxis[nRow] + nRow] = cRow.m_afSign[nRow] * fFlip;
    }
    cResult.m_matTransform = ZizMatrix3(afMatrix);
    cResult.m_bMirrors = cRow.m_bMirrors != (nNegated % 2 == 1);
    return cResult;
}
