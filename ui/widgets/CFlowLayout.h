#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// Places items left to right at their preferred sizes and wraps to a new row when the next item
// would pass the right edge, like words in a paragraph; its height follows from its width.
class CFlowLayout : public QLayout
{
public:
    CFlowLayout(QWidget* pParent, int nMargin = -1, int nHSpacing = -1, int nVSpacing = -1);
    CFlowLayout(int nMargin = -1, int nHSpacing = -1, int nVSpacing = -1);
    ~CFlowLayout() override;

    void addItem(QLayoutItem* pItem) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int nIndex) const override;
    QLayoutItem* takeAt(int nIndex) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int nWidth) const override;
    QSize sizeHint() const override;

    // The member spacing when it is 0 or more, otherwise the parent's.
    int horizontalSpacing() const;
    int verticalSpacing() const;

private:
    // Places the items in rect, or only measures when bTestOnly; the height used.
    int DoLayout(const QRect& rect, bool bTestOnly) const;
    int SmartSpacing(QStyle::PixelMetric eMetric) const;

    QList<QLayoutItem*> m_vItems;
    int m_nHSpacing;
    int m_nVSpacing;
};
