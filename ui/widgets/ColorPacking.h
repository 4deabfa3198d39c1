#pragma once

#include <QColor>

// The packing colour properties use: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
inline unsigned int PackColorABGR(const QColor& colour)
{
    const QRgb rgba = colour.rgba();
    return static_cast<unsigned int>(qRed(rgba)) | static_cast<unsigned int>(qGreen(rgba)) << 8 |
           static_cast<unsigned int>(qBlue(rgba)) << 16 | static_cast<unsigned int>(qAlpha(rgba)) << 24;
}

inline QColor UnpackColorABGR(unsigned int value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 24) & 0xFF));
}
