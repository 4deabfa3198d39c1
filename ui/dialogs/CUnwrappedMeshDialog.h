#pragma once

#include "ui/dialogs/CClickAwayDialog.h"

#include <map>

class CGenerator;
class CTreeModel;
class CDoubleSpinBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QSlider;

// The widgets of the unwrap settings dialog.
struct Ui_UnwrappedMeshDialog
{
    QHBoxLayout* m_pMainLayout = nullptr;
    QGroupBox* m_pOptions = nullptr;
    QGroupBox* m_pControls = nullptr;
    QRadioButton* m_pTypeAtlas = nullptr;
    QRadioButton* m_pTypeUDIM = nullptr;
    QLabel* m_pSizeLabel = nullptr;
    CDoubleSpinBox* m_pSize = nullptr;
    QWidget* m_pAtlasFavor = nullptr;
    QSlider* m_pAtlasFavorSlider = nullptr;
    QRadioButton* m_pControlGeometryType = nullptr;
    QRadioButton* m_pControlMaterial = nullptr;
    QRadioButton* m_pControlGenerator = nullptr;

    void setupUi(QDialog* pDialog);
};

// The unwrap settings of an export: atlas or UDIM tiles, their size, what packed areas are sized
// by, and per row (geometry type, material or generator) stacked or unwrapped with a scale. The
// program keeps one at a time; the export reads its controls also when it is never shown.
class CUnwrappedMeshDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    // What the rows stand for, as GetControlBy answers.
    enum EControlMode
    {
        CONTROL_GEOMETRY_TYPE = 0,
        CONTROL_MATERIAL = 1,
        CONTROL_GENERATOR = 2
    };

    static CUnwrappedMeshDialog* Get(bool bRecreate);
    ~CUnwrappedMeshDialog() override;

    void SetTreeModel(CTreeModel* pModel);
    void UpdateForGameExport(int nSize, bool bFavorTexture);
    int GetControlBy();
    int GetGeneratorIndex(CGenerator* pGenerator);
    bool GetUnwrapByIndex(int nIndex);
    float GetScaleByIndex(int nIndex);
    void SetScaleByIndex(int nIndex, float fScale);
    int GetSize();
    bool IsAtlas();
    EControlMode GetControlMode() { return static_cast<EControlMode>(GetControlBy()); }
    // The "Area to favor" slider: 0 favours the surface, 100 the texture.
    int GetFavor() const;
    // Choose atlas or UDIM tiles, or the size, without the size conversion a user's switch makes.
    void SetAtlas(bool bAtlas);
    void SetSize(int nSize);
    int GetRowCount() const;

    Ui_UnwrappedMeshDialog* m_pUi = nullptr;

public slots:
    void RefillControls();
    void UpdateType();

private:
    explicit CUnwrappedMeshDialog(QWidget* pParent);
    QWidget* RowField(int nIndex) const;
    void AddRow(const QString& strLabel);

    CTreeModel* m_pTreeModel = nullptr;
    std::map<CGenerator*, int> m_mapGeneratorIndex;
    QFormLayout* m_pControlLayout = nullptr;
};
