#pragma once

// What a paint stroke paints.
enum EPaintTarget : int
{
    PAINT_TARGET_DISPLACEMENT = 0,
    PAINT_TARGET_FEATURE_VERTICES = 1,
    PAINT_TARGET_VERTEX_COLORS = 2
};

// How a dab changes the painted values; for add the sign of the strength decides.
enum EPaintOps : int
{
    PAINT_OP_ADD = 0,
    PAINT_OP_SMOOTH = 1,
    PAINT_OP_SET = 2,
    PAINT_OP_ERASE = 3
};

// Channel mask bits restricting add and subtract on vertex colours.
enum EPaintChannel : int
{
    PAINT_CHANNEL_RED = 1,
    PAINT_CHANNEL_GREEN = 2,
    PAINT_CHANNEL_BLUE = 4
};
