#pragma once

// The type code of a property and of the values that groups, histories and the host speak about.
// The numbers are stored in files and passed between layers, so they never change.
enum ZizDataType
{
    ZIZ_UNINITIALIZED = 0,
    ZIZ_BOOL = 2,
    ZIZ_INT = 3,
    ZIZ_REAL = 4,
    ZIZ_STRING = 6,
    ZIZ_FILENAME = 7,
    ZIZ_FOLDER = 8,
    ZIZ_COLOR = 9,
    ZIZ_INTERP_COLOR = 10,
    ZIZ_INPUT_OBJECT = 16,
    ZIZ_DISPLAY_OBJECT = 17,
    ZIZ_DISPLAY_SYSTEM = 18,
    ZIZ_MANIPULATOR_OBJECT = 19,
    ZIZ_CONTAINER_OBJECT = 20,
    // Custom types: the host makes a curve or a UV patch property for a multi-property group.
    ZIZ_CUSTOM_CURVE = 22,
    ZIZ_CUSTOM_UV_PATCH = 23
};

// The type's name as printed in warnings; "Unknown" for a number without a name.
const char* ZizDataTypeText(int type);
