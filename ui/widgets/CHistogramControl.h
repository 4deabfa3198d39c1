#pragma once

#include <QWidget>

// Draws a 256-bin histogram as vertical lines; each bin is a fraction of the full height.
class CHistogramControl : public QWidget
{
    Q_OBJECT

public:
    explicit CHistogramControl(QWidget* parent = nullptr);

    // Not owned, and not copied: the caller keeps the 256 bins alive and repaints.
    void SetHistogram(float* pHistogram) { m_pHistogram = pHistogram; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float* m_pHistogram = nullptr;
};
