#include "model/CMessageReporter.h"

#include "model/node/CNode.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <functional>
#include <thread>

int CMessageReporter::m_eWindowStyle = 0;
bool CMessageReporter::m_bFullMessage = true;

bool CMessageReporter::SNewMessage::operator<(const SNewMessage& other) const
{
    return MessageComesBefore(m_eMessage, other.m_eMessage);
}

void CMessageReporter::ReportNew(EMessage eMessage, SMessageReporterObject* pObject)
{
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsBrenvo())
        return;
    const size_t nList = std::hash<std::thread::id>{}(std::this_thread::get_id()) % c_nThreadLists;
    SThreadReports& list = m_vThreadReports[nList];
    std::lock_guard<std::mutex> lock(list.m_cMutex);
    list.m_vReports.push_back({eMessage, pObject});
}

void CMessageReporter::Forget(SMessageReporterObject* pObject)
{
    for (SNewMessage& message : m_vMessages)
        message.m_setObjects.erase(pObject);
}

void CMessageReporter::Add(EMessage eMessage, SMessageReporterObject* pObject)
{
    for (SNewMessage& message : m_vMessages)
    {
        if (message.m_eMessage == eMessage)
        {
            message.m_setObjects.insert(pObject);
            return;
        }
    }
    m_vMessages.push_back({eMessage, {pObject}});
}

void CMessageReporter::ConsolidateMessages()
{
    for (SThreadReports& list : m_vThreadReports)
    {
        std::lock_guard<std::mutex> lock(list.m_cMutex);
        for (const SNewReport& report : list.m_vReports)
        {
            if (report.m_eMessage == MESSAGE_FORGET)
                Forget(report.m_pObject);
            else
                Add(report.m_eMessage, report.m_pObject);
        }
        list.m_vReports.clear();
    }
    std::erase_if(m_vMessages, [](const SNewMessage& message) { return message.m_setObjects.empty(); });
    std::sort(m_vMessages.begin(), m_vMessages.end());
}

EMessage CMessageReporter::GetFirstNewMessage(int& nCount) const
{
    if (m_vMessages.empty())
        return MESSAGE_NONE;
    nCount = static_cast<int>(m_vMessages.front().m_setObjects.size());
    return m_vMessages.front().m_eMessage;
}

EMessage CMessageReporter::GetFirstNewMessageForNode(CNode* pNode, int& nCount) const
{
    SMessageReporterObject* pObject = pNode; // null stays null
    for (const SNewMessage& message : m_vMessages)
    {
        if (message.m_setObjects.count(pObject))
        {
            nCount = static_cast<int>(message.m_setObjects.size());
            return message.m_eMessage;
        }
    }
    nCount = 0;
    return MESSAGE_NONE;
}

const SMessageInfo* CMessageReporter::GetMessageData(EMessage eMessage)
{
    return GetMessageInfo(eMessage);
}

void CMessageReporter::Clear()
{
    for (SThreadReports& list : m_vThreadReports)
    {
        std::lock_guard<std::mutex> lock(list.m_cMutex);
        list.m_vReports.clear();
    }
    m_vMessages.clear();
}
