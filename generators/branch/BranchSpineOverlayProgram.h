#pragma once

// The program the spine of a "Spine only" branch is drawn with: it takes the tree shader's
// vertex attributes (position in attribute 0) and colours every vertex with the current colour.
// It stands in for the model's tree shader, which the spine overlay is meant to share, until the
// model carries one. Needs a current OpenGL context; false when the program cannot be built.
bool BindBranchSpineOverlayProgram();
