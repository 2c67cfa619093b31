/*
 * Turns notes XHTML into plain UTF-16 text and carries edits of that text back into the markup.
 * Parse rebuilds the text, the byte range behind each UTF-16 unit and the link ranges together, so
 * one plain-text position fits all three. Replace edits the XHTML bytes through those ranges and
 * parses again. All this touches only the object's own copy; the topic changes when Store runs.
 */
#include "CktTopicNotesText.h"

#include "CMemFile.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"
#include "CktXmlMemoryFile.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool TopicNotesIsBlockEnd(std::string_view name)
{
    static const char* const blocks[] = {"p", "div", "li", "br", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre"};
    for (const char* block : blocks) {
        if (name == block)
            return true;
    }
    return false;
}

bool TopicNotesIsSkipped(std::string_view name)
{
    return name == "head" || name == "style" || name == "script" || name == "title";
}

// The code point of an entity's body ("amp", "#38", "#x26"); 0 when unknown.
uint32_t TopicNotesEntity(std::string_view body)
{
    if (body == "amp")
        return '&';
    if (body == "lt")
        return '<';
    if (body == "gt")
        return '>';
    if (body == "quot")
        return '"';
    if (body == "apos")
        return '\'';
    if (body == "nbsp")
        return 0xA0;
    if (body.size() < 2 || body[0] != '#')
        return 0;
    // Example: "#x26" is read from index 2 in base 16 and gives 2 * 16 + 6 = 38, the ampersand;
    // "#38" is read from index 1 in base 10 and gives the same.
    const bool hex = body[1] == 'x' || body[1] == 'X';
    uint32_t value = 0;
    for (size_t index = hex ? 2 : 1; index < body.size(); ++index) {
        const char c = body[index];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return 0;
        value = value * (hex ? 16 : 10) + digit;
        // Checked after each digit, so the value cannot wrap around 32 bits however many digits
        // the body has.
        if (value > 0x10FFFF)
            return 0;
    }
    return value;
}

// Decodes one UTF-8 sequence at index; advances it. A malformed byte gives U+FFFD.
uint32_t TopicNotesDecodeUtf8(const std::string& text, size_t& index)
{
    // The index passes the lead byte before any check, so a malformed byte still moves the
    // caller's loop forward.
    const auto byte = static_cast<unsigned char>(text[index++]);
    if (byte < 0x80)
        return byte;
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. Example: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t value = byte & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // A byte that does not continue the sequence stays unread and is decoded next in its own
        // right.
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80)
            return 0xFFFD;
        value = (value << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    return value;
}

void TopicNotesAppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The replacement as XHTML character data.
std::string TopicNotesEscape(const CString& text)
{
    std::string out;
    const char16_t* units = text.GetUTF16Ptr();
    const int length = text.GetLength();
    for (int index = 0; index < length; ++index) {
        uint32_t c = units[index];
        // Joins a surrogate pair before encoding, since UTF-8 holds it as one four-byte sequence.
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && index + 1 < length && units[index + 1] >= 0xDC00 && units[index + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++index] - 0xDC00);
        // Escaping keeps the replacement from opening a tag or an entity. A carriage return is
        // dropped with the other control characters, so a CR LF pair yields a single br element.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\n')
            out += "<br/>";
        else if (c < 0x20 && c != '\t')
            continue;
        else
            TopicNotesAppendUtf8(out, c);
    }
    return out;
}

}  // namespace

CktTopicNotesText::CktTopicNotesText(CktTopic* topic)
{
    Read(topic);
}

