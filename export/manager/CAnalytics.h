#pragma once

#include <QString>

#include <map>
#include <string>

// The usage-event service. Events are formatted, and the sending step sends nothing.
class CAnalytics
{
public:
    static CAnalytics* Get();

    void EventInternal(QString strType, const std::map<std::string, std::string>& mapFields);
    // The text of the last event formatted, for inspection.
    const QString& GetLastEvent() const { return m_strLastEvent; }
    int GetEventCount() const { return m_nEvents; }

private:
    void PostData(const QString& strJson);

    QString m_strLastEvent;
    int m_nEvents = 0;
};
