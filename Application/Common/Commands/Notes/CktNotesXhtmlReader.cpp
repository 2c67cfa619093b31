/*
 * Reads notes XHTML into paragraphs of formatted runs with their pictures. Read feeds the text to
 * an XML reader, which calls the content handler for each tag and piece of text; the handler keeps
 * stacks of inherited formats and block settings, gathers text until the next tag, and appends
 * runs to the last paragraph. Style attributes pass through PrePassStyle first, and picture
 * sources through LoadImageSource and the image provider, so a provider Scope must be alive during
 * Read for pictures to load. Limits on text, formats and pictures drop content and make the result
 * Truncated.
 */
#include "CktNotesXhtmlReader.h"

#include "CMemFile.h"
#include "CString.h"
#include "CktGuid.h"
#include "CktNotesImageProvider.h"
#include "CktNotesLinkForms.h"
#include "CktXmlException.h"
#include "CktXmlName.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlSimpleContentHandler.h"
#include "CktXmlSimpleReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

std::string NotesReaderLower(std::string text)
{
    // The character goes through unsigned char because tolower is undefined for the negative
    // values a plain char can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NotesReaderTrim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A length in points from "12pt", "12px", "12" or "1.5em" (of 12 points); -1 when unreadable.
double NotesReaderLength(const std::string& value)
{
    const std::string text = NotesReaderTrim(NotesReaderLower(value));
    if (text.empty())
        return -1.0;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The negated test also refuses a NaN, which strtod accepts as text, and the upper bound
    // refuses infinity.
    if (end == text.c_str() || !(number >= 0.0) || number > 10000.0)
        return -1.0;
    const std::string unit = NotesReaderTrim(end);
    // Points and pixels count alike, which fits PrePassStyle renaming pt to px without changing
    // the number.
    if (unit.empty() || unit == "pt" || unit == "px")
        return number;
    // strtod stops before the "e" of "em" because no exponent digits follow it, so 1.5em gives 1.5
    // and then 18 points.
    if (unit == "em")
        return number * 12.0;
    return -1.0;
}

// A colour "#rrggbb", "#rgb" or "rgb(r, g, b)"; false for anything else.
bool NotesReaderColor(const std::string& value, uint32_t& color)
{
    const std::string text = NotesReaderTrim(NotesReaderLower(value));
    if (text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdef", 1) == std::string::npos) {
        color = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
        return true;
    }
    if (text.size() == 4 && text[0] == '#' && text.find_first_not_of("0123456789abcdef", 1) == std::string::npos) {
        color = 0;
        for (size_t i = 1; i < 4; ++i) {
            const auto digit = static_cast<uint32_t>(std::strtoul(std::string(1, text[i]).c_str(), nullptr, 16));
            // Multiplying by 17 doubles a hex digit: #1af has the digits 1, 10 and 15, which
            // become 11, aa and ff, so the colour is 0x11AAFF.
            color = (color << 8) | (digit * 17);
        }
        return true;
    }
    if (text.rfind("rgb(", 0) == 0 && text.back() == ')') {
        uint32_t parts[3] = {0, 0, 0};
        const char* cursor = text.c_str() + 4;
        for (uint32_t& part : parts) {
            char* end = nullptr;
            const long value = std::strtol(cursor, &end, 10);
            // A part that does not start with a number fails the whole colour, and the caller's
            // value is still untouched. In rgb(10%, 0, 0) the percent sign stops the second part.
            if (end == cursor)
                return false;
            // Parts out of range are pulled in: rgb(300, 16, 0) gives 0xFF1000.
            part = static_cast<uint32_t>(std::clamp(value, 0L, 255L));
            cursor = end;
            while (*cursor == ' ' || *cursor == ',')
                ++cursor;
        }
        color = (parts[0] << 16) | (parts[1] << 8) | parts[2];
        return true;
    }
    static const std::pair<const char*, uint32_t> named[] = {{"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},
                                                              {"green", 0x008000}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00},
                                                              {"gray", 0x808080}, {"grey", 0x808080}};
    for (const auto& [name, value] : named) {
        if (text == name) {
            color = value;
            return true;
        }
    }
    return false;
}

// The "name: value" declarations of a style attribute, names in lower case.
std::vector<std::pair<std::string, std::string>> NotesReaderDeclarations(const std::string& style)
{
    std::vector<std::pair<std::string, std::string>> declarations;
    size_t start = 0;
    // The last part sets start one past the end of the style, which ends the loop. Empty parts
    // have no colon and add nothing.
    while (start <= style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string::npos)
            end = style.size();
        const std::string part = style.substr(start, end - start);
        const size_t colon = part.find(':');
        // Splits at the first colon, so a value may hold more of them. Values keep their case
        // because font names need it; ApplyStyle lowers them where case does not matter.
        if (colon != std::string::npos)
            declarations.emplace_back(NotesReaderLower(NotesReaderTrim(part.substr(0, colon))), NotesReaderTrim(part.substr(colon + 1)));
        start = end + 1;
    }
    return declarations;
}

