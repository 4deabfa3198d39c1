// Reading shader source files: include expansion and the removal of comment lines and of the
// blocks that only the offline tools read.
#include "render/CShader.h"

#include "ui/dialogs/CShaderErrorDialog.h"
#include "ziz/core/ZizString.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTextStream>

namespace
{

// Include files nest at most this deep, so a file that includes itself fails instead of
// recursing without end.
constexpr int c_nMaxIncludeDepth = 32;

int LoadFileRecursive(const QString& strPath, QString& strOut, QList<QString>& vFolders, bool bReport)
{
    QFile cFile(strPath);
    if (vFolders.size() > c_nMaxIncludeDepth || !cFile.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        const std::string strMessage = ZizFormatString("Failed to read [%s]\n", strPath.toStdString().c_str());
        return bReport ? ReportShaderError(strMessage, std::string()) : 1;
    }
    const QString strFolder = QFileInfo(strPath).path();
    vFolders.append(strFolder);
    QTextStream cStream(&cFile);
    bool bSkipping = false;
    int nResult = 0;
    while (nResult == 0 && !cStream.atEnd())
    {
        const QString strLine = cStream.readLine().trimmed();
        if (strLine.startsWith("//"))
        {
            if (strLine.contains("<IGNORE_GPU>"))
                bSkipping = true;
            else if (strLine.contains("<END_IGNORE>"))
                bSkipping = false;
            continue;
        }
        if (bSkipping)
            continue;
        if (strLine.startsWith("#include"))
        {
            const qsizetype nOpen = strLine.indexOf('"', 8);
            const qsizetype nClose = nOpen < 0 ? -1 : strLine.indexOf('"', nOpen + 1);
            if (nClose > nOpen + 1)
                nResult = LoadFileRecursive(strFolder + "/" + strLine.mid(nOpen + 1, nClose - nOpen - 1), strOut,
                                            vFolders, bReport);
            continue;
        }
        strOut += strLine;
        strOut += "\n";
    }
    vFolders.removeLast();
    return nResult;
}

} // namespace

int PreprocessShader(const std::string& strPath, std::string& strOut, bool bReport)
{
    QString strText;
    QList<QString> vFolders;
    const int nResult = LoadFileRecursive(QString::fromStdString(strPath), strText, vFolders, bReport);
    strOut = strText.toUtf8().toStdString();
    return nResult;
}
