// Vertex colour and texture packing choices: the summary text of the vertex colour option and the
// list of texture packers. Least form: the vertex colour popup and the packer editor are not built.
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const char* const c_aszChannelCodes[10] = {"0", "1", "R", "G", "B", "Blend", "AO", "R*AO", "G*AO", "B*AO"};

QStringList PackerNames(const QString& strFolder)
{
    QStringList lNames;
    for (const QFileInfo& cFile : QDir(strFolder).entryInfoList({"*.xml"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        lNames.push_back(cFile.completeBaseName());
    return lNames;
}

std::string ChannelCode(int nChannel)
{
    return nChannel >= 0 && nChannel <= 9 ? c_aszChannelCodes[nChannel] : "0";
}
} // namespace

void CCombinedExportDialog::ButtonPressed(ZizProperty*)
{
    m_bIgnoreNextPress = false;
}

void CCombinedExportDialog::VertexColorChanged(int)
{
    int* c = m_anVertexColor;
    if (m_setProperties.count(SExportOptions::MESH_PACKING) && Option(SExportOptions::MESH_PACKING)->GetAsInt() != 0)
    {
        c[0] = 2;
        c[1] = 3;
        c[2] = 4;
        c[3] = 1;
    }
    std::string strText;
    if (c[0] == 2 && c[1] == 3 && c[2] == 4)
        strText = "RGB," + ChannelCode(c[3]);
    else if (c[0] == 7 && c[1] == 8 && c[2] == 9)
        strText = "RGB*AO," + ChannelCode(c[3]);
    else if (c[0] == 6 && c[1] == 6 && c[2] == 6)
        strText = "AO," + ChannelCode(c[3]);
    else
        strText = ChannelCode(c[0]) + "," + ChannelCode(c[1]) + "," + ChannelCode(c[2]) + "," + ChannelCode(c[3]);
    m_bIgnoreNextPress = true;
    Option(SExportOptions::INCLUDE_VERTEX_COLOR)->SetAsString(strText);
    UpdateTimer();
}

void CCombinedExportDialog::FillTexturePacking(std::string strNew)
{
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    const QStringList lProgram = PackerNames(QString::fromStdString(strExe) + "/../texture_packing");
    const QStringList lUser =
        PackerNames(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/texture_packing");
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    int nSelect = -1;
    for (const QString& strName : lProgram)
    {
        vNames.push_back(strName.toStdString());
        vValues.push_back(static_cast<int>(vValues.size()));
    }
    for (const QString& strName : lUser)
    {
        if (!strNew.empty() && strName.toStdString() == strNew)
            nSelect = static_cast<int>(vValues.size());
        vNames.push_back(strName.toStdString());
        vValues.push_back(static_cast<int>(vValues.size()));
    }
    vNames.insert(vNames.end(), {"-", "+ New texture packing...", "   Manage custom packing..."});
    vValues.insert(vValues.end(), {-1, 998, 999});
    ZizProperty* pPacking = Option(SExportOptions::TEXTURE_PACKING);
    pPacking->SetEnumerationNames(vNames, vValues);
    if (nSelect >= 0)
        pPacking->SetAsInt(nSelect);
}

bool CCombinedExportDialog::IsPackingCommand(int nValue)
{
    return nValue < 0 || nValue == 998 || nValue == 999;
}
