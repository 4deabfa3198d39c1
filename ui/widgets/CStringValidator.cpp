#include "ui/widgets/CStringValidator.h"

namespace
{
bool IsQuote(QChar c)
{
    return c == '"' || c.category() == QChar::Punctuation_InitialQuote || c.category() == QChar::Punctuation_FinalQuote;
}

bool IsOperator(QChar c)
{
    return c == '|' || c == '&' || c == '!' || c == '(' || c == ')';
}
} // namespace

CStringValidator::CStringValidator(QString strPattern, bool bCaseSensitive, bool bPathWildcards)
{
    CreateRegex(std::move(strPattern), bCaseSensitive, bPathWildcards);
}

void CStringValidator::CreateRegex(QString strPattern, bool bCaseSensitive, bool bPathWildcards)
{
    QString strTerm;
    QList<QString> vTerms;
    QList<QChar> vOperators;
    bool bQuoted = false;
    for (const QChar c : strPattern)
    {
        if (IsQuote(c))
            bQuoted = !bQuoted;
        else if (bQuoted || !IsOperator(c))
            AddClearChar(strTerm, c, bQuoted, bPathWildcards);
        else
        {
            SaveToken(vTerms, vOperators, strTerm);
            if (c == ')')
                Collapse(vTerms, vOperators, bPathWildcards);
            else
                vOperators.push_back(c);
        }
    }
    SaveToken(vTerms, vOperators, strTerm);
    Collapse(vTerms, vOperators, bPathWildcards);
    setPattern(vTerms.isEmpty() ? QString() : vTerms.front());
    setPatternOptions(bCaseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
    optimize();
}

void CStringValidator::AddClearChar(QString& strTerm, QChar c, bool bQuoted, bool bPathWildcards)
{
    if (!bQuoted && bPathWildcards && c == '?')
        strTerm += "[^/]";
    else if (!bQuoted && bPathWildcards && c == '*')
        strTerm += "[^/]*";
    else if (c.isSpace() || c == '=')
        strTerm += c; // kept bare: ending the term trims blanks and counts leading "="
    else
        strTerm += QRegularExpression::escape(QString(c));
}

void CStringValidator::SaveToken(QList<QString>& vTerms, QList<QChar>& vOperators, QString& strTerm)
{
    QString strText = strTerm.trimmed();
    int nEquals = 0;
    while (strText.startsWith('='))
    {
        strText.remove(0, 1);
        ++nEquals;
    }
    strText = strText.trimmed();
    strTerm.clear();
    if (strText.isEmpty())
        return;
    if (nEquals == 0)
        vTerms.push_back("(?i:" + strText + ")");
    else if (nEquals == 1)
        vTerms.push_back("^(?i:" + strText + ")$");
    else
        vTerms.push_back("^(?-i:" + strText + ")$");
    CheckNot(vTerms, vOperators);
}

void CStringValidator::Collapse(QList<QString>& vTerms, QList<QChar>& vOperators, bool bPathWildcards)
{
    bool bFirst = true;
    while (!vOperators.isEmpty())
    {
        const QChar op = vOperators.takeLast();
        if (op == '(')
        {
            // An empty group at the start stands for any run of characters within one segment.
            if (bFirst && bPathWildcards)
                vTerms.push_back("[^/]*");
            break;
        }
        bFirst = false;
        if ((op == '&' || op == '|') && vTerms.size() >= 2)
        {
            const QString strB = vTerms.takeLast();
            const QString strA = vTerms.takeLast();
            if (op == '&')
                vTerms.push_back("(?=.*" + strB + ")(?=.*" + strA + ")");
            else
                vTerms.push_back("(" + strB + "|" + strA + ")");
        }
    }
    CheckNot(vTerms, vOperators);
}

void CStringValidator::CheckNot(QList<QString>& vTerms, QList<QChar>& vOperators)
{
    if (vTerms.isEmpty())
        return;
    int nNots = 0;
    while (!vOperators.isEmpty() && vOperators.back() == '!')
    {
        vOperators.pop_back();
        ++nNots;
    }
    if (nNots % 2 == 1)
        vTerms.back() = "^(?!.*" + vTerms.back() + ").";
}
