#include "tests/generators/zone/ZoneTestPlant.h"

#include <vector>

namespace
{

using Z = CZoneNode;

CSkinVertex Spot(const ZizVec3& vecPosition, const ZizVec3& vecNormal, float u, float v)
{
    CSkinVertex s;
    s.m_vecPosition = vecPosition;
    s.m_vecNormal = vecNormal;
    s.m_vecTexCoord = ZizVec2(u, v);
    return s;
}

// A zone whose plane is z = 0 with up +z and whose mesh heights run from 0 to 10.
void FlatZone(CZoneNode& cZone)
{
    cZone.m_cPlane = ZizPlane(ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 0.0f, 0.0f));
    cZone.m_fMinHeight = 0.0f;
    cZone.m_fMaxHeight = 10.0f;
}

const ZizVec3 c_vecUp(0.0f, 0.0f, 1.0f);

} // namespace

TEST(CZoneNodeMasksTest, SpotsAgainstHeightSlopeWindowAndImageMasks)
{
    TestSysApp::Get();
    float afBright[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float afDark[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    struct SCase
    {
        const char* m_szWhat;
        CAssets::SMask m_sMask;
        CSkinVertex m_sSpot;
        bool m_bPasses;
    };
    auto Mask = [](int nType, auto fnSet)
    {
        CAssets::SMask s;
        s.m_nType = nType;
        fnSet(s);
        return s;
    };
    const ZizVec3 n(0.0f, 0.0f, 1.0f);
    std::vector<SCase> vCases = {
        {"relative band 0..1 takes the lowest spot", Mask(0, [](auto&) {}), Spot({0, 0, 0}, n, 0, 0), true},
        {"relative band 0..1 takes the highest spot", Mask(0, [](auto&) {}), Spot({0, 0, 10}, n, 0, 0), true},
        {"relative band 0.5..1 rejects a low spot", Mask(0, [](auto& s) { s.m_fMinElevation = 0.5f; }),
         Spot({0, 0, 4}, n, 0, 0), false},
        {"absolute band from the zone plane",
         Mask(0,
              [](auto& s)
              {
                  s.m_bUseRelative = false;
                  s.m_fAbsMinElevation = 3.0f;
                  s.m_fAbsMaxElevation = 1.0f;
              }),
         Spot({5, 5, 2}, n, 0, 0), true},
        {"above the absolute band",
         Mask(0,
              [](auto& s)
              {
                  s.m_bUseRelative = false;
                  s.m_fAbsMinElevation = 1.0f;
                  s.m_fAbsMaxElevation = 3.0f;
              }),
         Spot({0, 0, 4}, n, 0, 0), false},
        {"slope 1 passes a slope band reaching 1", Mask(0, [](auto&) {}), Spot({0, 0, 1}, -n, 0, 0), true},
        {"slope 1 fails a slope band below 1", Mask(0, [](auto& s) { s.m_fMaxSlope = 0.9f; }),
         Spot({0, 0, 1}, -n, 0, 0), false},
        {"flat ground fails a steep band", Mask(0, [](auto& s) { s.m_fMinSlope = 0.2f; }), Spot({0, 0, 1}, n, 0, 0),
         false},
        {"UV window border with no fuzziness",
         Mask(1,
              [](auto& s)
              {
                  s.m_fMinU = 0.25f;
                  s.m_fMaxU = 0.5f;
              }),
         Spot({0, 0, 0}, n, 0.25f, 0.5f), true},
        {"outside the UV window", Mask(1, [](auto& s) { s.m_fMaxV = 0.5f; }), Spot({0, 0, 0}, n, 0.2f, 0.6f), false},
        {"bright image",
         Mask(2,
              [&](auto& s)
              {
                  s.m_pData = afBright;
                  s.m_uiWidth = s.m_uiHeight = 2;
              }),
         Spot({0, 0, 0}, n, 0.3f, 0.3f), true},
        {"dark image",
         Mask(2,
              [&](auto& s)
              {
                  s.m_pData = afDark;
                  s.m_uiWidth = s.m_uiHeight = 2;
              }),
         Spot({0, 0, 0}, n, 0.3f, 0.3f), false},
        {"exclusive dark image: children land where it is dark",
         Mask(2,
              [&](auto& s)
              {
                  s.m_pData = afDark;
                  s.m_uiWidth = s.m_uiHeight = 2;
                  s.m_bExclusive = true;
              }),
         Spot({0, 0, 0}, n, 0.3f, 0.3f), true},
        {"exclusive bright image",
         Mask(2,
              [&](auto& s)
              {
                  s.m_pData = afBright;
                  s.m_uiWidth = s.m_uiHeight = 2;
                  s.m_bExclusive = true;
              }),
         Spot({0, 0, 0}, n, 0.3f, 0.3f), false},
        {"image mask without an image", Mask(2, [](auto&) {}), Spot({0, 0, 0}, n, 0.3f, 0.3f), false},
        {"unknown type", Mask(7, [](auto&) {}), Spot({0, 0, 0}, n, 0, 0), false},
        {"unknown type, exclusive", Mask(7, [](auto& s) { s.m_bExclusive = true; }), Spot({0, 0, 0}, n, 0, 0), true},
    };
    CZoneNode cZone;
    FlatZone(cZone);
    for (SCase& c : vCases)
    {
        CRandom cRandom(123);
        EXPECT_EQ(cZone.SpotPassesMask(&c.m_sSpot, c_vecUp, &c.m_sMask, nullptr, &cRandom, false), c.m_bPasses)
            << c.m_szWhat;
        c.m_sMask.m_pData = nullptr;
    }
}

TEST(CZoneNodeMasksTest, CornersAreClassifiedAndTrianglesStraddlingABandPass)
{
    TestSysApp::Get();
    CZoneNode cZone;
    FlatZone(cZone);
    CAssets::SMask sWindow;
    sWindow.m_nType = 1;
    sWindow.m_fMaxU = sWindow.m_fMaxV = 0.5f;
    // The lower bounds are tested first.
    CSkinVertex sSpot = Spot({0, 0, 0}, c_vecUp, 0.8f, -0.1f);
    Z::EResult eClass = Z::RESULT_INSIDE;
    EXPECT_FALSE(cZone.SpotPassesMask(&sSpot, c_vecUp, &sWindow, &eClass, nullptr, false));
    EXPECT_EQ(eClass, Z::RESULT_BELOW);
    sSpot.m_vecTexCoord = ZizVec2(0.8f, 0.2f);
    EXPECT_FALSE(cZone.SpotPassesMask(&sSpot, c_vecUp, &sWindow, &eClass, nullptr, false));
    EXPECT_EQ(eClass, Z::RESULT_ABOVE);
    // Exclusive inverts the answer but never the stored class.
    sWindow.m_bExclusive = true;
    EXPECT_TRUE(cZone.SpotPassesMask(&sSpot, c_vecUp, &sWindow, &eClass, nullptr, false));
    EXPECT_EQ(eClass, Z::RESULT_ABOVE);

    // Triangles of a skin against the height band 4..6 of a 0..10 mesh.
    cZone.m_vMeshSkins.resize(1);
    CSkin& cSkin = cZone.m_vMeshSkins[0];
    const std::vector<float> vHeights = {1, 2, 3, 1, 9, 2, 7, 8, 9, 5, 1, 9};
    cSkin.SetNumVertices(static_cast<uint32_t>(vHeights.size()));
    std::vector<uint32_t> vIndices;
    for (uint32_t i = 0; i < vHeights.size(); ++i)
    {
        cSkin.m_pVertices[i] = Spot({0, 0, vHeights[i]}, c_vecUp, 0, 0);
        vIndices.push_back(i);
    }
    cSkin.CopyIndices(vIndices);
    CAssets::SMask sBand;
    sBand.m_fMinElevation = 0.4f;
    sBand.m_fMaxElevation = 0.6f;
    struct SCase
    {
        uint32_t m_uiFirst;
        bool m_bPasses;
    } asCases[] = {{0, false}, {3, true}, {6, false}, {9, true}};
    for (const SCase& c : asCases)
        EXPECT_EQ(cZone.TrianglePassesMask({c.m_uiFirst, 0.0f, 0.0f}, c_vecUp, &sBand), c.m_bPasses) << c.m_uiFirst;
    // An exclusive mask lets every triangle through; an image mask too.
    sBand.m_bExclusive = true;
    EXPECT_TRUE(cZone.TrianglePassesMask({0, 0.0f, 0.0f}, c_vecUp, &sBand));
    CAssets::SMask sImage;
    sImage.m_nType = 2;
    EXPECT_TRUE(cZone.TrianglePassesMask({0, 0.0f, 0.0f}, c_vecUp, &sImage));
}
