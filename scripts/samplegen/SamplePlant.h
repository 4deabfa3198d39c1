#pragma once

class CTreeWindow;

// Gives a tree window's model the default sample plant: a trunk on the root, branches on the
// trunk and leaf meshes on the branches, each generator with fixed seeds so every build of the
// sample is the same plant.
void BuildSamplePlant(CTreeWindow& cWindow);
