// The gateway's display and message texts split into receipt lines.
#include "FuzzInput.h"
#include "gateway/GatewayMessageLines.h"
#include "receipts/MessageLineSplit.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QString text = fuzzText(data, size);
    // Each family has a try of its own, so a text that one family refuses with an exception still
    // goes through the others.
    for (const MessageFamily family : {MessageFamily::TelWomOto, MessageFamily::PgnNpln, MessageFamily::Adr, MessageFamily::Suf}) {
        try {
            const MessageLineSplit split = splitMessageLines(text, family);
            split.header();
            split.bodyLines();
        } catch (const std::exception&) {
        }
    }
    // The lines are one shared object for the whole run, so they are reset first; otherwise a
    // result could depend on the inputs before this one.
    GatewayMessageLines::reset();
    GatewayMessageLines& lines = GatewayMessageLines::instance();
    try {
        lines.split(text, LineSplit::postpaidElectricity);
    } catch (const std::exception&) {
    }
    try {
        lines.split(text, LineSplit::display);
    } catch (const std::exception&) {
    }
    return 0;
}
