#pragma once

#include "export/textures/CCachePool.h"
#include "export/textures/SArea.h"

#include <vector>

// One node of the guillotine tree that lays rectangles out on a square canvas. The canvas size,
// the equalisation size and the node pool are shared: one packing runs at a time.
class CAreaFast
{
public:
    // Places the area in this node's subtree; on success the area's result fields are written.
    bool Insert(SArea* pArea);

    // Empties the pool to the root alone and makes the root cover a canvas of the given size.
    static CAreaFast* Restart(const ZizVec2& vecCanvas);
    // Frees every pool block; ends a packing run.
    static void EndRun();
    // One attempt: every area in order into a fresh tree; false at the first that does not fit,
    // or when the canvas is full before the last.
    static bool Attempt(const std::vector<SArea*>& vAreas, float fSide);
    // Grows the side from 1.25 x fLargest by a quarter per failed attempt, then bisects nRounds
    // times between the last failing and the first fitting side. Leaves the layout of the
    // returned side in the areas.
    static float SearchSide(const std::vector<SArea*>& vAreas, float fLargest, int nRounds);

    ZizVec2 m_vecSize;
    ZizVec2 m_vecPosition;
    CAreaFast* m_pFirst = nullptr;
    CAreaFast* m_pSecond = nullptr;
    bool m_bFilled = false;

    static ZizVec2 m_vecAtlasSize;
    static float m_fLargest;
    static CCachePool<CAreaFast, 100> m_aCache;

private:
    static CAreaFast* NewNode(const ZizVec2& vecPosition, const ZizVec2& vecSize);
    void Reset(const ZizVec2& vecPosition, const ZizVec2& vecSize);
    bool Fill(SArea* pArea);
    bool Split(SArea* pArea, float w, float h, bool bVertical);
    bool InsertIntoChildren(SArea* pArea);
};

// Chunk-group order: fixed areas first (wider first), then taller first, then larger first.
struct CSortChunkGroups
{
    bool operator()(const SArea* a, const SArea* b) const;
};

// Lays the areas out on the smallest square canvas a size search finds, then lets smaller areas
// grow into the room left. With bForGames sizes first snap to twentieths of the largest side.
// Returns the canvas side; results are fractions of it.
float PackAreaLayout(std::vector<SArea*> vAreas, bool bForGames);
