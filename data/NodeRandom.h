#pragma once

#include "ziz/curves/CRandom.h"

// The sequence every new node draws its buffer random value from; it starts at entry 0, so the
// first node after start-up reads entry 1. Advanced without a lock, as node construction is.
extern CRandom g_cRandom;
