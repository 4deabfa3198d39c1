#include "ui/dialogs/MainWindowWidget.h"

#include "ziz/core/ZizSysApp.h"

#include <QPointer>
#include <QWidget>

namespace
{
QPointer<QWidget> g_pMainWindowOverride;
}

QWidget* GetMainWindowWidget()
{
    if (g_pMainWindowOverride)
        return g_pMainWindowOverride.data();
    return dynamic_cast<QWidget*>(ZizSysApp::m_pZizSysApp);
}

void SetMainWindowWidget(QWidget* pWindow)
{
    g_pMainWindowOverride = pWindow;
}
