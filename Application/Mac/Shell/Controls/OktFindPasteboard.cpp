/*
 * Keeps the search text and a write counter in one function-local static, created on first use and
 * held in memory only.
 */
#include "OktFindPasteboard.h"

namespace {

struct FindPasteboardContent {
    std::string text;
    unsigned changes = 0;
};

FindPasteboardContent& FindPasteboard()
{
    static FindPasteboardContent content;
    return content;
}

}  // namespace

const std::string& OktFindPasteboard::GetString()
{
    return FindPasteboard().text;
}

void OktFindPasteboard::SetString(const std::string& text)
{
    FindPasteboard().text = text;
    // Counts writes, not differences: setting the same text again raises it too.
    ++FindPasteboard().changes;
}

unsigned OktFindPasteboard::GetChangeCount()
{
    return FindPasteboard().changes;
}
