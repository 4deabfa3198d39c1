#pragma once

#include <QDialog>
#include <QDialogButtonBox>

// The button box of the input forms: "buttonBox", its accepted and rejected wired to the dialog.
inline QDialogButtonBox* NewFormButtonBox(QDialog* pDialog, QDialogButtonBox::StandardButtons buttons)
{
    auto* pBox = new QDialogButtonBox(buttons, pDialog);
    pBox->setObjectName("buttonBox");
    QObject::connect(pBox, &QDialogButtonBox::accepted, pDialog, &QDialog::accept);
    QObject::connect(pBox, &QDialogButtonBox::rejected, pDialog, &QDialog::reject);
    return pBox;
}
