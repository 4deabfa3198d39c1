#include "tests/generators/leafmesh/LeafTestParent.h"

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CLeafTestParent)
