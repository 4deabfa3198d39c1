#include "ui/dialogs/CollisionObjectDialogForm.h"

#include "ui/dialogs/FormButtonBox.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace
{
CDoubleSpinBox* AddNumber(QFormLayout* pForm, const char* pLabel, const char* pName, int nDecimals, double dMax,
                          double dStep, double dValue)
{
    auto* pSpin = new CDoubleSpinBox(pForm->parentWidget());
    pSpin->setObjectName(pName);
    pSpin->setDecimals(nDecimals);
    pSpin->setRange(0.0, dMax);
    pSpin->setSingleStep(dStep);
    pSpin->setValue(dValue);
    pForm->addRow(pLabel, pSpin);
    return pSpin;
}

QGroupBox* NewCheckableGroup(QWidget* pParent, const char* pTitle, const char* pName)
{
    auto* pGroup = new QGroupBox(pTitle, pParent);
    pGroup->setObjectName(pName);
    pGroup->setCheckable(true);
    return pGroup;
}

QCheckBox* AddCheck(QFormLayout* pForm, const char* pText, const char* pName)
{
    auto* pCheck = new QCheckBox(pText, pForm->parentWidget());
    pCheck->setObjectName(pName);
    pForm->addRow(pCheck);
    return pCheck;
}
} // namespace

void Ui_CollisionObjectDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("CollisionObjectDialog");
    pDialog->resize(322, 279);
    pDialog->setWindowTitle("Generate Collision Objects");
    auto* pLayout = new QVBoxLayout(pDialog);
    m_pwClear = new QCheckBox("Clear existing objects", pDialog);
    m_pwClear->setObjectName("m_pwClear");
    pLayout->addWidget(m_pwClear);

    m_pwCapsules = NewCheckableGroup(pDialog, "Branch capsules", "m_pwCapsules");
    auto* pCapsules = new QFormLayout(m_pwCapsules);
    m_pwNumCapsules = AddNumber(pCapsules, "Number", "m_pwNumCapsules", 0, 10000.0, 1.0, 3.0);
    m_pwCapsulePercentage = AddNumber(pCapsules, "Encompass percentage", "m_pwCapsulePercentage", 2, 1.0, 0.05, 0.5);
    pLayout->addWidget(m_pwCapsules);

    m_pwSpheres = NewCheckableGroup(pDialog, "Spheres", "m_pwSpheres");
    auto* pSpheres = new QFormLayout(m_pwSpheres);
    m_pwLeaves = AddCheck(pSpheres, "Leaves", "m_pwLeaves");
    m_pwForces = AddCheck(pSpheres, "Mesh forces", "m_pwForces");
    m_pwZones = AddCheck(pSpheres, "Zones", "m_pwZones");
    m_pwNumSpheres = AddNumber(pSpheres, "Number", "m_pwNumSpheres", 0, 10000.0, 1.0, 3.0);
    m_pwSpherePercentage = AddNumber(pSpheres, "Encompass percentage", "m_pwSpherePercentage", 2, 1.0, 0.05, 0.75);
    pLayout->addWidget(m_pwSpheres);

    buttonBox = NewFormButtonBox(pDialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    pLayout->addWidget(buttonBox);
}
