/*
 * Copies a split message into the receipt record and its line count into the counter of the family
 * or the one the caller names.
 */
#include "receipts/MessageReceipt.h"

int& MessageReceipt::lineCountOf(MessageFamily family)
{
    switch (family) {
    case MessageFamily::TelWomOto:
        return lineCountTelWomOto;
    case MessageFamily::PgnNpln:
        return lineCountPgn;
    case MessageFamily::Adr:
        return lineCountAdr;
    case MessageFamily::Suf:
        break;
    }
    return lineCountSuf;
}

void MessageReceipt::takeSplit(const MessageLineSplit& split, MessageFamily family)
{
    // The null member pointer leaves the count alone there; the next line sets it by family.
    takeSplit(split, nullptr);
    lineCountOf(family) = split.lineCount;
}

void MessageReceipt::takeSplit(const MessageLineSplit& split, int MessageReceipt::*lineCount)
{
    message = split.message;
    joinedLines = split.joinedLines;
    if (lineCount)
        this->*lineCount = split.lineCount;
}
