#pragma once

// The built-in displacement noise: a tileable 64 x 64 grey-noise grid with values k / 255 - 0.5 for
// 8-bit levels k, so within [-0.5, 0.5].
namespace DefaultRoughness
{
const float* Table();
// 0.5 + 0.5 times the table sampled at (u, 4v): a value in [0.25, 0.75].
float GetNoise(float fU, float fV);
} // namespace DefaultRoughness
