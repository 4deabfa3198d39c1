#pragma once

#include <cstdint>

class CAssets;
class QMimeData;

// An asset dragged from an asset pane: its kind (1 material, 2 mesh, 3 displacement, 4 mask),
// its position in the pane's list and its id in the model's library. The drag carries these
// three 32-bit fields as a 12-byte payload.
struct SAssetDragDrop
{
    uint32_t m_eKind = 0;
    int32_t m_nListIndex = -1;
    uint32_t m_uiAssetId = 0;

    static constexpr const char* c_szMimeType = "application/x-verdelune-asset";

    // The drag data an asset pane starts a drag with; the caller owns it (Qt's drag takes it).
    static QMimeData* MakeMimeData(const SAssetDragDrop& sDrop);
    // Reads a drop's payload. Only a drag this process started is taken: a payload from outside
    // could name any kind, index or id. The kind must be known and the library's list of that kind
    // must hold the asset at the index; false leaves sOut alone.
    static bool FromMimeData(const QMimeData* pData, const CAssets& cAssets, SAssetDragDrop& sOut);
    // Whether the library's list of the record's kind holds the asset at the record's index.
    bool NamesAssetIn(const CAssets& cAssets) const;
};
