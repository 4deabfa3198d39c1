#include "ui/dialogs/CUnwrappedMeshDialog.h"

namespace
{
std::unique_ptr<CUnwrappedMeshDialog>& Instance()
{
    static std::unique_ptr<CUnwrappedMeshDialog> s_pDialog;
    return s_pDialog;
}
} // namespace

CUnwrappedMeshDialog* CUnwrappedMeshDialog::Get(bool bRecreate)
{
    std::unique_ptr<CUnwrappedMeshDialog>& pDialog = Instance();
    if (!pDialog || bRecreate)
        pDialog = std::make_unique<CUnwrappedMeshDialog>();
    return pDialog.get();
}

int CUnwrappedMeshDialog::GetGeneratorIndex(CGenerator* pGenerator)
{
    return m_mapGeneratorRows.try_emplace(pGenerator, 0).first->second;
}

float CUnwrappedMeshDialog::GetScaleByIndex(int nRow) const
{
    if (nRow < 0 || nRow >= static_cast<int>(m_vRows.size()))
        return 1.0f;
    return static_cast<float>(m_vRows[static_cast<size_t>(nRow)].m_nScale) / 1000.0f;
}

bool CUnwrappedMeshDialog::GetUnwrapByIndex(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_vRows.size()) && m_vRows[static_cast<size_t>(nRow)].m_bUnwrap;
}

void CUnwrappedMeshDialog::UpdateForGameExport(int nResolution, bool bFlag)
{
    m_nSize = nResolution;
    m_bAtlas = true;
    for (SRow& sRow : m_vRows)
        sRow.m_nScale = bFlag ? 100 : 50;
}

void CUnwrappedMeshDialog::SetRow(int nRow, bool bUnwrap, int nScale)
{
    if (nRow < 0)
        return;
    if (nRow >= static_cast<int>(m_vRows.size()))
        m_vRows.resize(static_cast<size_t>(nRow) + 1);
    m_vRows[static_cast<size_t>(nRow)] = {bUnwrap, nScale};
}
