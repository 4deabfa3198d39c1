#include "export/textures/ColorTransfer.h"

#include <algorithm>

ZizVec3 RGBtoHSV(ZizVec3 rgb)
{
    const float v = std::max({rgb.x, rgb.y, rgb.z});
    const float fDelta = v - std::min({rgb.x, rgb.y, rgb.z});
    if (fDelta == 0.0f)
        return ZizVec3(0.0f, 0.0f, v);
    const float s = fDelta / v;
    const float dr = ((v - rgb.x) / 6.0f + fDelta / 2.0f) / fDelta;
    const float dg = ((v - rgb.y) / 6.0f + fDelta / 2.0f) / fDelta;
    const float db = ((v - rgb.z) / 6.0f + fDelta / 2.0f) / fDelta;
    float h = 0.0f;
    if (rgb.x == v)
        h = db - dg;
    else if (rgb.y == v)
        h = 1.0f / 3.0f + dr - db;
    else if (rgb.z == v)
        h = 2.0f / 3.0f + dg - dr;
    if (h < 0.0f)
        h += 1.0f;
    if (h > 1.0f)
        h -= 1.0f;
    return ZizVec3(h, s, v);
}

ZizVec3 HSVtoRGB(ZizVec3 hsv)
{
    if (hsv.y == 0.0f)
        return ZizVec3(hsv.z, hsv.z, hsv.z);
    const float c = hsv.z * hsv.y;
    const float h6 = 6.0f * (hsv.x - std::floor(hsv.x));
    const float x = c * (1.0f - std::fabs(std::fmod(h6, 2.0f) - 1.0f));
    const float m = hsv.z - c;
    ZizVec3 rgb;
    switch (static_cast<int>(h6))
    {
    case 0:
        rgb = ZizVec3(c, x, 0.0f);
        break;
    case 1:
        rgb = ZizVec3(x, c, 0.0f);
        break;
    case 2:
        rgb = ZizVec3(0.0f, c, x);
        break;
    case 3:
        rgb = ZizVec3(0.0f, x, c);
        break;
    case 4:
        rgb = ZizVec3(x, 0.0f, c);
        break;
    default:
        rgb = ZizVec3(c, 0.0f, x);
        break;
    }
    return ZizVec3(rgb.x + m, rgb.y + m, rgb.z + m);
}