// The character format an element hands to its content. Family and link are shared by the
// elements and runs they reach, never copied into each element.
struct NotesReaderFormat {
    // Without family and link.
    CktNotesTextFormat base;
    // Null for the notes default family.
    std::shared_ptr<const std::string> family;
    // Null when the content is in no link.
    std::shared_ptr<const std::string> link;
};

// The paragraph settings an element hands down, inherited like the character format but applied
// only when a paragraph starts.
struct NotesReaderBlock {
    int32_t alignment = 0;
    double indent = 0.0;
    bool bullet = false;
};

// Builds the rich text from the parser's events. The formats and blocks stacks hold one entry more
// than the elements stack, a root entry made by the constructor, so their back() is valid outside
// every element too. Start and end events must come in pairs, since each start pushes on the three
// stacks and each end pops them.
class CktNotesXhtmlContentHandler : public CktXmlSimpleContentHandler {
public:
    CktNotesXhtmlContentHandler(CktNotesRichText& text, CktNotesXhtmlReader::ImageMap& imageMap) : m_text(text), m_imageMap(imageMap)
    {
        m_formats.emplace_back();
        m_blocks.emplace_back();
        // One paragraph exists from the start, and none is ever removed, so Current() can take the
        // last without a check.
        m_text.paragraphs.emplace_back();
    }

    bool IsTruncated() const { return m_truncated; }

    void StartDocument() override {}
    // Text after the last tag has no further tag to flush it.
    void EndDocument() override { FlushText(); }

