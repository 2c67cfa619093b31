/*
 * Turns HTML from other programs into notes text, and notes text into an HTML page. Reading goes
 * through ToXhtml: the bytes become clean UTF-8, then one forward pass rewrites the loose markup
 * as well-formed XHTML, which CktNotesXhtmlReader parses into paragraphs and runs. That pass keeps
 * a stack of open elements, and an end tag is written only by taking its element off the stack, so
 * tags left open or wrongly nested still come out balanced. Text is decoded to plain characters
 * before it is escaped again, in that order, so that nothing is escaped twice. Writing takes the
 * XHTML of CktNotesXhtmlWriter and swaps its outer element for an HTML head and body.
 */
#include "CktNotesHtml.h"

#include "CString.h"
#include "CktNotesXhtmlReader.h"
#include "CktNotesXhtmlWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace CktNotesHtmlDetail {

// Used in both directions: Run opens its output with it, and Write strips it from the writer's
// output. It must equal the writer's opening to the letter, or Write leaves that element standing
// inside the new body.
constexpr const char* kXhtmlStart = "<html xmlns=\"http://www.w3.org/1999/xhtml\">";
// Deeper nesting is read as text of the elements already open.
constexpr size_t kMaxDepth = 256;

// Only ASCII is compared, so no byte of a longer UTF-8 sequence matches. A no-break space (0xC2
// 0xA0) therefore does not count as white space and survives CollapseSpaces.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Changes ASCII letters only and leaves the bytes of other characters alone. HTML names ignore
// case while XML names do not, so tags are lowered before they are compared or written.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsAnyOf(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char* one) { return name == one; });
}

// A name that is a plain XML name without a prefix.
bool IsPlainName(const std::string& name)
{
    // A name such as "o:p" fails on its colon. Its prefix would have to be declared in the XHTML,
    // and no such declaration is written.
    if (name.empty() || !IsLetter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'; });
}

// Characters that XML 1.0 allows.
bool IsXmlCharacter(uint32_t code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
           (code >= 0x10000 && code <= 0x10FFFF);
}

// The character as UTF-8; nothing for one that XML does not allow.
std::string Utf8Of(uint32_t code)
{
    if (!IsXmlCharacter(code))
        return std::string();
    // CString takes UTF-16 here, so a code above 0xFFFF is split into a surrogate pair. For
    // 0x1F600 the remainder is 0xF600: its upper bits 0x3D give 0xD83D and its lower ten bits
    // 0x200 give 0xDE00.
    std::u16string units;
    if (code >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(code);
    }
    return CString(units.data(), static_cast<unsigned long>(units.size())).GetUTF8();
}

// The next code point of UTF-8 text, or none (-1) for a byte that starts no valid sequence.
int64_t NextCodePoint(const std::string& text, size_t& index)
{
    // The index must lie inside the text. It moves past the sequence only on success, so after -1
    // it still stands at the offending byte.
    const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(index);
    // The leading bits tell the length: 110 means two bytes, 1110 three, 11110 four. A
    // continuation byte (10xxxxxx) or 0xF8 and above gives 0, which is refused, as is a sequence
    // cut off by the end of the text.
    size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || index + length > text.size())
        return -1;
    uint32_t code = length == 1 ? first : length == 2 ? (first & 0x1F) : length == 3 ? (first & 0x0F) : (first & 0x07);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(index + k) & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (byte(index + k) & 0x3F);
    }
    // The smallest code that needs each length, indexed by length. It refuses overlong forms: 0xC0
    // 0x80 decodes to 0, which is below 0x80.
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    index += length;
    return code;
}

