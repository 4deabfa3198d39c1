#include "ui/widgets/CLuaHighlighter.h"

namespace
{
CLuaHighlighter::SHighlightRule Rule(const char* pStart, const char* pEnd, const char* pColor, bool bItalic)
{
    return {QRegularExpression(pStart), pEnd != nullptr ? QRegularExpression(pEnd) : QRegularExpression(),
            QColor::fromString(pColor), bItalic};
}
} // namespace

CLuaHighlighter::CLuaHighlighter(QTextDocument* pDocument) : QSyntaxHighlighter(pDocument)
{
    m_vRules = {
        Rule(R"(\b(0b|0x){0,1}[\d.']+\b)", nullptr, "#4b9696", false),
        Rule(
            R"(\b\s{0,1}(break|do|else|elseif|end|true|false|for|function|require|if|in|repeat|return|then|until|while)\s{0,1}\b)",
            nullptr, "#b4b464", false),
        Rule(
            R"(\b\s{0,1}(print|rule|rule_int|rule_check|rule_combo|rule_seed|season|set_season|timeline|timeline_frame|set_visible|set_property_value|set_property_variance|set_property_profile|set_property_parent|set_property_enable)\s{0,1}\b)",
            nullptr, "#c89632", false),
        Rule(R"(\b\s{0,1}(local|nil|boolean|number|string|userdata|table|thread)\s{0,1}\b)", nullptr, "#c8c832", false),
        Rule(R"(--(?!\[\[)[^\n]*)", nullptr, "#647d64", true),
        Rule(R"(--\[\[)", R"(\]\])", "#647d64", true),
        Rule(R"((["'])(?:[^\1\\]|\\.)*?\1)", nullptr, "#4b9696", false),
        Rule(R"(\[\[)", R"(\]\])", "#4b9696", false),
    };
}

QTextCharFormat CLuaHighlighter::RuleFormat(const SHighlightRule& rule) const
{
    QTextCharFormat format;
    format.setForeground(rule.m_cColor);
    format.setFontItalic(rule.m_bItalic);
    return format;
}

void CLuaHighlighter::highlightBlock(const QString& strText)
{
    setCurrentBlockState(previousBlockState());
    if (strText.isEmpty())
        return;
    qsizetype nPos = 0;
    qsizetype nEndFrom = 0;
    while (true)
    {
        const int nOpen = currentBlockState();
        if (nOpen > 0 && nOpen <= m_vRules.size())
        {
            const SHighlightRule& rule = m_vRules[nOpen - 1];
            const QRegularExpressionMatch end = rule.m_cEnd.match(strText, nEndFrom);
            if (!end.hasMatch())
            {
                setFormat(nPos, strText.size() - nPos, RuleFormat(rule));
                return;
            }
            setFormat(nPos, end.capturedEnd() - nPos, RuleFormat(rule));
            setCurrentBlockState(0);
            nPos = end.capturedEnd();
        }
        int nWinner = -1;
        QRegularExpressionMatch best;
        for (int i = 0; i < m_vRules.size(); ++i)
        {
            const QRegularExpressionMatch match = m_vRules[i].m_cStart.match(strText, nPos);
            if (match.hasMatch() && (nWinner < 0 || match.capturedStart() < best.capturedStart()))
            {
                nWinner = i;
                best = match;
            }
        }
        if (nWinner < 0)
            return;
        setFormat(best.capturedStart(), best.capturedLength(), RuleFormat(m_vRules[nWinner]));
        nPos = nEndFrom = best.capturedEnd();
        if (!m_vRules[nWinner].m_cEnd.pattern().isEmpty())
            setCurrentBlockState(nWinner + 1);
        // Every start expression takes at least one character, so each pass moves on.
        if (nPos >= strText.size() || best.capturedLength() == 0)
            return;
    }
}