    void StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes) override
    {
        // The waiting text belongs to the parent, so it must be flushed before this element's
        // format goes on the stack.
        FlushText();
        m_afterEndTag = false;
        const std::string element = NotesReaderLower(name.GetLocalName().GetUTF8());
        // Pushed even for skipped elements, because EndElement pops for them as well.
        m_elements.push_back(element);
        m_formats.push_back(m_formats.back());
        m_blocks.push_back(m_blocks.back());
        // Once inside a skipped element, every nested start raises the depth and every end lowers
        // it, so reading resumes exactly when the outermost skipped element closes.
        if (m_skipDepth > 0 || element == "head" || element == "style" || element == "script" || element == "title") {
            ++m_skipDepth;
            return;
        }
        auto attribute = [&](const char16_t* local) {
            if (attributes == nullptr)
                return std::string();
            // Tries the attribute in the element's own namespace first, then without one, as
            // unprefixed XML attributes have none.
            const auto* pair = attributes->Lookup(CktXmlName(name.GetNamespaceUri(), CString(local)));
            if (pair == nullptr)
                pair = attributes->Lookup(CktXmlName(CString(), CString(local)));
            return pair != nullptr ? pair->m_value.GetUTF8() : std::string();
        };
        // A stack, so that after a nested table closes the cells of the outer one get their own
        // border colour again.
        if (element == "table")
            m_borderColors.push_back(attribute(u"bordercolor").empty() ? "#000000" : attribute(u"bordercolor"));
        const std::string style = CktNotesXhtmlReader::PrePassStyle(
            element, attribute(u"style"), m_borderColors.empty() ? std::string("#000000") : m_borderColors.back());
        NotesReaderFormat& format = m_formats.back();
        NotesReaderBlock& block = m_blocks.back();
        // Style goes first, so the element and its align attribute have the last word: a b element
        // with font-weight: normal is still bold.
        ApplyStyle(style, format, block);

        if (element == "b" || element == "strong")
            format.base.bold = true;
        else if (element == "i" || element == "em")
            format.base.italic = true;
        else if (element == "u")
            format.base.underline = true;
        else if (element == "font")
            ApplyFont(attribute(u"face"), attribute(u"size"), attribute(u"color"), format);
        else if (element == "a")
            SetLink(attribute(u"href"), attribute(u"name"), format);
        else if (element == "ul" || element == "ol") {
            // The outermost list adds no indent and each deeper one adds 36 points, so a list at
            // the third level has 72 when no style sets an indent.
            if (m_listDepth++ > 0)
                block.indent += 36.0;
        } else if (element == "br")
            BreakLine();
        else if (element == "img")
            AddPicture(attribute(u"src"));
        else if (element == "td" || element == "th") {
            // Cells of a row share one paragraph, with a tab before each cell but the first: three
            // cells give two tabs.
            if (m_cellsInRow++ > 0)
                AppendText("\t");
        } else if (element == "tr")
            m_cellsInRow = 0;

        const std::string align = NotesReaderLower(attribute(u"align"));
        if (!align.empty())
            block.alignment = align == "right" ? 1 : align == "center" ? 2 : align == "justify" ? 3 : 0;
        if (element == "li")
            block.bullet = true;
        // Comes last because StartBlock copies the alignment, indent and bullet settled above into
        // the paragraph.
        if (IsBlock(element))
            StartBlock();
    }

    void EndElement(const CktXmlName&) override
    {
        // Flushed before the pops, while the format of the closing element is still on top.
        FlushText();
        m_afterEndTag = true;
        if (m_elements.empty())
            return;
        const std::string element = m_elements.back();
        m_elements.pop_back();
        m_formats.pop_back();
        m_blocks.pop_back();
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return;
        }
        if (element == "ul" || element == "ol")
            m_listDepth = std::max(0, m_listDepth - 1);
        else if (element == "table" && !m_borderColors.empty())
            m_borderColors.pop_back();
        // The new paragraph is not made yet, only noted, so a closing block with nothing after it
        // leaves no empty paragraph behind.
        if (IsBlock(element))
            m_blockClosed = true;
    }

    void Characters(const char16_t* chars) override
    {
        if (m_skipDepth > 0)
            return;
        // A text may come in pieces: it is taken whole at the next tag.
        m_pendingText += CString(chars).GetUTF8();
        // Keeps a very long stretch of text without tags from growing in memory without bound.
        if (m_pendingText.size() > CktNotesXhtmlReader::kMaxTextBytes)
            FlushText();
    }

