#pragma once

#include <QImage>

#include <vector>

// The nearest painted texel of every texel of a baked map. Entry (x, y) is the three ints at
// 3 * (y * width + x): the seed's x and y and the squared distance to it (2147483647 while no
// seed is known). A texel is painted when the green byte of its opacity pixel is above 64.
void MakeAtlasStreakMap(QImage& cOpacity, std::vector<int>& vStreak);

// Gives every pixel of the image (of the streak map's size) the colour of its seed.
void ApplyAtlasStreakMap(QImage& cImage, std::vector<int>& vStreak);
