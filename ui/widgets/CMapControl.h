#pragma once

#include <QString>
#include <QWidget>

// A plain widget that forms can place; the text and flag of its constructor are not used.
class CMapControl : public QWidget
{
    Q_OBJECT

public:
    CMapControl(QString text, bool flag, QWidget* parent = nullptr);
};