void CktTopicNotesText::Read(CktTopic* topic)
{
    m_pTopic = topic;
    m_modified = false;
    m_xhtml.clear();
    m_units.clear();
    m_links.clear();
    if (!m_plain.IsEmpty())
        m_plain = CString();
    CktNotesGroupProperty* notes = topic != nullptr ? topic->FindNotesGroupProperty() : nullptr;
    CktNotesXhtmlDataProperty* xhtml = notes != nullptr ? notes->FindNotesXhtmlDataProperty() : nullptr;
    if (xhtml == nullptr || xhtml->IsEmpty())
        return;
    // The fragment's bytes straight into the buffer, without a file in between.
    CFile* fragment = xhtml->GetFragmentMemoryFile();
    fragment->SeekToBegin();
    m_xhtml.resize(static_cast<size_t>(fragment->GetLength()));
    // Shrinks the buffer to the count actually read, so that a short read leaves no zero bytes for
    // Parse to take as text.
    if (!m_xhtml.empty())
        m_xhtml.resize(fragment->Read(m_xhtml.data(), static_cast<unsigned>(m_xhtml.size())));
    Parse();
}

CktTopicNotesText::CktTopicNotesText(const std::string& xhtml) : m_xhtml(xhtml)
{
    Parse();
}

// Each UTF-16 unit added to the text gets exactly one entry in m_units at the same index. Replace
// relies on this, so any new branch that appends text must push a unit too.
void CktTopicNotesText::Parse()
{
    std::u16string& plain = m_plainUnits;
    plain.clear();
    m_units.clear();
    m_links.clear();
    int linkStart = -1;
    int skipped = 0;
    // Without a body tag the whole input counts as content; with one, text outside the body is
    // left out.
    bool inBody = m_xhtml.find("<body") == std::string::npos;
    const size_t size = m_xhtml.size();
    for (size_t index = 0; index < size;) {
        const char c = m_xhtml[index];
        if (c == '<') {
            const size_t tagStart = index;
            if (m_xhtml.compare(index, 4, "<!--") == 0) {
                const size_t end = m_xhtml.find("-->", index + 4);
                index = end == std::string::npos ? size : end + 3;
                continue;
            }
            const size_t end = m_xhtml.find('>', index);
            index = end == std::string::npos ? size : end + 1;
            std::string_view tag(m_xhtml.data() + tagStart + 1, index - tagStart - 2);
            if (tag.empty() || tag[0] == '?' || tag[0] == '!')
                continue;
            const bool closing = tag[0] == '/';
            const bool empty = tag.back() == '/';
            std::string_view name = tag.substr(closing ? 1 : 0);
            // Cuts the tag down to its local name: "/p" and "xhtml:p class" both give "p", and
            // "br/" gives "br".
            name = name.substr(0, std::min(name.find_first_of(" \t\r\n/"), name.size()));
            if (const size_t colon = name.find(':'); colon != std::string_view::npos)
                name = name.substr(colon + 1);
            if (name == "body") {
                inBody = !closing;
                continue;
            }
            // Only an anchor with an href opens a range. Example: in <p>a<a href="x">bc</a></p>
            // the link starts at 1 and ends at 3, so positions 1 and 2 are inside it.
            if (name == "a" && !closing && !empty && tag.find("href") != std::string_view::npos) {
                linkStart = static_cast<int>(plain.size());
            } else if (name == "a" && closing && linkStart >= 0) {
                m_links.emplace_back(linkStart, static_cast<int32_t>(plain.size()));
                linkStart = -1;
            }
            // A self-closed element has no end tag to lower the count again, so counting it would
            // hide all the text after it.
            if (TopicNotesIsSkipped(name) && !empty)
                skipped += closing ? -1 : 1;
            // Nested ends such as </li></div> give one break, not two, and no break comes before
            // the first text. The break's unit is an empty range at the tag, so replacing it
            // removes no markup.
            if (inBody && skipped <= 0 && TopicNotesIsBlockEnd(name) && (closing || empty) && !plain.empty()
                && plain.back() != u'\n') {
                plain += u'\n';
                m_units.push_back({static_cast<uint32_t>(tagStart), static_cast<uint32_t>(tagStart)});
            }
            continue;
        }
        const size_t unitStart = index;
        uint32_t code;
        if (c == '&') {
            const size_t semicolon = m_xhtml.find(';', index);
            // When the semicolon is 12 or more bytes away or the entity is unknown, the ampersand
            // stands for itself and only its own byte is consumed.
            code = semicolon != std::string::npos && semicolon - index < 12
                       ? TopicNotesEntity(std::string_view(m_xhtml.data() + index + 1, semicolon - index - 1))
                       : 0;
            index = code != 0 ? semicolon + 1 : index + 1;
            if (code == 0)
                code = '&';
        } else {
            code = TopicNotesDecodeUtf8(m_xhtml, index);
        }
        if (!inBody || skipped > 0)
            continue;
        // Line breaks in the source are mere spacing, so a line feed in the plain text can come
        // only from a block end.
        if (code == '\r' || code == '\n' || code == '\t')
            code = ' ';
        const Unit unit{static_cast<uint32_t>(unitStart), static_cast<uint32_t>(index)};
        // The first half of the pair owns all the bytes and the second gets an empty range behind
        // them, so Replace removes the bytes once.
        if (code >= 0x10000) {
            plain += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            plain += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            m_units.push_back(unit);
            m_units.push_back({unit.rawEnd, unit.rawEnd});
        } else {
            plain += static_cast<char16_t>(code);
            m_units.push_back(unit);
        }
    }
    CFStringRef copy = CFStringCreateWithCharacters(plain.data(), static_cast<CFIndex>(plain.size()));
    m_plain = CString(copy);
    CFRelease(copy);
}

