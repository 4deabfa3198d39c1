#include "assets/SAssetDragDrop.h"

#include "assets/CAssets.h"

#include <QByteArray>
#include <QMimeData>

#include <cstring>

namespace
{

// The drag data of this process's own asset drags; a drop from another program arrives as
// Qt's own drop data and never as this class.
class CAssetMimeData : public QMimeData
{
};

constexpr int c_nPayloadSize = 12;

} // namespace

QMimeData* SAssetDragDrop::MakeMimeData(const SAssetDragDrop& sDrop)
{
    char acPayload[c_nPayloadSize];
    std::memcpy(acPayload, &sDrop.m_eKind, 4);
    std::memcpy(acPayload + 4, &sDrop.m_nListIndex, 4);
    std::memcpy(acPayload + 8, &sDrop.m_uiAssetId, 4);
    auto* pData = new CAssetMimeData;
    pData->setData(c_szMimeType, QByteArray(acPayload, c_nPayloadSize));
    return pData;
}

bool SAssetDragDrop::FromMimeData(const QMimeData* pData, const CAssets& cAssets, SAssetDragDrop& sOut)
{
    if (!dynamic_cast<const CAssetMimeData*>(pData))
        return false;
    const QByteArray aPayload = pData->data(c_szMimeType);
    if (aPayload.size() != c_nPayloadSize)
        return false;
    SAssetDragDrop sDrop;
    std::memcpy(&sDrop.m_eKind, aPayload.constData(), 4);
    std::memcpy(&sDrop.m_nListIndex, aPayload.constData() + 4, 4);
    std::memcpy(&sDrop.m_uiAssetId, aPayload.constData() + 8, 4);
    if (!sDrop.NamesAssetIn(cAssets))
        return false;
    sOut = sDrop;
    return true;
}

bool SAssetDragDrop::NamesAssetIn(const CAssets& cAssets) const
{
    std::vector<SAssetInfo> vAssets;
    switch (m_eKind)
    {
    case 1:
        cAssets.GetMaterialAssets(vAssets);
        break;
    case 2:
        cAssets.GetMeshAssets(vAssets);
        break;
    case 3:
        cAssets.GetRoughnessAssets(vAssets);
        break;
    case 4:
        cAssets.GetMaskAssets(vAssets);
        break;
    default:
        return false;
    }
    return m_nListIndex >= 0 && static_cast<size_t>(m_nListIndex) < vAssets.size() &&
           vAssets[static_cast<size_t>(m_nListIndex)].m_nId == static_cast<int>(m_uiAssetId);
}
