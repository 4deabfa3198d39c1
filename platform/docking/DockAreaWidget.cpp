#include "platform/docking/DockAreaWidget.h"

// The area is all in its header; this file gives it a place in the library.
