#pragma once

#include <QColor>
#include <QIcon>
#include <QIconEngine>
#include <QString>
#include <map>

class QSvgRenderer;

// Paints a one-colour SVG drawing from app_data/svg in a colour of the caller's choice: only the
// area the drawing covers counts, with its coverage as opacity, so one file serves every tint.
class CSVGIconEngine : public QIconEngine
{
public:
    // A fully transparent tint asks for the interface's default light grey.
    CSVGIconEngine(QString strName, QColor colTint, bool bCornerMark);
    ~CSVGIconEngine() override;

    void paint(QPainter* pPainter, const QRect& rect, QIcon::Mode eMode, QIcon::State eState) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode eMode, QIcon::State eState) override;
    QIconEngine* clone() const override;

    // One parsed drawing per icon name for the whole run, shared by every engine and never
    // removed, so many tints of one icon cost one parse.
    static std::map<QString, QSvgRenderer*> m_mapIcons;

private:
    QString m_strName;
    QColor m_colTint;
    bool m_bCornerMark;
};

// An icon that owns a new engine for the named drawing, without the corner mark.
QIcon SvgIcon(QString strName, QColor colTint);