private:
    void FlushText()
    {
        if (m_pendingText.empty())
            return;
        std::string text;
        text.swap(m_pendingText);
        // A stored fragment has a line break after every end tag: the store's layout, not text.
        if (m_afterEndTag && text[0] == '\n')
            text.erase(0, 1);
        // Only the first text after an end tag loses a line break; a later piece keeps its own.
        m_afterEndTag = false;
        // White space between blocks is the file's layout, not text.
        const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
        // A blank without a line break between inline elements is real text: the space between a
        // bold and an italic word stays, while the same space after a closed paragraph is dropped.
        if (blank && (m_blockClosed || text.find('\n') != std::string::npos))
            return;
        // Any other line break in the text is white space: paragraphs come from the markup.
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        AppendText(RestoreSpaces(text));
    }

    static bool IsBlock(const std::string& element)
    {
        // Tables and lists themselves are not here, nor are cells: rows and items make the
        // paragraphs.
        static const char* const blocks[] = {"p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre"};
        return std::any_of(std::begin(blocks), std::end(blocks), [&](const char* block) { return element == block; });
    }

    // The writer keeps runs of spaces as no-break spaces before a space, and a tab as four of
    // them and a space.
    static std::string RestoreSpaces(const std::string& text)
    {
        static const std::string nbsp = "\xC2\xA0";
        if (text.find(nbsp) == std::string::npos)
            return text;
        std::string out;
        size_t index = 0;
        while (index < text.size()) {
            // Nine bytes are four two-byte no-break spaces and a space. The second test refuses a
            // match inside a longer run: five no-break spaces and a space come back as six spaces,
            // not as a space and a tab.
            if (text.compare(index, 9, nbsp + nbsp + nbsp + nbsp + " ") == 0 &&
                (index < 2 || text.compare(index - 2, 2, nbsp) != 0)) {
                out += '\t';
                index += 9;
            } else if (text.compare(index, 2, nbsp) == 0) {
                out += ' ';
                index += 2;
            } else {
                out += text[index++];
            }
        }
        return out;
    }

    // A family longer than any font's name is left out, and the notes count as truncated.
    void SetFamily(std::string family, NotesReaderFormat& format)
    {
        if (family.size() > CktNotesXhtmlReader::kMaxFamilyBytes) {
            m_truncated = true;
            return;
        }
        // An empty name goes back to the default family instead of keeping the inherited one.
        format.family = family.empty() ? nullptr : std::make_shared<const std::string>(std::move(family));
    }

    // So is a link longer than anyone writes.
    void SetLink(const std::string& href, const std::string& name, NotesReaderFormat& format)
    {
        // An a element without href, such as a bare anchor, keeps the link it inherited.
        if (href.empty())
            return;
        if (href.size() + name.size() > CktNotesXhtmlReader::kMaxLinkBytes) {
            m_truncated = true;
            return;
        }
        format.link = std::make_shared<const std::string>(CktNotesLinkForms::ToEditor(href, name));
    }

    void ApplyFont(const std::string& face, const std::string& size, const std::string& color, NotesReaderFormat& format)
    {
        if (!face.empty())
            SetFamily(NotesReaderTrim(face.substr(0, face.find(','))), format);
        // Points for the HTML sizes 1 to 7, so size 3 is 12 points. A missing or unreadable size
        // gives 0 and leaves the inherited size.
        static const double sizes[] = {9.0, 10.0, 12.0, 14.0, 18.0, 24.0, 36.0};
        const int number = std::atoi(size.c_str());
        if (number >= 1 && number <= 7)
            format.base.size = sizes[number - 1];
        uint32_t value = 0;
        if (NotesReaderColor(color, value)) {
            format.base.hasColor = true;
            format.base.color = value;
        }
    }

    void ApplyStyle(const std::string& style, NotesReaderFormat& readerFormat, NotesReaderBlock& block)
    {
        CktNotesTextFormat& format = readerFormat.base;
        // Declarations are applied in order, so a later one for the same property wins, and those
        // not handled below are ignored.
        for (const auto& [property, value] : NotesReaderDeclarations(style)) {
            const std::string lower = NotesReaderLower(value);
            uint32_t color = 0;
            if (property == "font-family") {
                // Only the first family of a list is kept, without its quotes: 'Times New Roman',
                // serif gives Times New Roman.
                std::string family = NotesReaderTrim(value.substr(0, value.find(',')));
                family.erase(std::remove_if(family.begin(), family.end(), [](char c) { return c == '\'' || c == '"'; }), family.end());
                SetFamily(std::move(family), readerFormat);
            } else if (property == "font-size") {
                const double size = NotesReaderLength(value);
                // Zero and the unreadable -1 are both left out, as a stored size of 0 would mean
                // the default size.
                if (size > 0.0)
                    format.size = size;
            } else if (property == "font-weight") {
                // Assigned either way, so normal or 400 also switches off a bold that was
                // inherited, while 700 switches it on.
                format.bold = lower == "bold" || lower == "bolder" || std::atoi(lower.c_str()) >= 600;
            } else if (property == "font-style") {
                format.italic = lower == "italic" || lower == "oblique";
            } else if (property == "text-decoration") {
                // A value without the word, such as none, removes an inherited underline.
                format.underline = lower.find("underline") != std::string::npos;
            } else if (property == "color" && NotesReaderColor(value, color)) {
                format.hasColor = true;
                format.color = color;
            } else if ((property == "background-color" || property == "background") && NotesReaderColor(value, color)) {
                format.hasBackground = true;
                format.background = color;
            } else if (property == "text-align") {
                block.alignment = lower == "right" ? 1 : lower == "center" ? 2 : lower == "justify" ? 3 : 0;
            } else if (property == "margin-left" || property == "padding-left") {
                const double indent = NotesReaderLength(value);
                // Replaces the inherited indent instead of adding to it, and caps it at 2000
                // points; an unreadable length leaves it as it was.
                if (indent >= 0.0)
                    block.indent = std::min(indent, 2000.0);
            }
        }
    }

    CktNotesParagraph& Current() { return m_text.paragraphs.back(); }

    void NewParagraph()
    {
        // Empty paragraphs add nothing to the text count, so they are bounded by their own size in
        // memory. When the bound is reached, content goes on in the last paragraph.
        if (m_text.paragraphs.size() * sizeof(CktNotesParagraph) > CktNotesXhtmlReader::kMaxTextBytes) {
            m_truncated = true;
            return;
        }
        m_text.paragraphs.emplace_back();
    }

    void SetParagraphFormat()
    {
        const NotesReaderBlock& block = m_blocks.back();
        Current().alignment = block.alignment;
        Current().indent = block.indent;
        Current().bullet = block.bullet;
    }

    void StartBlock()
    {
        // The constructor's paragraph is taken by the first block if nothing is in it. After that
        // an empty block counts too, so an empty p followed by another p leaves a blank line.
        if (!Current().runs.empty() || m_claimed)
            NewParagraph();
        m_claimed = true;
        m_blockClosed = false;
        SetParagraphFormat();
    }

    void BreakLine()
    {
        // A copy, not a reference: adding a paragraph can move the vector's storage.
        const CktNotesParagraph format = Current();
        NewParagraph();
        Current().alignment = format.alignment;
        Current().indent = format.indent;
        // The line after a break continues the list item, so it gets no second bullet.
        Current().bullet = false;
        m_claimed = true;
        m_blockClosed = false;
    }

    // Content after a closed block starts the next paragraph.
    void BeforeContent()
    {
        if (m_blockClosed) {
            // In a div holding "a", a p with "b", then "c", the "c" lands here and starts a third
            // paragraph with the settings of the div.
            NewParagraph();
            SetParagraphFormat();
            m_claimed = true;
            m_blockClosed = false;
        } else if (!m_claimed && Current().runs.empty()) {
            // Loose text before the first block still takes the alignment and indent inherited
            // from elements such as body.
            SetParagraphFormat();
        }
    }

    void AppendText(std::string text)
    {
        if (m_textBytes + text.size() > CktNotesXhtmlReader::kMaxTextBytes) {
            // What fits is kept, cut at a character's start.
            m_truncated = true;
            // The inner min keeps the unsigned subtraction from wrapping below zero.
            size_t fits = CktNotesXhtmlReader::kMaxTextBytes - std::min(m_textBytes, CktNotesXhtmlReader::kMaxTextBytes);
            // Steps back over UTF-8 continuation bytes. If two bytes fit and the text is "a" and a
            // three-byte character, the cut moves from 2 to 1 and only "a" is kept.
            while (fits > 0 && fits < text.size() && (static_cast<unsigned char>(text[fits]) & 0xC0) == 0x80)
                --fits;
            text.resize(std::min(fits, text.size()));
        }
        if (text.empty() || m_formatsFull)
            return;
        // Must come before the reference to the runs is taken, as it can add a paragraph and so
        // change which one is current.
        BeforeContent();
        m_textBytes += text.size();
        std::vector<CktNotesRun>& runs = Current().runs;
        if (ContinuesLastRun()) {
            runs.back().text += text;
            return;
        }
        CktNotesTextFormat format;
        if (!MakeRunFormat(format))
            return;
        runs.push_back({std::move(text), std::move(format), -1});
        RememberLastRun();
    }

    // The last run was made here in the current format: the text goes on in it.
    bool ContinuesLastRun() const
    {
        const NotesReaderFormat& current = m_formats.back();
        const std::vector<CktNotesRun>& runs = m_text.paragraphs.back().runs;
        // Both counts must still be what RememberLastRun noted, so a paragraph or run added since
        // then makes the text start a new run.
        return !runs.empty() && runs.back().picture < 0 && m_lastRunParagraph == m_text.paragraphs.size() &&
               m_lastRunCount == runs.size() && m_lastRunFamily == current.family.get() && m_lastRunLink == current.link.get() &&
               m_lastRunBase == current.base;
    }

    void RememberLastRun()
    {
        const NotesReaderFormat& current = m_formats.back();
        // Called after the run was pushed, so the counts include it.
        m_lastRunParagraph = m_text.paragraphs.size();
        m_lastRunCount = m_text.paragraphs.back().runs.size();
        m_lastRunFamily = current.family.get();
        m_lastRunLink = current.link.get();
        m_lastRunBase = current.base;
    }

    // Each run holds its own family and link: their copies are bounded as the text is.
    bool MakeRunFormat(CktNotesTextFormat& format)
    {
        const NotesReaderFormat& current = m_formats.back();
        // Counted for each run although the strings are shared until here: a 100-byte link over
        // 1,000 separate runs costs 100,000 bytes of the limit.
        const size_t bytes = (current.family ? current.family->size() : 0) + (current.link ? current.link->size() : 0);
        if (m_formatsFull || m_formatBytes + bytes > CktNotesXhtmlReader::kMaxTextBytes) {
            // Nothing more is read: a later run must not join an earlier one over the gap.
            m_truncated = true;
            // Stays set for the rest of the reading; AppendText tests it before anything else is
            // added.
            m_formatsFull = true;
            return false;
        }
        m_formatBytes += bytes;
        format = current.base;
        if (current.family)
            format.family = *current.family;
        if (current.link)
            format.link = *current.link;
        return true;
    }

    void AddPicture(const std::string& src)
    {
        // Only the map's own notes pictures; any other source is left out.
        if (!CktNotesImageProvider::CanHandle(src))
            return;
        if (m_text.pictures.size() >= CktNotesXhtmlReader::kMaxPictures) {
            m_truncated = true;
            return;
        }
        // Adds a key for a reference not yet in the map and answers a source that contains the
        // key, the form GenerateData expects.
        const std::string loaded = CktNotesXhtmlReader::LoadImageSource(src, m_imageMap);
        CktNotesPicture picture;
        std::string mimeType;
        // No topic in process, or no entry with bytes, leaves the picture out without marking the
        // notes truncated.
        if (!CktNotesImageProvider::GenerateData(loaded, picture.bytes, mimeType))
            return;
        if (m_pictureBytes + picture.bytes.size() > CktNotesXhtmlReader::kMaxPictureBytes) {
            m_truncated = true;
            return;
        }
        CktNotesTextFormat format;
        // Checked before BeforeContent, so that a refused picture does not leave an empty
        // paragraph.
        if (!MakeRunFormat(format))
            return;
        m_pictureBytes += picture.bytes.size();
        picture.name = loaded.substr(10);
        // Cuts off image/. A picture served by its alternate therefore has the extension png,
        // whatever its reference says.
        picture.extension = mimeType.substr(6);
        BeforeContent();
        m_text.pictures.push_back(std::move(picture));
        // The picture was pushed just before, so its index is the size less one.
        Current().runs.push_back({std::string(), std::move(format), static_cast<int32_t>(m_text.pictures.size() - 1)});
    }

    CktNotesRichText& m_text;
    CktNotesXhtmlReader::ImageMap& m_imageMap;
    std::vector<std::string> m_elements;
    std::vector<NotesReaderFormat> m_formats;
    std::vector<NotesReaderBlock> m_blocks;
    std::vector<std::string> m_borderColors;
    // Zero while content is read; otherwise the number of open elements from the outermost skipped
    // one inward.
    int m_skipDepth = 0;
    int m_listDepth = 0;
    int m_cellsInRow = 0;
    // Set once a block, a line break or content after a closed block has taken a paragraph, and
    // not cleared again.
    bool m_claimed = false;
    // A block has ended and nothing has followed it yet; the next content must open a paragraph.
    bool m_blockClosed = false;
    bool m_afterEndTag = false;
    bool m_truncated = false;
    std::string m_pendingText;
    size_t m_textBytes = 0;
    size_t m_pictureBytes = 0;
    // Family and link bytes copied into runs so far, limited separately from the text itself.
    size_t m_formatBytes = 0;
    bool m_formatsFull = false;
    size_t m_lastRunParagraph = 0;
    size_t m_lastRunCount = 0;
    const std::string* m_lastRunFamily = nullptr;
    const std::string* m_lastRunLink = nullptr;
    CktNotesTextFormat m_lastRunBase;
};

}  // namespace

