#pragma once

#include <QChar>
#include <QList>
#include <QRegularExpression>
#include <QString>

// A user's name pattern translated into the regular expression it stands for. Words match
// anywhere in a name in any case; "=" asks for the whole name and "==" also for the same case;
// "?" and "*" are wildcards that stay inside one path segment; "|", "&", "!" and parentheses
// combine terms; double quotes make text literal. Every other character of the pattern is
// escaped, so typed text can never change the expression's structure. An empty expression
// matches every name.
class CStringValidator : public QRegularExpression
{
public:
    CStringValidator(QString strPattern, bool bCaseSensitive, bool bPathWildcards);

    void CreateRegex(QString strPattern, bool bCaseSensitive, bool bPathWildcards);

    static void AddClearChar(QString& strTerm, QChar c, bool bQuoted, bool bPathWildcards);
    static void SaveToken(QList<QString>& vTerms, QList<QChar>& vOperators, QString& strTerm);
    static void Collapse(QList<QString>& vTerms, QList<QChar>& vOperators, bool bPathWildcards);
    static void CheckNot(QList<QString>& vTerms, QList<QChar>& vOperators);
};