// The bytes as UTF-8 holding only XML characters: UTF-16 with a byte-order mark is converted,
// a UTF-8 byte-order mark dropped, and text that is not UTF-8 read as Latin-1.
std::string ToUtf8(const std::string& bytes)
{
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    std::u16string units;
    const auto converted = [&units] {
        // Unpaired surrogates and characters XML does not allow go.
        std::u16string kept;
        for (size_t index = 0; index < units.size(); ++index) {
            const char16_t unit = units[index];
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            // A valid pair is copied whole, and the inner increment skips its second half, which
            // would otherwise be looked at alone and dropped.
            if (high && index + 1 < units.size() && units[index + 1] >= 0xDC00 && units[index + 1] <= 0xDFFF) {
                kept += unit;
                kept += units[++index];
            } else if (!high && !(unit >= 0xDC00 && unit <= 0xDFFF) && IsXmlCharacter(unit)) {
                kept += unit;
            }
        }
        return CString(kept.data(), static_cast<unsigned long>(kept.size())).GetUTF8();
    };
    if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
        const bool little = byte(0) == 0xFF;
        // Starts behind the two bytes of the mark. An odd byte left at the end is half a unit and
        // is ignored.
        for (size_t index = 2; index + 1 < bytes.size(); index += 2)
            units += static_cast<char16_t>(little ? byte(index) | (byte(index + 1) << 8) : (byte(index) << 8) | byte(index + 1));
        return converted();
    }
    const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::string out;
    for (size_t index = start; index < bytes.size();) {
        const size_t at = index;
        const int64_t code = NextCodePoint(bytes, index);
        // One bad sequence discards what was gathered so far and rereads the whole input as
        // Latin-1, each byte being its own code. In "caf\xE9 au", 0xE9 announces three bytes but a
        // space follows, so the text is taken as Latin-1 and the byte becomes an e with an acute
        // accent.
        if (code < 0) {
            for (size_t k = start; k < bytes.size(); ++k)
                units += static_cast<char16_t>(byte(k));
            return converted();
        }
        if (IsXmlCharacter(static_cast<uint32_t>(code)))
            out.append(bytes, at, index - at);
    }
    return out;
}

struct NamedEntity {
    const char* name;
    uint32_t code;
};

// XML itself knows only the first five names; one such as nbsp would be undefined in the XHTML, so
// the character takes its place. Case matters in the lookup, as auml and Auml are different
// letters.
constexpr NamedEntity kEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},    {"nbsp", 0xA0},
    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"shy", 0xAD},     {"ndash", 0x2013}, {"mdash", 0x2014},
    {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"bull", 0x2022},  {"hellip", 0x2026}, {"euro", 0x20AC}, {"laquo", 0xAB},   {"raquo", 0xBB},   {"middot", 0xB7},
    {"deg", 0xB0},     {"times", 0xD7},   {"divide", 0xF7},  {"para", 0xB6},    {"sect", 0xA7},    {"pound", 0xA3},
    {"yen", 0xA5},     {"cent", 0xA2},    {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},    {"Auml", 0xC4},
    {"Ouml", 0xD6},    {"Uuml", 0xDC},    {"szlig", 0xDF},   {"eacute", 0xE9},  {"egrave", 0xE8},  {"agrave", 0xE0},
    {"ccedil", 0xE7},  {"ecirc", 0xEA},   {"iuml", 0xEF},    {"Eacute", 0xC9},  {"aacute", 0xE1},  {"oacute", 0xF3},
    {"iacute", 0xED},  {"uacute", 0xFA},  {"ntilde", 0xF1},  {"thinsp", 0x2009}, {"ensp", 0x2002}, {"emsp", 0x2003},
};

// The text with its character references made characters; an unknown reference stays as text.
std::string DecodeEntities(std::string_view text)
{
    std::string out;
    for (size_t index = 0; index < text.size();) {
        if (text[index] != '&') {
            out += text[index++];
            continue;
        }
        // A reference is short: its ';' is looked for only that far.
        const size_t end = text.substr(0, std::min(text.size(), index + 13)).find(';', index);
        // With no ';' among the next twelve characters the '&' is plain text, as in "AT&T", and
        // scanning goes on with the character after it.
        if (end == std::string_view::npos) {
            out += text[index++];
            continue;
        }
        const std::string name(text.substr(index + 1, end - index - 1));
        bool known = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            // The digits are checked first because strtoul would also take signs and leading
            // spaces, and stop silently at a wrong character. "&#x;" has no digits and stays as
            // text.
            const bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
            });
            if (valid) {
                const unsigned long code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
                // A number beyond Unicode, including one strtoul caps on overflow, is passed as 0,
                // for which Utf8Of gives nothing. The reference still counts as known, so it
                // vanishes instead of showing as text. "&#65;" has the digits "65" and gives "A".
                out += Utf8Of(code <= 0x10FFFF ? static_cast<uint32_t>(code) : 0);
                known = true;
            }
        } else {
            for (const NamedEntity& entity : kEntities) {
                if (name == entity.name) {
                    out += Utf8Of(entity.code);
                    known = true;
                    break;
                }
            }
        }
        if (known)
            index = end + 1;
        else
            out += text[index++];
    }
    return out;
}

