#include "FuzzTargets.h"

#include "CktNotesHtml.h"
#include "CktNotesRichText.h"
#include "FuzzDocumentSupport.h"

#include <string>

namespace TlFuzz {
namespace {

// The characters of the text but white space (no-break spaces and line breaks included), which
// a copy and a paste may lay out otherwise.
std::string FuzzNotesHtmlInk(const CktNotesRichText& text)
{
    const std::string plain = text.GetPlainText();
    std::string ink;
    for (size_t index = 0; index < plain.size(); ++index) {
        const char c = plain[index];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')
            continue;
        if (c == '\xC2' && index + 1 < plain.size() && plain[index + 1] == '\xA0') {
            ++index;
            continue;
        }
        ink += c;
    }
    return ink;
}

}  // namespace
}  // namespace TlFuzz

bool TlFuzz::ReadNotesHtml(const uint8_t* data, size_t size)
{
    FuzzHost();
    CktNotesRichText text;
    if (!CktNotesHtml::Read(std::string(reinterpret_cast<const char*>(data), size), text))
        return false;
    // What was pasted, copied out of the notes as HTML, pastes again with the same characters.
    CktNotesRichText again;
    if (!CktNotesHtml::Read(CktNotesHtml::Write(text), again) || FuzzNotesHtmlInk(again) != FuzzNotesHtmlInk(text))
        __builtin_trap();
    return true;
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::ReadNotesHtml)
#endif