CktNotesXhtmlReader::Result CktNotesXhtmlReader::Read(const std::string& xhtml, CktNotesRichText& text, ImageMap& imageMap)
{
    text = CktNotesRichText();
    // The handler adds keys to a copy, so a failed reading leaves the caller's map as it was.
    ImageMap map = imageMap;
    CktNotesXhtmlContentHandler handler(text, map);
    std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
    if (reader == nullptr)
        return Result::Failed;
    // The handler pops its stacks in EndElement and could not keep them in step without these
    // events.
    reader->SetReportsElementEnds(true);
    CMemFile file;
    file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
    // Writing left the position at the end, where the reader would find nothing.
    file.SeekToBegin();
    try {
        reader->ReadFromFile(&file, CString(u"UTF-8"), false);
    } catch (const CktXmlException&) {
        // The handler fills the caller's text directly, so what was read before the error has to
        // be thrown away.
        text = CktNotesRichText();
        return Result::Failed;
    } catch (const std::exception&) {
        // Whatever else stops the reading (a fault of ours, memory) leaves the notes unread,
        // never the program ended.
        text = CktNotesRichText();
        return Result::Failed;
    }
    imageMap = std::move(map);
    // Joins equal neighbouring runs that came from separate elements, which the handler does not
    // always do itself.
    text.Normalize();
    // Truncated still hands over the text read and the new map; only Failed gives none.
    return handler.IsTruncated() ? Result::Truncated : Result::Read;
}

