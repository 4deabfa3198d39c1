#pragma once

#include <QtGlobal>

// Qt's message handler: only critical and fatal messages reach standard error.
void MessageOutputEater(QtMsgType eType, const QMessageLogContext& cContext, const QString& strText);
