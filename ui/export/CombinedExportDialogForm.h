#pragma once

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

class CNoWheelComboBox;
class QDialog;

// The widgets of the combined export dialog, addressed by their object names.
struct Ui_CombinedExportDialog
{
    QSplitter* m_pSplitter = nullptr;
    QWidget* layoutWidget = nullptr;
    QGroupBox* m_pPresetBox = nullptr;
    QPushButton* m_pGame = nullptr;
    QPushButton* m_pVFX = nullptr;
    QGroupBox* m_pPresetGroup = nullptr;
    QLabel* m_pPresetLabel = nullptr;
    QToolButton* m_pSavePreset = nullptr;
    QListWidget* m_pPresetList = nullptr;
    QGroupBox* m_pOptionsBox = nullptr;
    QLabel* m_pFileTypeLabel = nullptr;
    CNoWheelComboBox* m_pFileType = nullptr;
    QLabel* m_pShowAtlasLabel = nullptr;
    QWidget* Ribbon = nullptr;
    QPushButton* m_pHideAtlas = nullptr;
    QPushButton* m_pShowAtlas = nullptr;
    QWidget* m_pWarningBox = nullptr;
    QToolButton* m_pWarningIcon = nullptr;
    QLabel* m_pWarningText = nullptr;
    // The option rows: one column of group and option rows.
    QScrollArea* m_pToolbox = nullptr;
    QVBoxLayout* m_pToolboxLayout = nullptr;
    QGroupBox* m_pAtlas = nullptr;
    CNoWheelComboBox* m_pAtlasChoice = nullptr;
    QToolButton* m_pTranslate = nullptr;
    QToolButton* m_pRotate = nullptr;
    QToolButton* m_pScaleUniform = nullptr;
    QToolButton* m_pScale = nullptr;
    QToolButton* m_pReset = nullptr;
    QWidget* m_pAtlasPreview = nullptr;
    QDialogButtonBox* m_pButtonBox = nullptr;

    void setupUi(QDialog* pDialog);
    // Empties the option rows.
    void ClearToolbox();
};