bool CktTopicNotesText::IsInLink(int32_t position) const
{
    for (const auto& [start, end] : m_links) {
        if (start <= position && position < end)
            return true;
    }
    return false;
}

bool CktTopicNotesText::Replace(int32_t start, int32_t end, const CString& replacement)
{
    if (start < 0 || end < start || static_cast<size_t>(end) > m_units.size())
        return false;
    // The bytes of the range, as runs of adjacent units; the markup between runs stays.
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    for (int32_t index = start; index < end; ++index) {
        const Unit& unit = m_units[static_cast<size_t>(index)];
        if (unit.rawStart == unit.rawEnd)
            continue;
        if (!runs.empty() && runs.back().second == unit.rawStart)
            runs.back().second = unit.rawEnd;
        else
            runs.emplace_back(unit.rawStart, unit.rawEnd);
    }
    // Nothing to remove: the range is empty or covers only units without bytes, such as block
    // breaks. The replacement is then inserted before the unit at start, or behind the last unit
    // when start is the end of the text.
    if (runs.empty()) {
        const uint32_t at = static_cast<size_t>(start) < m_units.size() ? m_units[static_cast<size_t>(start)].rawStart
                            : m_units.empty()                           ? static_cast<uint32_t>(m_xhtml.size())
                                                                        : m_units.back().rawEnd;
        runs.emplace_back(at, at);
    }
    // Works from the last run back so that the offsets of earlier runs stay valid. Example: in
    // a<b>b</b>c the range [0, 3) has the runs 0-1, 4-5 and 9-10; replacing it with X leaves
    // X<b></b>.
    for (size_t run = runs.size(); run-- > 1;)
        m_xhtml.erase(runs[run].first, runs[run].second - runs[run].first);
    m_xhtml.replace(runs[0].first, runs[0].second - runs[0].first, TopicNotesEscape(replacement));
    m_modified = true;
    // The edit shifts the byte offsets, so units and links are rebuilt. Positions a caller found
    // behind the range no longer hold if the length changed.
    Parse();
    return true;
}

void CktTopicNotesText::Store()
{
    if (!m_modified || m_pTopic == nullptr)
        return;
    CktNotesXhtmlDataProperty* xhtml = m_pTopic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty();
    // Comes before the new data is read in, while the property still holds the state that undo has
    // to bring back.
    xhtml->EmitSettingRollbackDelta();
    CMemFile file;
    file.Write(m_xhtml.data(), static_cast<unsigned>(m_xhtml.size()));
    // Writing left the file position at the end, where the property would find nothing to read.
    file.SeekToBegin();
    xhtml->ReadXhtmlFromFile(&file);
    m_modified = false;
}
