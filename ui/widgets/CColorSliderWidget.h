#pragma once

#include <QColor>
#include <QFrame>
#include <QList>

// A thin horizontal gradient bar with a value marker, set by dragging across it.
class CColorSliderWidget : public QFrame
{
    Q_OBJECT

public:
    explicit CColorSliderWidget(QWidget* parent = nullptr, QColor first = QColor(Qt::black),
                                QColor second = QColor(Qt::white));

    void setMinMaxValues(int min, int max);
    void setColors(QList<QColor> colours);
    int value() const { return m_nValue; }

    void drawGradient(QPainter& painter);
    void drawMarker(QPainter& painter);

public slots:
    void setValue(int value);

signals:
    void valueChanged(int nValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetValueUnderPointer(QMouseEvent* event);

    QList<QColor> m_vColors;
    int m_nMin = 0;
    int m_nMax = 255;
    int m_nValue = 40;
};
