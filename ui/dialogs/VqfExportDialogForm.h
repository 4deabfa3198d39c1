#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

class QDialog;

// The world-building export form: where object names come from, the tiling and the file format.
class Ui_VqfExportDialog
{
public:
    QComboBox* m_pwObjectNameSource;
    QSpinBox* m_pwTile;
    QComboBox* m_pwFormat;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void setupUi(QDialog* pDialog);
};
