#include "data/NodeRandom.h"

CRandom g_cRandom(0);
