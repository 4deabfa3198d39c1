#include "ui/widgets/CMapControl.h"

CMapControl::CMapControl(QString, bool, QWidget* parent) : QWidget(parent) {}
