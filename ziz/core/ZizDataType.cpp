#include "ziz/core/ZizDataType.h"

const char* ZizDataTypeText(int type)
{
    switch (type)
    {
    case ZIZ_UNINITIALIZED:
        return "Uninitialized";
    case ZIZ_BOOL:
        return "Boolean";
    case ZIZ_INT:
        return "Integer";
    case ZIZ_REAL:
        return "Real";
    case ZIZ_STRING:
        return "String";
    case ZIZ_FILENAME:
        return "Filename";
    case ZIZ_FOLDER:
        return "Folder";
    case ZIZ_COLOR:
        return "Color";
    case ZIZ_INTERP_COLOR:
        return "Interpolated Color";
    case ZIZ_INPUT_OBJECT:
        return "Input Object";
    case ZIZ_DISPLAY_OBJECT:
        return "Display Object";
    case ZIZ_DISPLAY_SYSTEM:
        return "Display System";
    case ZIZ_MANIPULATOR_OBJECT:
        return "Manipulator Object";
    case ZIZ_CONTAINER_OBJECT:
        return "Container Object";
    default:
        return "Unknown";
    }
}