// An attribute's value between double quotes.
std::string EscapeAttribute(const std::string& value)
{
    // The value arrives decoded, so each '&' in it is a real character and is escaped exactly
    // once. Single quotes can stay because the value is written between double ones.
    std::string out;
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// White space runs as one space, as HTML shows them; blank text that breaks a line is the
// layout of the file and goes.
std::string CollapseSpaces(const std::string& text)
{
    // Blank text without a line break is kept as one space, since it may part two words, as
    // between "</b> <i>". With a break, as in "\n  ", it gives nothing.
    if (std::all_of(text.begin(), text.end(), IsSpace))
        return text.find_first_of("\r\n") != std::string::npos || text.empty() ? std::string() : std::string(" ");
    std::string out;
    bool space = false;
    for (char c : text) {
        if (IsSpace(c)) {
            space = true;
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    // A space at either end is kept, because the neighbouring word may stand in another element:
    // in "a <b>b</b>" the first piece must stay "a ".
    if (space)
        out += ' ';
    return out;
}

// Rewrites HTML as well-formed XHTML in one pass. Each name in m_open has its start tag in m_out
// and its end tag still to come. m_itemStarts holds one entry for each "li" in that stack and
// m_preformatted counts its "pre" entries, so elements must be pushed in StartTag and popped in
// Close, where all three are kept in step.
class Tidier {
public:
    explicit Tidier(const std::string& html) : m_html(html) {}

    std::string Run()
    {
        m_out = std::string(kXhtmlStart) + "<body>";
        size_t index = 0;
        while (index < m_html.size()) {
            if (m_html[index] != '<') {
                const size_t next = std::min(m_html.find('<', index), m_html.size());
                Text(std::string_view(m_html).substr(index, next - index));
                index = next;
            } else if (m_html.compare(index, 4, "<!--") == 0) {
                // Comments are tested before other "<!" markup because they may contain '>'. One
                // that is never closed takes the rest of the input with it.
                const size_t end = m_html.find("-->", index + 4);
                index = end == std::string::npos ? m_html.size() : end + 3;
            } else if (index + 1 < m_html.size() && (m_html[index + 1] == '!' || m_html[index + 1] == '?')) {
                // Only the declaration itself goes, up to its first '>'. In "<![if
                // x]>text<![endif]>" the text between the two is kept.
                const size_t end = m_html.find('>', index);
                index = end == std::string::npos ? m_html.size() : end + 1;
            } else if (index + 1 < m_html.size() && m_html[index + 1] == '/') {
                index = EndTag(index);
            } else if (index + 1 < m_html.size() && IsLetter(m_html[index + 1])) {
                index = StartTag(index);
            } else {
                // A '<' that begins no tag is a character of the text, as in "1 < 2"; Text escapes
                // it.
                Text("<");
                ++index;
            }
        }
        // Elements the input left open are ended here, innermost first, before the body is closed.
        while (!m_open.empty())
            Close();
        m_out += "</body></html>";
        return m_out;
    }

private:
    void Text(std::string_view text)
    {
        // Decoding comes before collapsing, so a "&nbsp;" is already a character that
        // CollapseSpaces leaves alone, while a "&#32;" collapses like a typed space.
        const std::string decoded = DecodeEntities(text);
        // The writer's escaping, which the reader undoes: runs of spaces survive as no-break
        // spaces. Preformatted lines keep their breaks.
        if (m_preformatted == 0) {
            m_out += CktNotesXhtmlWriter::EscapeText(CollapseSpaces(decoded));
            return;
        }
        // Inside "pre" no spaces are collapsed and each line feed becomes a break: "a\nb" gives
        // "a<br/>b". The piece after the last line feed is written below without one.
        size_t start = 0;
        for (size_t end = decoded.find('\n'); end != std::string::npos; start = end + 1, end = decoded.find('\n', start))
            m_out += CktNotesXhtmlWriter::EscapeText(decoded.substr(start, end - start)) + "<br/>";
        m_out += CktNotesXhtmlWriter::EscapeText(decoded.substr(start));
    }

    std::string ReadName(size_t& index) const
    {
        // Moves the caller's index to the character that ended the name, so reading goes on from
        // there.
        const size_t start = index;
        while (index < m_html.size() && !IsSpace(m_html[index]) && m_html[index] != '>' && m_html[index] != '/')
            ++index;
        return Lower(m_html.substr(start, index - start));
    }

    size_t EndTag(size_t index)
    {
        index += 2;
        const std::string name = ReadName(index);
        const size_t end = m_html.find('>', index);
        const auto open = std::find(m_open.rbegin(), m_open.rend(), name);
        if (open != m_open.rend()) {
            // The distance counts from the bottom of the stack and includes the element found.
            // With ul, li, b open, "</li>" gives 2, so b and li are closed and ul stays. An end
            // tag whose element is not open writes nothing.
            const size_t depth = static_cast<size_t>(std::distance(open, m_open.rend()));
            while (m_open.size() >= depth)
                Close();
        }
        return end == std::string::npos ? m_html.size() : end + 1;
    }

    size_t StartTag(size_t index)
    {
        ++index;
        const std::string name = ReadName(index);
        // The attributes, each once, and whether the tag closes itself.
        std::vector<std::pair<std::string, std::string>> attributes;
        std::unordered_set<std::string> seen;
        bool selfClosing = false;
        while (index < m_html.size() && m_html[index] != '>') {
            if (IsSpace(m_html[index])) {
                ++index;
                continue;
            }
            if (m_html[index] == '/') {
                // Holds only if no attribute follows; the next attribute sets it back. White space
                // after the slash does not matter, so "<br / >" still closes itself.
                selfClosing = true;
                ++index;
                continue;
            }
            selfClosing = false;
            const size_t start = index;
            // A '/' ends the name only directly before '>'. The loop may read an empty name when
            // it meets a stray '=', but that sign is consumed below, so the scan always moves on.
            while (index < m_html.size() && !IsSpace(m_html[index]) && m_html[index] != '>' && m_html[index] != '=' &&
                   !(m_html[index] == '/' && index + 1 < m_html.size() && m_html[index + 1] == '>'))
                ++index;
            const std::string attribute = Lower(m_html.substr(start, index - start));
            while (index < m_html.size() && IsSpace(m_html[index]))
                ++index;
            std::string value;
            if (index < m_html.size() && m_html[index] == '=') {
                ++index;
                while (index < m_html.size() && IsSpace(m_html[index]))
                    ++index;
                if (index < m_html.size() && (m_html[index] == '"' || m_html[index] == '\'')) {
                    const char quote = m_html[index++];
                    // A quoted value may contain '>' without ending the tag. When the closing
                    // quote is missing, the value runs to the end of the input.
                    const size_t end = std::min(m_html.find(quote, index), m_html.size());
                    value = m_html.substr(index, end - index);
                    index = std::min(end + 1, m_html.size());
                } else {
                    // An unquoted value keeps its slashes, as addresses need them: "<a href=x/>"
                    // has the value "x/" and does not close itself.
                    const size_t start2 = index;
                    while (index < m_html.size() && !IsSpace(m_html[index]) && m_html[index] != '>')
                        ++index;
                    value = m_html.substr(start2, index - start2);
                }
            }
            // XML refuses an attribute given twice, so the first one wins: "class=a class=b" keeps
            // "a". A further xmlns is left out because it could move the element out of the XHTML
            // namespace set on the root.
            if (IsPlainName(attribute) && attribute != "xmlns" && seen.insert(attribute).second)
                attributes.emplace_back(attribute, DecodeEntities(value));
        }
        index = std::min(index + 1, m_html.size());

        if (IsAnyOf(name, {"script", "style", "title", "textarea", "head", "noscript", "template", "xml"})) {
            // Their content is no text of the notes: everything up to their end goes. Without an
            // end there is none further on either, which later ones of the name need not look for.
            size_t& unended = m_unendedFrom[name];
            // Zero is what the map gives for a name not yet recorded; a real position is greater,
            // as a tag has been read before it. Without this memory, many unclosed tags of one
            // name would each scan the rest of the input.
            if (unended != 0 && unended <= index)
                return index;
            for (size_t close = m_html.find("</", index); close != std::string::npos; close = m_html.find("</", close + 2)) {
                size_t after = close + 2;
                if (ReadName(after) == name) {
                    const size_t end = m_html.find('>', after);
                    return end == std::string::npos ? m_html.size() : end + 1;
                }
            }
            unended = index;
            return index;
        }
        // Only the tag is dropped; the text inside it is still read. Run writes its own html and
        // body, and because these names never enter m_open, a "</body>" in mid-file does nothing.
        if (!IsPlainName(name) || name == "html" || name == "body")
            return index;
        // This must come before the test for a list item below, as it can close elements and so
        // change which one is innermost.
        CloseImplied(name);
        if ((name == "p" || name == "div") && !m_open.empty() && m_open.back() == "li") {
            // A paragraph in a list item is the item's own line; a further one breaks the line.
            // What of the item was looked at once is not looked at again.
            ItemStart& item = m_itemStarts.back();
            // In "<li><p>a</p><p>b</p></li>" the first paragraph finds nothing after "<li>" and
            // writes nothing; the second finds "a" and writes the break, giving
            // "<li>a<br/>b</li>". The paragraph is never pushed, so its end tag has nothing of its
            // own to close.
            item.filled = item.filled || !std::all_of(m_out.begin() + static_cast<std::ptrdiff_t>(item.looked), m_out.end(), IsSpace);
            item.looked = m_out.size();
            if (item.filled)
                m_out += "<br/>";
            return index;
        }
        const bool isVoid = IsAnyOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                                           "track", "wbr"});
        // Void elements are still written at the limit, since they take no place on the stack.
        if (!isVoid && m_open.size() >= kMaxDepth)
            return index;
        m_out += "<" + name;
        for (const auto& [attribute, value] : attributes)
            m_out += " " + attribute + "=\"" + EscapeAttribute(value) + "\"";
        // An element written this way is not pushed, so no end tag follows it and the counters for
        // "li" and "pre" stay as they are.
        if (isVoid || selfClosing) {
            m_out += "/>";
        } else {
            m_out += ">";
            m_open.push_back(name);
            if (name == "li")
                m_itemStarts.push_back({m_out.size(), false});
            if (name == "pre")
                ++m_preformatted;
        }
        return index;
    }

    // The open element of the name, when it is open inside the innermost of the bounds.
    bool IsOpenWithin(const std::string& name, std::initializer_list<const char*> bounds) const
    {
        // Searches from the innermost element outwards. The name is compared before the bounds, so
        // a name that is itself a bound can still be found.
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
            if (*open == name)
                return true;
            if (IsAnyOf(*open, bounds))
                return false;
        }
        return false;
    }

    void CloseTo(const std::string& name)
    {
        // Also closes everything opened inside the element. Callers make sure that the name is
        // open; otherwise the whole stack would be emptied.
        while (!m_open.empty()) {
            const bool last = m_open.back() == name;
            Close();
            if (last)
                return;
        }
    }

    // A block ends an open paragraph; an item, row or cell ends the one before it.
    void CloseImplied(const std::string& name)
    {
        if (IsAnyOf(name, {"p", "div", "ul", "ol", "li", "dl", "dt", "dd", "table", "tr", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6",
                           "blockquote", "pre", "hr"}) &&
            IsOpenWithin("p", {"li", "td", "th", "div", "blockquote", "table"}))
            CloseTo("p");
        // The list bounds protect nesting: in "<ul><li>a<li>b" the second item ends the first, but
        // in "<ul><li>a<ul><li>b" the search stops at the inner list and the outer item stays
        // open.
        if (name == "li" && IsOpenWithin("li", {"ul", "ol"}))
            CloseTo("li");
        if ((name == "td" || name == "th") && (IsOpenWithin("td", {"tr", "table"}) || IsOpenWithin("th", {"tr", "table"})))
            CloseTo(IsOpenWithin("td", {"tr", "table"}) ? "td" : "th");
        if (name == "tr" && IsOpenWithin("tr", {"table"}))
            CloseTo("tr");
    }

    // Needs a non-empty stack. The counters are adjusted before the pop, while the name can still
    // be read.
    void Close()
    {
        if (m_open.back() == "pre")
            --m_preformatted;
        if (m_open.back() == "li")
            m_itemStarts.pop_back();
        m_out += "</" + m_open.back() + ">";
        m_open.pop_back();
    }

    // A reference, not a copy: the text must outlive the Tidier, which is why ToXhtml keeps it in
    // a local variable.
    const std::string& m_html;
    std::string m_out;
    std::vector<std::string> m_open;
    // Of each open list item: how far its content in the output was looked at, and whether that
    // held more than white space.
    struct ItemStart {
        // An offset into m_out, starting just behind the "<li>" tag. Output is only appended to,
        // so it stays valid, and each search for content resumes where the last one stopped.
        size_t looked;
        bool filled;
    };
    std::vector<ItemStart> m_itemStarts;
    // Of the elements whose content goes: where one was found to have no end tag after it.
    std::unordered_map<std::string, size_t> m_unendedFrom;
    int m_preformatted = 0;
};

}  // namespace CktNotesHtmlDetail

