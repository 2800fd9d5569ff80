/*
 * Searches the listed codes in order, so the first of two equal codes wins, and returns a pointer
 * into the table's own list that must not outlive the table.
 */
#include "gateway/ResponseCodeTable.h"

ResponseCodeTable::ResponseCodeTable(std::initializer_list<ResponseCodeEntry> entries)
    : m_entries(entries)
{
}

const ResponseCodeEntry* ResponseCodeTable::find(int code) const
{
    for (const ResponseCodeEntry& entry : m_entries) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}
