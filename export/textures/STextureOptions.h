#pragma once

// The export options and snapshot state that loading and adjusting material maps read.
struct STextureOptions
{
    // Longest side allowed for loaded maps; -1 for no limit.
    int m_nTextureMaxResolution = -1;
    bool m_bTextureUnwrapUVs = false;
    int m_nAtlasInclude = 0;
    bool m_bTextureFlipOpacity = false;
    bool m_bTextureFlipNormalG = false;
    // Set when the export runs with the game file types.
    bool m_bForGames = false;
};
