#pragma once

#include <QColor>
#include <QLinearGradient>

// Spreads the colours evenly over the gradient, the first at 0 and the last at 1. A single
// colour covers the whole gradient; an empty list leaves Qt's default stops.
template <typename TColors> void SetEvenStops(QLinearGradient& gradient, const TColors& colours)
{
    const int nCount = static_cast<int>(colours.size());
    if (nCount == 1)
    {
        gradient.setColorAt(0.0, colours[0]);
        gradient.setColorAt(1.0, colours[0]);
        return;
    }
    for (int i = 0; i < nCount; ++i)
        gradient.setColorAt(static_cast<float>(i) / static_cast<float>(nCount - 1), colours[i]);
}
