#include "app/MessageOutputEater.h"

#include <QString>

#include <cstdio>

void MessageOutputEater(QtMsgType eType, const QMessageLogContext& cContext, const QString& strText)
{
    if (eType != QtCriticalMsg && eType != QtFatalMsg)
        return;
    const char* szCategory = cContext.category ? cContext.category : "default";
    std::fprintf(stderr, "%s: %s", szCategory, strText.toLocal8Bit().constData());
    if (cContext.file != nullptr)
        std::fprintf(stderr, "in Function:%s() in %s:%d", cContext.function ? cContext.function : "", cContext.file,
                     cContext.line);
    std::fputc('\n', stderr);
}
