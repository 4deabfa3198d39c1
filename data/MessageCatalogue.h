#pragma once

#include <string>

// The number of a node or model message: its row in g_aMessages. Reporting code passes the row
// number; the reporter treats MESSAGE_FORGET as "drop every message of this object".
enum EMessage : int
{
    MESSAGE_NONE = -2,
    MESSAGE_FORGET = -1,
    MESSAGE_COUNT = 112
};

// One row of the message catalogue: kind (0 internal error, 1 error, 2 warning, 3 note), the key
// that orders every message list (lower first), a one-line title and a rich-text explanation.
struct SMessageInfo
{
    int m_nKind;
    int m_nSortKey;
    std::string m_strTitle;
    std::string m_strExplanation;
};

// The fixed catalogue, indexed by EMessage; built before main and never changed.
extern const SMessageInfo g_aMessages[MESSAGE_COUNT];

// The row of a message, or null for a number outside the catalogue.
const SMessageInfo* GetMessageInfo(int eMessage);

// Message order of every list: by sort key, then by number.
bool MessageComesBefore(int eFirst, int eSecond);
