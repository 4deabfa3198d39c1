#pragma once

class CGenerator;

// Computes all nodes of a generator through the sliced compute, slice after slice; returns
// whether any node changed.
bool ComputeAllSlices(CGenerator* generator);
