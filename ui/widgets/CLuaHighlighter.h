#pragma once

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Colours Lua text: numbers, keywords, the rule-script functions, types, comments and strings.
// Block comments and long strings run over lines; the block state carries the open rule's number.
class CLuaHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    struct SHighlightRule
    {
        QRegularExpression m_cStart;
        // An empty pattern marks a rule that never spans lines.
        QRegularExpression m_cEnd;
        QColor m_cColor;
        bool m_bItalic;
    };

    explicit CLuaHighlighter(QTextDocument* pDocument);

protected:
    void highlightBlock(const QString& strText) override;

private:
    QTextCharFormat RuleFormat(const SHighlightRule& rule) const;

    QList<SHighlightRule> m_vRules;
};
