#pragma once

#include "data/MessageCatalogue.h"

#include <array>
#include <mutex>
#include <set>
#include <vector>

class CNode;
struct SMessageReporterObject;

// Collects numbered messages against objects from any compute thread and folds them, after the
// compute, into one list per message with the objects concerned, in catalogue order.
class CMessageReporter
{
public:
    struct SNewReport
    {
        EMessage m_eMessage;
        SMessageReporterObject* m_pObject;
    };

    struct SNewMessage
    {
        EMessage m_eMessage;
        std::set<SMessageReporterObject*> m_setObjects;

        // By the catalogue's sort key, then by number.
        bool operator<(const SNewMessage& other) const;
    };

    CMessageReporter() = default;
    CMessageReporter(const CMessageReporter&) = delete;
    CMessageReporter& operator=(const CMessageReporter&) = delete;

    // Records one report; MESSAGE_FORGET drops the object's messages at the next consolidation.
    // Nothing is recorded in the host-integration mode. Safe from any thread.
    void ReportNew(EMessage eMessage, SMessageReporterObject* pObject);
    // Folds the raw reports into the consolidated list. Not while reports are being added.
    void ConsolidateMessages();
    // The first consolidated message and its object count; MESSAGE_NONE (count untouched) when empty.
    EMessage GetFirstNewMessage(int& nCount) const;
    // The first consolidated message concerning the node; MESSAGE_NONE and a count of 0 when none.
    EMessage GetFirstNewMessageForNode(CNode* pNode, int& nCount) const;
    static const SMessageInfo* GetMessageData(EMessage eMessage);
    void Clear();

    const std::vector<SNewMessage>& GetMessages() const { return m_vMessages; }

    // Which node messages the tree windows draw: 0 all, 1 errors and warnings, 2 errors only,
    // any other value none; and whether they draw the text or only the icon.
    static int m_eWindowStyle;
    static bool m_bFullMessage;

private:
    // Raw reports land in one of several lists chosen by the reporting thread, each with its own
    // lock, so threads rarely wait on each other and each thread's reports keep their order.
    // OpenMP thread numbers are not used: nested regions hand out the same numbers twice.
    struct SThreadReports
    {
        std::mutex m_cMutex;
        std::vector<SNewReport> m_vReports;
    };
    static constexpr size_t c_nThreadLists = 32;

    void Forget(SMessageReporterObject* pObject);
    void Add(EMessage eMessage, SMessageReporterObject* pObject);

    std::array<SThreadReports, c_nThreadLists> m_vThreadReports;
    std::vector<SNewMessage> m_vMessages;
};
