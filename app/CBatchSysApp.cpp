#include "app/CBatchSysApp.h"

#include "app/GeneratorCustomProperty.h"

#include "export/manager/CExportManager.h"
#include "model/document/CTreeDocument.h"

#include <QCoreApplication>

#include <cstdio>
#include <mutex>

CBatchSysApp::CBatchSysApp() : ZizSysApp(this)
{
}

CBatchSysApp::~CBatchSysApp() = default;

ZIZ_GUID CBatchSysApp::CreateUuid()
{
    return ZizCreateRandomGuid();
}

const SExportOptions* CBatchSysApp::GetCurrentExportOptions()
{
    return CExportManager::Get()->GetCurrentOptions();
}

void CBatchSysApp::PrintToConsole(const std::string& text) const
{
    // Worker threads print too: one line at a time.
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> cLock(s_mutex);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// Messages of a batch run are printed; a question takes its default answer.
int CBatchSysApp::MessageBoxInformation(QString text, int, ZizMessageBox::EButton defaultButton)
{
    PrintToConsole("<note>" + text.toStdString() + "\n");
    return defaultButton;
}

int CBatchSysApp::MessageBoxQuestion(QString text, int, ZizMessageBox::EButton defaultButton)
{
    PrintToConsole("<note>" + text.toStdString() + "\n");
    return defaultButton;
}

int CBatchSysApp::MessageBoxWarning(QString text, int, ZizMessageBox::EButton defaultButton)
{
    PrintToConsole("<warning>" + text.toStdString() + "\n");
    return defaultButton;
}

int CBatchSysApp::MessageBoxError(QString text, int, ZizMessageBox::EButton defaultButton)
{
    PrintToConsole("<error>" + text.toStdString() + "\n");
    return defaultButton;
}

std::string CBatchSysApp::GetExePath() const
{
    return QCoreApplication::applicationDirPath().toStdString();
}

CTreeModel* CBatchSysApp::GetActiveTreeModel(bool) const
{
    return m_pActiveDocument ? m_pActiveDocument->GetModel() : nullptr;
}

std::string CBatchSysApp::GetOriginalFilename(CTreeModel* model) const
{
    if (m_pActiveDocument == nullptr || m_pActiveDocument->GetModel() != model)
        return {};
    return m_pActiveDocument->m_strCurrentFilename;
}

bool CBatchSysApp::ExporterManagerCancelled() const
{
    return CExportManager::Get()->WasCancelled();
}

bool CBatchSysApp::ExporterManagerRunning() const
{
    return CExportManager::Get()->GetCurrentOptions() != nullptr;
}

void CBatchSysApp::ExporterManagerSetProgress(const char* text, float fraction) const
{
    CExportManager::Get()->SetProgress(QString::fromUtf8(text), fraction);
}

ZizProperty* CBatchSysApp::CreateCustomProperty(ZizDataType eType, ZizPropertyContainer* pContainer,
                                                const std::string& strName, bool)
{
    return CreateGeneratorCustomProperty(eType, pContainer, strName);
}
