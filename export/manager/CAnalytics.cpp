#include "export/manager/CAnalytics.h"

#include <QJsonDocument>
#include <QJsonObject>

CAnalytics* CAnalytics::Get()
{
    static CAnalytics s_cAnalytics;
    return &s_cAnalytics;
}

void CAnalytics::EventInternal(QString strType, const std::map<std::string, std::string>& mapFields)
{
    QJsonObject cFields;
    for (const auto& [strKey, strValue] : mapFields)
        cFields.insert(QString::fromStdString(strKey), QString::fromStdString(strValue));
    QJsonObject cEvent;
    cEvent.insert("type", strType);
    cEvent.insert("fields", cFields);
    m_strLastEvent = QString::fromUtf8(QJsonDocument(cEvent).toJson(QJsonDocument::Compact));
    ++m_nEvents;
    PostData(m_strLastEvent);
}

void CAnalytics::PostData(const QString&)
{
    // Nothing leaves the program.
}
