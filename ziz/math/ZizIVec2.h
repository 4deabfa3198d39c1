#pragma once

// Two signed integers: a pixel position, a texture tile, or an edge key (lower index in x).
class ZizIVec2
{
public:
    int x = 0;
    int y = 0;

    constexpr ZizIVec2() = default;
    constexpr ZizIVec2(int nX, int nY) : x(nX), y(nY) {}

    constexpr ZizIVec2 operator+(const ZizIVec2& b) const { return {x + b.x, y + b.y}; }
    constexpr ZizIVec2 operator-(const ZizIVec2& b) const { return {x - b.x, y - b.y}; }
    constexpr ZizIVec2 operator-() const { return {-x, -y}; }
    constexpr ZizIVec2 operator*(int n) const { return {x * n, y * n}; }
    constexpr bool operator==(const ZizIVec2& b) const = default;

    static const ZizIVec2 kZero;
    static const ZizIVec2 kOne;
    static const ZizIVec2 kUnitX;
    static const ZizIVec2 kUnitY;
};

inline constexpr ZizIVec2 ZizIVec2::kZero{0, 0};
inline constexpr ZizIVec2 ZizIVec2::kOne{1, 1};
inline constexpr ZizIVec2 ZizIVec2::kUnitX{1, 0};
inline constexpr ZizIVec2 ZizIVec2::kUnitY{0, 1};
