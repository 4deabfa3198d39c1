#pragma once

#include "ui/widgets/CDoubleSpinBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>

class QDialog;

// The choices of generating collision objects: branch capsules and spheres.
class Ui_CollisionObjectDialog
{
public:
    QCheckBox* m_pwClear;
    QGroupBox* m_pwCapsules;
    CDoubleSpinBox* m_pwNumCapsules;
    CDoubleSpinBox* m_pwCapsulePercentage;
    QGroupBox* m_pwSpheres;
    QCheckBox* m_pwLeaves;
    QCheckBox* m_pwForces;
    QCheckBox* m_pwZones;
    CDoubleSpinBox* m_pwNumSpheres;
    CDoubleSpinBox* m_pwSpherePercentage;
    QDialogButtonBox* buttonBox;

    void setupUi(QDialog* pDialog);
};
