#pragma once

#include <map>
#include <memory>
#include <vector>

class CGenerator;

// The unwrap options the export reads: atlas or UDIM tiles, the resolution, the favour slider,
// the control mode and one row (stacked or unwrapped, scale) per geometry type, material or
// generator. This holds the choices without the dialog's widgets; the widgets write them.
class CUnwrappedMeshDialog
{
public:
    enum EControlMode
    {
        CONTROL_MATERIAL = 0,
        CONTROL_GEOMETRY_TYPE = 1,
        CONTROL_GENERATOR = 2
    };

    // The program's single unwrap options record, made on first use; bRecreate starts it afresh.
    static CUnwrappedMeshDialog* Get(bool bRecreate);

    bool IsAtlas() const { return m_bAtlas; }
    int GetSize() const { return m_nSize; }
    int GetFavor() const { return m_nFavor; }
    EControlMode GetControlMode() const { return m_eControlMode; }
    // The row stored for the generator; a generator without a row is entered with 0.
    int GetGeneratorIndex(CGenerator* pGenerator);
    // The row's scale slider value / 1000; 1 for a row that does not exist.
    float GetScaleByIndex(int nRow) const;
    // Whether the row's choice is "Unwrapped"; false for a row that does not exist.
    bool GetUnwrapByIndex(int nRow) const;
    // Presets a game export: the resolution, atlas mode, and a scale of 100 (flag) or 50 per row.
    void UpdateForGameExport(int nResolution, bool bFlag);

    void SetAtlas(bool bAtlas) { m_bAtlas = bAtlas; }
    void SetSize(int nSize) { m_nSize = nSize; }
    void SetFavor(int nFavor) { m_nFavor = nFavor; }
    void SetControlMode(EControlMode eMode) { m_eControlMode = eMode; }
    // Sets a row's choice and scale slider value (0 to 1000 is 0 to 1).
    void SetRow(int nRow, bool bUnwrap, int nScale);

private:
    struct SRow
    {
        bool m_bUnwrap = false;
        int m_nScale = 1000;
    };
    bool m_bAtlas = true;
    int m_nSize = 2048;
    int m_nFavor = 50;
    EControlMode m_eControlMode = CONTROL_MATERIAL;
    std::vector<SRow> m_vRows;
    std::map<CGenerator*, int> m_mapGeneratorRows;
};
