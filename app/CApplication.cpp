#include "app/CApplication.h"

#include "app/CDavidorStyle.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace
{

void RegisterShippedFonts()
{
    const QDir cFolder(QCoreApplication::applicationDirPath() + "/../app_data/fonts/");
    const QStringList vFiles =
        cFolder.entryList(QDir::Files | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& strFile : vFiles)
        QFontDatabase::addApplicationFont(cFolder.filePath(strFile)); // not a font: refused, ignored
}

} // namespace

QFont ApplicationFont()
{
    QFont cFont("Inter", 10, 400);
    cFont.setPixelSize(11);
    return cFont;
}

CApplication::CApplication(int& argc, char** argv, bool bBrenvo) : QApplication(argc, argv)
{
    if (bBrenvo)
    {
        setOrganizationName("Ormel Technologies");
        setOrganizationDomain("ormel-technologies.example");
        setApplicationName("VerdeluneBrenvo10");
        setApplicationVersion("10.0.0");
        setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        setAttribute(Qt::AA_ShareOpenGLContexts);
        return;
    }
    setStyle(new CDavidorStyle("Fusion"));
    setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    RegisterShippedFonts();
    setFont(ApplicationFont());
}
