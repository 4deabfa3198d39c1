#pragma once

class CNode;

// Creates and deletes the model's objects.
class CObjectManager
{
public:
    // Deletes the node and its whole subtree: every node leaves its generator's node lists, is
    // told OnDelete and is destroyed. The caller takes the node out of its parent's child list.
    static void DeleteNode(CNode* pNode, bool bRecursive, bool bNotify);
};
