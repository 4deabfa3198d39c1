#pragma once

// Progress of the map passes of one unwrap: passes planned and done, and whether the renderer
// prints its steps to the console.
extern int g_iTotalMapsToRender;
extern int g_iTotalMapsRendered;
extern bool g_bPrintUnwrapProgress;