std::string CktNotesXhtmlReader::PrePassStyle(const std::string& element, const std::string& style, const std::string& borderColor)
{
    if (style.empty())
        return style;
    if (element == "td") {
        std::string result = style;
        bool changed = false;
        if (result.find("border-color:") == std::string::npos) {
            // back() is valid here because an empty style has already returned.
            if (result.back() != ';')
                result += ';';
            result += " border-color: " + borderColor + ";";
            changed = true;
        }
        const size_t pt = result.find("pt");
        if (pt != std::string::npos) {
            result.replace(pt, 2, "px");
            size_t start = pt;
            // Walks back over digits, points and spaces to the start of the number in front of the
            // unit.
            while (start > 0 && (std::isdigit(static_cast<unsigned char>(result[start - 1])) || result[start - 1] == '.' ||
                                 result[start - 1] == ' '))
                --start;
            const double number = std::strtod(result.c_str() + start, nullptr);
            // Only widths between 0 and 1 are raised; 0 itself stays 0.
            if (number > 0.0 && number < 1.0)
                result.replace(start, pt - start, "1.0");
            changed = true;
        }
        return changed ? result : style;
    }
    if (element == "a")
        return style;
    std::string result = style;
    // Only the first pt is renamed. A later one still reads the same, since NotesReaderLength
    // gives 36pt and 36px one value.
    const size_t pt = result.find("pt");
    if (pt != std::string::npos)
        result.replace(pt, 2, "px");
    return result;
}

std::string CktNotesXhtmlReader::LoadImageSource(const std::string& src, ImageMap& imageMap)
{
    if (!CktNotesImageProvider::CanHandle(src))
        return src;
    const std::string reference = src.substr(10);
    // The map is keyed by image key, so a reference is found by searching the values. Two uses of
    // one picture thus share a key.
    for (const auto& [key, value] : imageMap) {
        if (value == reference)
            return "tlnotes://" + key + "." + reference;
    }
    const std::string key = MakeImageKey();
    imageMap[key] = reference;
    return "tlnotes://" + key + "." + reference;
}

std::string CktNotesXhtmlReader::MakeImageKey()
{
    // The provider and the image store cut the key off by a fixed length of 36 characters, so the
    // text made here must have that length.
    return CString(CktGuid::CreateGuid()).GetUTF8();
}
