#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ui/export/ExportOptionTable.h"
#include "ui/widgets/CNoWheelComboBox.h"
#include "ziz/properties/ZizProperty.h"

#include <QSettings>

#include <algorithm>

namespace
{
using E = SExportOptions;

const char* const c_aszVertexColorKeys[4] = {"VertexColorRed", "VertexColorGreen", "VertexColorBlue",
                                             "VertexColorAlpha"};
const int c_anVertexColorDefaults[4] = {2, 3, 4, 1};

bool HasKey(int nIndex)
{
    return ExportOptionEntry(nIndex).m_szKey[0] != '\0';
}

void SaveSetting(QSettings& cSettings, const char* szKey, const QVariant& vValue)
{
    cSettings.setValue(szKey, vValue);
}

void WriteField(QSettings& cSettings, const SExportOptionEntry& s, SExportOptions& sOptions)
{
    if (s.m_pfnBool)
        SaveSetting(cSettings, s.m_szKey, *s.m_pfnBool(sOptions));
    else if (s.m_pfnInt)
        SaveSetting(cSettings, s.m_szKey, *s.m_pfnInt(sOptions));
    else if (s.m_pfnFloat)
        SaveSetting(cSettings, s.m_szKey, static_cast<double>(*s.m_pfnFloat(sOptions)));
    else if (s.m_pfnString)
        SaveSetting(cSettings, s.m_szKey, QString::fromStdString(*s.m_pfnString(sOptions)));
}

// An int read by name when the property has names, else as a decimal number; absent keys keep
// the value, other text reads as 0.
void LoadSetting(const QSettings& cSettings, const char* szKey, int& nValue, ZizProperty* pProperty)
{
    if (pProperty->IsEnumerated())
    {
        const std::string strText = cSettings.value(szKey, "&&&").toString().toStdString();
        int nNamed = 0;
        if (pProperty->GetValueForEnumerationString(strText, nNamed))
        {
            nValue = nNamed;
            return;
        }
    }
    if (!cSettings.contains(szKey))
        return;
    bool bOk = false;
    const int nRead = cSettings.value(szKey).toString().trimmed().toInt(&bOk);
    nValue = bOk ? nRead : 0;
}

// A name is taken only when the property lists it as a plain entry: never the separator or a
// command of the packer list, never an unlisted text.
void LoadSetting(const QSettings& cSettings, const char* szKey, std::string& strValue, ZizProperty* pProperty)
{
    if (!cSettings.contains(szKey))
        return;
    const std::string strText = cSettings.value(szKey).toString().toStdString();
    if (pProperty->GetType() != ZIZ_INT || !pProperty->IsEnumerated())
    {
        strValue = strText;
        return;
    }
    int nValue = 0;
    if (pProperty->GetValueForEnumerationString(strText, nValue) && !CCombinedExportDialog::IsPackingCommand(nValue))
        strValue = strText;
}

void ReadField(const QSettings& cSettings, const SExportOptionEntry& s, SExportOptions& sOptions,
               ZizProperty* pProperty)
{
    if (s.m_pfnBool)
        *s.m_pfnBool(sOptions) = cSettings.value(s.m_szKey, *s.m_pfnBool(sOptions)).toBool();
    else if (s.m_pfnInt)
        LoadSetting(cSettings, s.m_szKey, *s.m_pfnInt(sOptions), pProperty);
    else if (s.m_pfnFloat)
        *s.m_pfnFloat(sOptions) = cSettings.value(s.m_szKey, *s.m_pfnFloat(sOptions)).toFloat();
    else if (s.m_pfnString)
        LoadSetting(cSettings, s.m_szKey, *s.m_pfnString(sOptions), pProperty);
}
} // namespace

void CCombinedExportDialog::SaveTo(QSettings& cSettings)
{
    SExportOptions sOptions;
    SaveTo(sOptions);
    cSettings.setValue("Type", IsGames() ? "Game" : "VFX");
    cSettings.setValue("Filetype", GetFiletypeText());
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
    {
        ZizProperty* pProperty = Option(i);
        if (!HasKey(i) || !m_setProperties.count(static_cast<EExportProperties>(i)) || !pProperty->IsGuiEditable())
            continue;
        const SExportOptionEntry& s = ExportOptionEntry(i);
        if (pProperty->IsEnumerated())
            cSettings.setValue(s.m_szKey, QString::fromStdString(pProperty->GetEnumerationString()));
        else
            WriteField(cSettings, s, sOptions);
    }
    if (!IsGames())
        return;
    const int anChannels[4] = {sOptions.m_nVertexColorRed, sOptions.m_nVertexColorGreen, sOptions.m_nVertexColorBlue,
                               sOptions.m_nVertexColorAlpha};
    for (int c = 0; c < 4; ++c)
        cSettings.setValue(c_aszVertexColorKeys[c], anChannels[c]);
}

void CCombinedExportDialog::SaveTo(QString strPath)
{
    QSettings cSettings(strPath, QSettings::IniFormat);
    cSettings.clear();
    cSettings.beginGroup("Options");
    SaveTo(cSettings);
    cSettings.endGroup();
    cSettings.sync();
}

void CCombinedExportDialog::ReadOptionKeys(const QSettings& cSettings, SExportOptions& sOptions)
{
    for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
        if (HasKey(i) && m_setProperties.count(static_cast<EExportProperties>(i)))
            ReadField(cSettings, ExportOptionEntry(i), sOptions, Option(i));
    int* apChannels[4] = {&sOptions.m_nVertexColorRed, &sOptions.m_nVertexColorGreen, &sOptions.m_nVertexColorBlue,
                          &sOptions.m_nVertexColorAlpha};
    for (int c = 0; c < 4; ++c)
    {
        bool bOk = false;
        int nValue = cSettings.value(c_aszVertexColorKeys[c], c_anVertexColorDefaults[c]).toString().toInt(&bOk);
        *apChannels[c] = std::clamp(bOk ? nValue : 0, 0, 9);
    }
}

void CCombinedExportDialog::LoadFrom(const QSettings& cSettings, bool, bool bApplyFiletype)
{
    SExportOptions sOptions;
    if (bApplyFiletype)
    {
        const QString strFiletype = cSettings.value("Filetype", QString()).toString();
        const int nEntry = m_pUi->m_pFileType->findText(strFiletype, Qt::MatchExactly);
        if (nEntry >= 0)
        {
            PauseGUI();
            m_pUi->m_pFileType->setCurrentIndex(nEntry);
            ResumeGUI();
        }
        FiletypeChange(0);
    }
    ReadOptionKeys(cSettings, sOptions);
    LoadFrom(sOptions);
}

void CCombinedExportDialog::LoadFrom(QString strPath, bool bGames)
{
    if (bGames != IsGames())
    {
        PauseGUI();
        (bGames ? m_pUi->m_pGame : m_pUi->m_pVFX)->setChecked(true);
        ResumeGUI();
        GameVFX();
    }
    QSettings cSettings(strPath, QSettings::IniFormat);
    cSettings.beginGroup("Options");
    LoadFrom(cSettings, false, true);
}