std::string CktNotesHtml::Write(const CktNotesRichText& text)
{
    std::string xhtml = CktNotesXhtmlWriter::Write(text, {});
    const std::string start = CktNotesHtmlDetail::kXhtmlStart;
    // Both ends are removed only when they match exactly; otherwise the text goes into the body
    // unchanged.
    if (xhtml.compare(0, start.size(), start) == 0)
        xhtml.erase(0, start.size());
    const std::string end = "</html>";
    if (xhtml.size() >= end.size() && xhtml.compare(xhtml.size() - end.size(), end.size(), end) == 0)
        xhtml.erase(xhtml.size() - end.size());
    return "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/></head><body>" + xhtml + "</body></html>";
}

std::string CktNotesHtml::ToXhtml(const std::string& html)
{
    const std::string text = CktNotesHtmlDetail::ToUtf8(html);
    return CktNotesHtmlDetail::Tidier(text).Run();
}

bool CktNotesHtml::Read(const std::string& html, CktNotesRichText& text)
{
    // Emptied first, so that input refused for its size leaves no earlier notes behind.
    text = CktNotesRichText();
    if (html.size() > kMaxHtmlBytes)
        return false;
    CktNotesXhtmlReader::ImageMap imageMap;
    if (CktNotesXhtmlReader::Read(ToXhtml(html), text, imageMap) == CktNotesXhtmlReader::Result::Failed)
        return false;
    // Pictures of another program are not fetched; the white space that opens or ends a
    // paragraph is the file's layout.
    for (CktNotesParagraph& paragraph : text.paragraphs) {
        // Picture runs go before the trimming, so that the first and last runs looked at below are
        // text.
        paragraph.runs.erase(std::remove_if(paragraph.runs.begin(), paragraph.runs.end(), [](const CktNotesRun& run) { return run.picture >= 0; }),
                             paragraph.runs.end());
        if (!paragraph.runs.empty()) {
            std::string& first = paragraph.runs.front().text;
            // In a run of nothing but white space no other character is found: the minimum then
            // clears the whole string here, and below npos + 1 wraps to 0 and does the same. A
            // paragraph with a single run is trimmed at both ends through the same string.
            first.erase(0, std::min(first.size(), first.find_first_not_of(" \t\r\n")));
            std::string& last = paragraph.runs.back().text;
            last.erase(last.find_last_not_of(" \t\r\n") + 1);
        }
    }
    // Possible only now that no run refers to a picture by its index.
    text.pictures.clear();
    text.Normalize();
    // False as well when nothing is left, for instance when the HTML held only a picture.
    return !text.IsEmpty();
}
