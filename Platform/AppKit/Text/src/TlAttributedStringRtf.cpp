// RTF of attributed strings: a writer for what topic text and notes hold and a reader with fixed
// bounds on nesting, numbers, words and sizes. The reader keeps text, fonts, sizes, bold, italic,
// underline, strikethrough, colours, alignment and PNG pictures, and skips every other word and
// destination.
#include "AppKit/TlAttributedString.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace TlRtf {

// Passing the limit on input, text, depth, word length or digits fails the whole read; past
// kMaxTableEntries further fonts, colours and cells are dropped instead.
constexpr size_t kMaxInputBytes = 32u * 1024u * 1024u;
constexpr size_t kMaxTextUnits = 8u * 1024u * 1024u;
constexpr int kMaxDepth = 100;
constexpr size_t kMaxWordLength = 32;
// Ten digits fit a 64-bit long, so the parameter cannot overflow while ReadControl adds them up.
constexpr int kMaxDigits = 10;
constexpr size_t kMaxTableEntries = 4096;
// RTF gives font sizes in half points, so this is 12 points.
constexpr int kDefaultHalfPoints = 24;
// Pictures: bytes of one, pixels of one and pixels of all a document's pictures decoded.
constexpr size_t kMaxPictureBytes = 16u * 1024u * 1024u;
constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPicturePixels = 16u * 1024u * 1024u;
// EndPicture checks the sum before it decodes the next picture, so the total can pass this by less
// than one picture's pixels.
constexpr uint64_t kMaxDocumentPicturePixels = 64u * 1024u * 1024u;
// Sizes in points a picture may ask for.
constexpr double kMaxPicturePoints = 50000.0;

void AppendHex(std::string& out, const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    out.reserve(out.size() + bytes.size() * 2);
    for (char byte : bytes) {
        // Without the cast a byte from 0x80 up could be negative and index before the table.
        out += digits[static_cast<unsigned char>(byte) >> 4];
        out += digits[static_cast<unsigned char>(byte) & 0xF];
    }
}

// The value of a hexadecimal digit of either case; -1 for anything else.
int HexValue(char16_t c)
{
    // The range is checked before the cast, which would otherwise narrow a character such as
    // 0x0141 to 0x41 and take it for 'A'.
    if (c > 0x7F || !std::isxdigit(static_cast<unsigned char>(c)))
        return -1;
    // Setting bit 0x20 folds upper case to lower: 'F' becomes 'f', which is 5 past 'a' and gives
    // 15.
    return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
}

// The caller makes sure that four bytes are there from at on.
uint32_t BigEndian32(const std::string& bytes, size_t at)
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The pixel size of a PNG whose header keeps within the bounds and whose data decodes whole.
bool DecodePng(const std::string& png, uint32_t& width, uint32_t& height)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13 and
    // CRC 4. The comparison is given its length because the signature holds zero bytes.
    if (png.size() < 33 || png.compare(0, 16, signature, 16) != 0)
        return false;
    width = BigEndian32(png, 16);
    height = BigEndian32(png, 20);
    // The header's size is judged before cairo decodes, so a small file that claims huge
    // dimensions costs no memory. The product is taken in 64 bits.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<uint64_t>(width) * height > kMaxPicturePixels)
        return false;
    struct Source {
        const std::string& bytes;
        size_t at;
    } source{png, 0};
    cairo_read_func_t read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* from = static_cast<Source*>(closure);
        // Asking for more than is left is an error, so a cut-off file fails to decode. The
        // position never passes the size, so the subtraction cannot wrap.
        if (length > from->bytes.size() - from->at)
            return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, from->bytes.data() + from->at, length);
        from->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &source);
    // On failure cairo gives a surface in an error state rather than null, so it can be asked for
    // its status and must be destroyed in either case.
    const bool decoded = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                         static_cast<uint32_t>(cairo_image_surface_get_width(surface)) == width &&
                         static_cast<uint32_t>(cairo_image_surface_get_height(surface)) == height;
    cairo_surface_destroy(surface);
    return decoded;
}

// A name for the picture's file in an RTFD folder: printable ASCII without the characters RTF
// or paths give a meaning, and not yet taken by the folder's files or its text.
std::string PictureFileName(const std::string& wanted, const std::vector<std::pair<std::string, std::string>>& files,
                            const char* textName)
{
    std::string name;
    // Spaces are replaced too, because AppendPicture writes the name unescaped and a space ends it
    // there.
    for (char c : wanted)
        name += c > 0x20 && c < 0x7F && c != '/' && c != '\\' && c != '{' && c != '}' && c != ';' ? c : '_';
    // A name made only of dots, such as "..", would mean a folder.
    if (name.empty() || name.find_first_not_of('.') == std::string::npos)
        name = "foo.png";
    const size_t dot = name.rfind('.');
    // A leading dot does not begin an extension: ".png" is all stem, so its second use becomes
    // ".png_2".
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    const auto taken = [&](const std::string& candidate) {
        return candidate == textName || std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.first == candidate; });
    };
    std::string unique = name;
    // With "foo.png" taken the next tries are "foo_2.png" and "foo_3.png".
    for (size_t number = 2; taken(unique); ++number)
        unique = stem + "_" + std::to_string(number) + extension;
    return unique;
}

// The picture as the RTF holds it, or as a reference to its file in an RTFD folder.
void AppendPicture(std::string& out, const TlTextAttachment& attachment, std::vector<std::pair<std::string, std::string>>* files)
{
    // A picture without bytes has nothing to show.
    if (attachment.pngData.empty())
        return;
    // A point is 20 twips, so 12.5 points give 250. A size that is not finite gives 0, for which
    // this reader takes the pixel size instead.
    const auto twips = [](double points) {
        return std::to_string(std::isfinite(points) ? std::lround(std::clamp(points, 0.0, kMaxPicturePoints) * 20.0) : 0L);
    };
    if (files == nullptr) {
        // The size in points goes with the picture; a reader without it shows a point a pixel.
        out += "{\\*\\shppict {\\pict \\pngblip\\picwgoal" + twips(attachment.width) + "\\pichgoal" + twips(attachment.height) + " ";
        AppendHex(out, attachment.pngData);
        out += "}}";
        return;
    }
    const std::string name = PictureFileName(attachment.fileName, *files, "TXT.rtf");
    out += "{{\\NeXTGraphic " + name + " \\width" + twips(attachment.width) + " \\height" + twips(attachment.height) + "\n}\\'ac}";
    // Adding the file here also reserves its name for the pictures that follow. A picture used in
    // two runs is stored twice, under two names.
    files->emplace_back(name, attachment.pngData);
}

int ColorByte(double component)
{
    // Clamping passes NaN through, and converting NaN to int is undefined, so it is caught first.
    // Infinities are clamped like other values.
    if (std::isnan(component))
        return 0;
    double value = std::round(std::clamp(component, 0.0, 1.0) * 255.0);
    return static_cast<int>(value);
}

// cp1252 for 0x80..0x9F; the rest of the byte range is Latin-1.
char16_t FromCodePage(unsigned byte)
{
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return high[byte - 0x80];
    return static_cast<char16_t>(byte);
}

// The cp1252 byte of a character; '?' for one the code page lacks.
unsigned ToCodePage(char16_t c)
{
    if ((c >= 0x20 && c < 0x80) || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The table is searched backwards through FromCodePage. The test for 0xFFFD keeps that
    // character from matching one of the table's unassigned bytes.
    for (unsigned byte = 0x80; byte < 0xA0; ++byte)
        if (FromCodePage(byte) == c && c != 0xFFFD)
            return byte;
    return '?';
}

void AppendEscaped(std::string& out, const std::u16string& text, size_t start, size_t end)
{
    for (size_t i = start; i < end; ++i) {
        char16_t c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\n') {
            out += "\\par\n";
        } else if (c == u'\r' || c == 0x2029) {
            // The character itself for readers of Unicode, a paragraph end for the others (the
            // one character that \uc1 skips).
            out += "\\u" + std::to_string(static_cast<int>(c)) + "\\par\n";
        } else if (c == 0x2028) {
            // The space ends the control word and is not text; without it a letter that follows
            // would become part of the word.
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // The character, then its code-page byte for readers without Unicode as an escape of
            // its own: readers that skip by words rather than characters keep the text after it.
            static const char digits[] = "0123456789abcdef";
            const unsigned byte = ToCodePage(c);
            out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "\\'";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
    }
}

// Natural is written like Left, so text with natural alignment reads back as left-aligned.
const char* AlignmentWord(TlTextAlignment alignment)
{
    switch (alignment) {
    case TlTextAlignment::Right: return "\\qr";
    case TlTextAlignment::Center: return "\\qc";
    case TlTextAlignment::Justified: return "\\qj";
    default: return "\\ql";
    }
}

// Shape holds pictures and nothing else that is read.
enum class Destination { Text, FontTable, ColorTable, Shape, Picture, Skip };

// Font -1 stands for the document's default font and colour 0 for no colour of its own. The \plain
// word goes back to exactly these values.
struct CharState {
    int font = -1;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int color = 0;
};

// An opening brace pushes a copy of the group around it and the closing brace drops it, so a
// change of format or destination ends with its group.
struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    TlTextAlignment alignment = TlTextAlignment::Natural;
    int unicodeSkip = 1;
    // The paragraph's left indent in twips and its list level (-1 outside lists).
    long leftIndent = 0;
    int listLevel = -1;
};

// How far a paragraph stands in: its left indent, else a list level's usual one.
int32_t IndentOf(const GroupState& group)
{
    // The reader clamps the indent to 31680, so the cast loses nothing.
    if (group.leftIndent > 0)
        return static_cast<int32_t>(group.leftIndent);
    // Each level stands for 720 twips, half an inch: level 0 gives 720 and level 2 gives 2160.
    return group.listLevel >= 0 ? (group.listLevel + 1) * 720 : 0;
}

// A channel of -1 was not given. An entry without any channel, such as the empty one that usually
// opens a colour table, means the default colour.
struct ColorEntry {
    int red = -1, green = -1, blue = -1;
};

// The picture being read: its data so far and what its words said.
struct PictureState {
    // Only a picture whose words named PNG is kept.
    bool png = false;
    // Set for another picture format, binary data, a character that is no hexadecimal digit or too
    // much data; EndPicture then leaves the picture out.
    bool bad = false;
    std::string data;
    // The first digit of a byte whose second has not come yet, else -1. One left over at the
    // picture's end means a broken byte.
    int highNibble = -1;
    // The goals are in twips and the scales in percent, as in the file.
    long widthGoal = 0, heightGoal = 0;
    long scaleX = 100, scaleY = 100;
};

// Reads one document once, as its state is not reset. Read walks the input: braces push and pop
// GroupState, a backslash goes to ReadControl, which parses a word and hands it to HandleWord, and
// each decoded character goes to AppendUnit. The top group's destination decides what words and
// characters mean there. Text gathers in m_pending while its attributes stay the same, and Flush
// appends it to the result. A false from any step ends the read as failed.
class Reader {
public:
    explicit Reader(const std::string& input) : m_input(input) {}

    bool Read(TlAttributedString& result);
    // Collects the indent of each paragraph read, the text after the last line end included.
    void CollectIndents(std::vector<int32_t>* indents) { m_pIndents = indents; }

private:
    bool ReadControl();
    bool HandleWord(const std::string& word, bool hasParameter, long parameter);
    // Words that open a destination of their own; true when the word was one.
    bool EnterDestination(const std::string& word, bool ignorable);
    // Words inside the font and colour tables.
    void HandleTableWord(const std::string& word, bool hasParameter, long parameter);
    // Words that stand for text; false when the word is none, else the result in ok.
    bool HandleTextWord(const std::string& word, bool hasParameter, long parameter, bool& ok);
    // Words that change the character or paragraph format.
    void HandleFormatWord(const std::string& word, bool hasParameter, long parameter);
    void HandlePictureWord(const std::string& word, bool hasParameter, long parameter);
    void AppendPictureUnit(char16_t unit);
    // The picture read, when it is a PNG that decodes, as an attachment character.
    bool EndPicture();
    // Takes every decoded character, whatever the destination; false only when the text would grow
    // past its limit.
    bool AppendUnit(char16_t unit);
    void Flush();
    TlTextAttributes CurrentAttributes();
    void EndTableEntry();

    // Held by reference, so the input must outlive the reader.
    const std::string& m_input;
    size_t m_pos = 0;
    // The last entry is the current group. The methods that use it run only while a group is open,
    // which Read checks first.
    std::vector<GroupState> m_stack;
    int m_defaultFont = 0;
    int m_pendingSkip = 0;
    // Set by \* and taken by the next word, which may then open a destination that can be ignored
    // when unknown.
    bool m_ignorableNext = false;
    std::map<int, std::string> m_fonts;
    // The number of the font whose name is being gathered in m_tableName; -1 between entries.
    int m_tableFont = -1;
    std::string m_tableName;
    // Held in file order, empty entries included, so that the position is the number \cf uses.
    std::vector<ColorEntry> m_colors;
    ColorEntry m_tableColor;
    // Text not yet in the result. Checks against the text limit have to count it as well.
    std::u16string m_pending;
    // Table cells ended since the last text of their row: as many tabs go before the next text.
    size_t m_cellsEnded = 0;
    TlTextAttributes m_pendingAttributes;
    bool m_hasPendingAttributes = false;
    // The attributes of the current state, made again after a word or a group changes it.
    TlTextAttributes m_currentAttributes;
    bool m_currentValid = false;
    TlAttributedString* m_pResult = nullptr;
    // Keyed by font number, half points, bold and italic, so that each combination is looked up
    // among the installed fonts only once.
    std::map<std::tuple<int, int, bool, bool>, std::optional<TlFont>> m_fontCache;
    PictureState m_picture;
    // The depth of the group that holds the picture being read; 0 while none is.
    size_t m_pictureDepth = 0;
    uint64_t m_picturePixels = 0;
    std::vector<int32_t>* m_pIndents = nullptr;
    // The indent in effect when the current paragraph's first character came.
    std::optional<int32_t> m_lineIndent;
};

// On false the result may hold part of the text, which the callers throw away.
bool Reader::Read(TlAttributedString& result)
{
    m_pResult = &result;
    if (m_input.size() > kMaxInputBytes || m_input.compare(0, 5, "{\\rtf") != 0)
        return false;
    while (m_pos < m_input.size()) {
        char c = m_input[m_pos];
        if (c == '{') {
            ++m_pos;
            // 100 groups may be open at once; the next opening brace fails the read.
            if (static_cast<int>(m_stack.size()) >= kMaxDepth)
                return false;
            Flush();
            m_currentValid = false;
            GroupState state = m_stack.empty() ? GroupState{} : m_stack.back();
            // Groups inside a picture hold no picture data.
            if (state.destination == Destination::Picture)
                state.destination = Destination::Skip;
            m_stack.push_back(state);
            m_pendingSkip = 0;
        } else if (c == '}') {
            ++m_pos;
            if (m_stack.empty())
                return false;
            Flush();
            m_currentValid = false;
            // Font entries are often groups of their own, and this ends one that lacks its
            // semicolon. Where the semicolon came, the name is already empty and nothing is stored
            // again.
            if (m_stack.back().destination == Destination::FontTable && m_stack.size() >= 2 &&
                m_stack[m_stack.size() - 2].destination == Destination::FontTable)
                EndTableEntry();
            // This has to come before the pop, since EndPicture takes the attributes from the
            // group that is closing.
            if (m_stack.size() == m_pictureDepth && !EndPicture())
                return false;
            m_stack.pop_back();
            m_pendingSkip = 0;
            if (m_stack.empty())
                break;  // what follows the document is not read
        } else if (m_stack.empty()) {
            return false;
        } else if (c == '\\') {
            if (!ReadControl())
                return false;
        } else if (c == '\r' || c == '\n') {
            // Bare line ends only break up the file and are not text. They do not count as skipped
            // characters either.
            ++m_pos;
        } else {
            ++m_pos;
            if (m_pendingSkip > 0) {
                --m_pendingSkip;
                continue;
            }
            // Bytes from 0x80 up are read as cp1252, whatever character set the document or the
            // font names.
            if (!AppendUnit(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : FromCodePage(static_cast<unsigned char>(c))))
                return false;
        }
    }
    // Input that ends with a group still open was cut off.
    if (!m_stack.empty())
        return false;
    Flush();
    // The last paragraph has no line end to record it. It counts even when empty, then with an
    // indent of 0, so there is one entry more than there are line feeds.
    if (m_pIndents != nullptr)
        m_pIndents->push_back(m_lineIndent.value_or(0));
    return true;
}

// Called with m_pos at the backslash and leaves it after the word, its number and one space. False
// means malformed input or a limit passed.
bool Reader::ReadControl()
{
    ++m_pos;  // the backslash
    if (m_pos >= m_input.size())
        return false;
    char c = m_input[m_pos];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++m_pos;
        // Every symbol, and a whole \'hh escape, counts as one skipped character.
        bool skipping = m_pendingSkip > 0;
        if (c == '\'') {
            if (m_pos + 2 > m_input.size() || !std::isxdigit(static_cast<unsigned char>(m_input[m_pos])) ||
                !std::isxdigit(static_cast<unsigned char>(m_input[m_pos + 1])))
                return false;
            unsigned byte = static_cast<unsigned>(std::stoul(m_input.substr(m_pos, 2), nullptr, 16));
            m_pos += 2;
            if (skipping) {
                --m_pendingSkip;
                return true;
            }
            return AppendUnit(FromCodePage(byte));
        }
        if (skipping) {
            --m_pendingSkip;
            return true;
        }
        switch (c) {
        case '\\': case '{': case '}': return AppendUnit(static_cast<char16_t>(c));
        case '~': return AppendUnit(0x00A0);
        case '_': return AppendUnit(0x2011);
        case '*': m_ignorableNext = true; return true;
        // A backslash before a line end means \par. Of a CR LF pair the CR gives the line feed
        // here and Read passes over the LF.
        case '\r': case '\n': return AppendUnit(u'\n');
        default: return true;  // \- and other symbols
        }
    }
    size_t start = m_pos;
    while (m_pos < m_input.size() && std::isalpha(static_cast<unsigned char>(m_input[m_pos]))) {
        // The counting starts at the first letter, so words of 32 letters pass and the 33rd letter
        // fails the read.
        if (m_pos - start >= kMaxWordLength)
            return false;
        ++m_pos;
    }
    std::string word = m_input.substr(start, m_pos - start);
    bool negative = false;
    bool hasParameter = false;
    long parameter = 0;
    if (m_pos < m_input.size() && m_input[m_pos] == '-') {
        negative = true;
        ++m_pos;
    }
    int digits = 0;
    while (m_pos < m_input.size() && std::isdigit(static_cast<unsigned char>(m_input[m_pos]))) {
        if (++digits > kMaxDigits)
            return false;
        parameter = parameter * 10 + (m_input[m_pos] - '0');
        ++m_pos;
    }
    if (negative && digits == 0)
        return false;
    hasParameter = digits > 0;
    if (negative)
        parameter = -parameter;
    // One space belongs to the word as its end; a second one is text.
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos;
    // This comes before the skipping below, as the raw bytes may hold braces or backslashes and
    // must never be parsed, skipped or not. Comparing with what is left avoids adding a large
    // number to the position.
    if (word == "bin") {
        // Binary data: skipped whole, and it must be there. A picture given so is left out.
        if (parameter < 0 || static_cast<size_t>(parameter) > m_input.size() - m_pos)
            return false;
        m_pos += static_cast<size_t>(parameter);
        if (m_stack.back().destination == Destination::Picture)
            m_picture.bad = true;
        return true;
    }
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return true;
    }
    return HandleWord(word, hasParameter, parameter);
}

// The order of the tests matters: a picture takes all its words, an ignored group drops them, and
// new destinations are looked for before the shape, table, text and format words.
bool Reader::HandleWord(const std::string& word, bool hasParameter, long parameter)
{
    // Any word may change the format, so the attributes are worked out again at the next
    // character.
    m_currentValid = false;
    const Destination destination = m_stack.back().destination;
    bool ignorable = m_ignorableNext;
    // Cleared before anything can return, so that \* touches just the word right after it.
    m_ignorableNext = false;
    if (destination == Destination::Picture) {
        HandlePictureWord(word, hasParameter, parameter);
        return true;
    }
    if (destination == Destination::Skip || EnterDestination(word, ignorable))
        return true;
    // By now \pict has had its chance to open a picture inside the shape; other words there mean
    // nothing to the reader.
    if (destination == Destination::Shape)
        return true;
    if (destination == Destination::FontTable || destination == Destination::ColorTable) {
        HandleTableWord(word, hasParameter, parameter);
        return true;
    }
    bool ok = true;
    if (HandleTextWord(word, hasParameter, parameter, ok))
        return ok;
    // The text so far goes out with its own attributes before the word changes the group.
    Flush();
    HandleFormatWord(word, hasParameter, parameter);
    return true;
}

// Changes the destination of the current group, which groups opened inside it inherit. Text
// waiting in m_pending is flushed first.
bool Reader::EnterDestination(const std::string& word, bool ignorable)
{
    // The nonshppict group repeats the picture of shppict for older readers, so reading it as well
    // would give the picture twice.
    static const char* const skipped[] = {"info", "stylesheet", "object", "header", "footer", "headerl", "headerr",
                                          "headerf", "footerl", "footerr", "footerf", "footnote", "fldinst", "themedata",
                                          "colorschememapping", "latentstyles", "listtable", "listoverridetable",
                                          "rsidtbl", "generator", "xmlnstbl", "mmathPr", "expandedcolortbl", "pgdsctbl",
                                          "nonshppict", "annotation", "atnid", "atnauthor", "comment", "datastore",
                                          "filetbl", "revtbl", "userprops", "NeXTGraphic", "template", "falt", "panose",
                                          // A list item's number or bullet, which the list level stands for.
                                          "listtext", "pntext", "pn"};
    GroupState& group = m_stack.back();
    if (word == "shppict" || word == "pict") {
        Flush();
        const bool readable = group.destination == Destination::Text || group.destination == Destination::Shape;
        // The writer's form has \pict in a group inside the one with shppict: the outer becomes
        // Shape, the inner inherits that and then becomes Picture. Inside a font or colour table
        // both are skipped.
        if (word == "shppict" || !readable) {
            group.destination = readable ? Destination::Shape : Destination::Skip;
            return true;
        }
        group.destination = Destination::Picture;
        m_picture = PictureState{};
        // The closing brace at this depth is what ends the picture; braces of groups nested in it
        // are deeper.
        m_pictureDepth = m_stack.size();
        return true;
    }
    for (const char* name : skipped) {
        if (word == name) {
            Flush();
            group.destination = Destination::Skip;
            return true;
        }
    }
    if (word == "fonttbl") {
        Flush();
        group.destination = Destination::FontTable;
        m_tableFont = -1;
        m_tableName.clear();
        return true;
    }
    if (word == "colortbl") {
        Flush();
        group.destination = Destination::ColorTable;
        m_tableColor = ColorEntry{};
        return true;
    }
    // A field's result is the text the field shows, so it is read even when it is marked as
    // ignorable.
    if (ignorable && word != "fldrslt") {
        // An ignorable destination this reader does not know.
        Flush();
        group.destination = Destination::Skip;
        return true;
    }
    return false;
}

// Gathers parts of a table entry only; AppendUnit stores the entry when its semicolon comes.
void Reader::HandleTableWord(const std::string& word, bool hasParameter, long parameter)
{
    if (m_stack.back().destination == Destination::FontTable) {
        // \f with a number starts an entry, and the characters after it up to the semicolon are
        // the name. Words such as \fnil or \fcharset have no effect.
        if (word == "f" && hasParameter) {
            m_tableFont = static_cast<int>(parameter);
            m_tableName.clear();
        }
        return;
    }
    int value = static_cast<int>(std::clamp(parameter, 0L, 255L));
    if (word == "red")
        m_tableColor.red = value;
    else if (word == "green")
        m_tableColor.green = value;
    else if (word == "blue")
        m_tableColor.blue = value;
}

// The return value says whether the word was recognised, and ok whether reading can go on, so a
// recognised word that fails still returns true.
bool Reader::HandleTextWord(const std::string& word, bool hasParameter, long parameter, bool& ok)
{
    GroupState& group = m_stack.back();
    if (word == "deff" && hasParameter) {
        m_defaultFont = static_cast<int>(parameter);
    } else if (word == "par" || word == "sect" || word == "page") {
        ok = AppendUnit(u'\n');
    } else if (word == "line") {
        // Read as the character that AppendEscaped writes as \line, so a line separator survives
        // both ways.
        ok = AppendUnit(0x2028);
    } else if (word == "tab") {
        ok = AppendUnit(u'\t');
    } else if (word == "cell" || word == "nestcell") {
        // A table gives a line per row with its cells tab-separated.
        if (group.destination == Destination::Text && m_cellsEnded < kMaxTableEntries)
            ++m_cellsEnded;
    } else if (word == "row" || word == "nestrow") {
        if (group.destination == Destination::Text) {
            // Tabs owed for cells after the row's last text are dropped: a, \cell, b, \cell, \row
            // gives a, tab, b, line feed, with no tab at the end.
            m_cellsEnded = 0;
            ok = AppendUnit(u'\n');
        }
    } else if (word == "emdash") {
        ok = AppendUnit(0x2014);
    } else if (word == "endash") {
        ok = AppendUnit(0x2013);
    } else if (word == "bullet") {
        ok = AppendUnit(0x2022);
    } else if (word == "lquote") {
        ok = AppendUnit(0x2018);
    } else if (word == "rquote") {
        ok = AppendUnit(0x2019);
    } else if (word == "ldblquote") {
        ok = AppendUnit(0x201C);
    } else if (word == "rdblquote") {
        ok = AppendUnit(0x201D);
    } else if (word == "u" && hasParameter) {
        // Writers give units above 0x7FFF either as negative numbers or as they are; both are
        // taken, and anything outside 16 bits fails the read.
        if (parameter < -32768 || parameter > 65535) {
            ok = false;
            return true;
        }
        long unit = parameter < 0 ? parameter + 65536 : parameter;
        ok = AppendUnit(static_cast<char16_t>(unit));
        m_pendingSkip = group.unicodeSkip;
    } else if (word == "uc" && hasParameter) {
        group.unicodeSkip = static_cast<int>(std::clamp(parameter, 0L, 4L));
    } else {
        return false;
    }
    return true;
}

// Changes only the current group, so the closing brace brings the old format back. Words it does
// not know fall through without effect.
void Reader::HandleFormatWord(const std::string& word, bool hasParameter, long parameter)
{
    GroupState& group = m_stack.back();
    CharState& chars = group.chars;
    // A toggle word turns its style on alone or with a nonzero number and off with 0: \b and \b1
    // are bold, \b0 is not.
    bool on = !hasParameter || parameter != 0;
    // Numbers are clamped rather than refused: \fs to 1 to 4000 half points, which is the 2000
    // points WriteRTF writes at most, indents to 31680 twips and list levels to 0 to 8. The \ls
    // word alone means level 0 but keeps a level already given.
    if (word == "f" && hasParameter)
        chars.font = static_cast<int>(parameter);
    else if (word == "fs" && hasParameter)
        chars.halfPoints = static_cast<int>(std::clamp(parameter, 1L, 4000L));
    else if (word == "b")
        chars.bold = on;
    else if (word == "i")
        chars.italic = on;
    else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" || word == "ulth")
        chars.underline = on;
    else if (word == "ulnone")
        chars.underline = false;
    else if (word == "strike" || word == "striked")
        chars.strikethrough = on;
    else if (word == "cf" && hasParameter)
        chars.color = static_cast<int>(std::clamp(parameter, 0L, static_cast<long>(kMaxTableEntries)));
    else if (word == "plain")
        chars = CharState{};
    else if (word == "pard") {
        // \pard resets the paragraph and leaves the character format, as \plain does the reverse.
        group.alignment = TlTextAlignment::Natural;
        group.leftIndent = 0;
        group.listLevel = -1;
    } else if ((word == "li" || word == "lin") && hasParameter)
        group.leftIndent = std::clamp(parameter, 0L, 31680L);
    else if (word == "ilvl" && hasParameter)
        group.listLevel = static_cast<int>(std::clamp(parameter, 0L, 8L));
    else if (word == "ls" && group.listLevel < 0)
        group.listLevel = 0;
    else if (word == "ql")
        group.alignment = TlTextAlignment::Left;
    else if (word == "qr")
        group.alignment = TlTextAlignment::Right;
    else if (word == "qc")
        group.alignment = TlTextAlignment::Center;
    else if (word == "qj")
        group.alignment = TlTextAlignment::Justified;
}

// Formats other than PNG mark the picture as bad even if \pngblip came too. A size word without a
// number is ignored.
void Reader::HandlePictureWord(const std::string& word, bool hasParameter, long parameter)
{
    if (word == "pngblip")
        m_picture.png = true;
    else if (word == "jpegblip" || word == "emfblip" || word == "wmetafile" || word == "macpict" || word == "pmmetafile" ||
             word == "dibitmap" || word == "wbitmap")
        m_picture.bad = true;
    else if (!hasParameter)
        return;
    else if (word == "picwgoal")
        m_picture.widthGoal = parameter;
    else if (word == "pichgoal")
        m_picture.heightGoal = parameter;
    else if (word == "picscalex")
        m_picture.scaleX = parameter;
    else if (word == "picscaley")
        m_picture.scaleY = parameter;
}

// Joins two hexadecimal digits to a byte, across spaces and line ends: '8' is kept as the high
// half, and a following '9' completes 0x89.
void Reader::AppendPictureUnit(char16_t unit)
{
    if (m_picture.bad || unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r')
        return;
    const int value = HexValue(unit);
    // The size is checked when a new byte begins, so a picture of exactly the largest size can
    // still be completed. The data is freed at once, and later digits return above.
    if (value < 0 || (m_picture.highNibble < 0 && m_picture.data.size() >= kMaxPictureBytes)) {
        m_picture.bad = true;
        m_picture.data.clear();
    } else if (m_picture.highNibble < 0) {
        m_picture.highNibble = value;
    } else {
        m_picture.data += static_cast<char>((m_picture.highNibble << 4) | value);
        m_picture.highNibble = -1;
    }
}

// A picture that cannot be used is left out and reading goes on with true. False comes only when
// its character would pass the text limit.
bool Reader::EndPicture()
{
    m_pictureDepth = 0;
    PictureState picture = std::move(m_picture);
    m_picture = PictureState{};
    uint32_t width = 0;
    uint32_t height = 0;
    // Decoding costs the most and so is tried last, after the cheap tests.
    if (!picture.png || picture.bad || picture.highNibble >= 0 || m_picturePixels >= kMaxDocumentPicturePixels ||
        !DecodePng(picture.data, width, height))
        return true;
    m_picturePixels += static_cast<uint64_t>(width) * height;
    if (m_pResult->GetLength() + m_pending.size() >= kMaxTextUnits)
        return false;
    auto attachment = std::make_shared<TlTextAttachment>();
    attachment->pngData = std::move(picture.data);
    // The size the picture asks for in twips and percent, else one point a pixel.
    const auto points = [](long goal, long scale, uint32_t pixels) {
        // A goal of 1440 twips at 50 percent asks for 72 points halved, so 36. Without a goal, or
        // with one out of range, a picture 200 pixels wide becomes 200 points wide.
        const double asked = static_cast<double>(goal) / 20.0 * static_cast<double>(scale) / 100.0;
        return goal > 0 && scale > 0 && asked <= kMaxPicturePoints ? asked : static_cast<double>(pixels);
    };
    attachment->width = points(picture.widthGoal, picture.scaleX, width);
    attachment->height = points(picture.heightGoal, picture.scaleY, height);
    // Text read before the picture is still waiting and has to be appended first to keep the
    // order.
    Flush();
    TlTextAttributes attributes = CurrentAttributes();
    attributes.attachment = std::move(attachment);
    m_pResult->Append(std::u16string(1, kTlAttachmentCharacter), attributes);
    return true;
}

// Called for a semicolon and for the end of an entry's group. The second call finds no number and
// an empty name and does nothing. A number given twice keeps its last name.
void Reader::EndTableEntry()
{
    if (m_tableFont >= 0 && !m_tableName.empty() && m_fonts.size() < kMaxTableEntries)
        m_fonts[m_tableFont] = m_tableName;
    m_tableFont = -1;
    m_tableName.clear();
}

bool Reader::AppendUnit(char16_t unit)
{
    GroupState& group = m_stack.back();
    if (group.destination == Destination::Skip || group.destination == Destination::Shape)
        return true;
    if (group.destination == Destination::Picture) {
        AppendPictureUnit(unit);
        return true;
    }
    if (group.destination == Destination::FontTable) {
        if (unit == u';')
            EndTableEntry();
        else if (m_tableName.size() < 256 && unit < 0x80)
            m_tableName += static_cast<char>(unit);
        return true;
    }
    if (group.destination == Destination::ColorTable) {
        // Each semicolon stores an entry, even one without channels; leaving that out would shift
        // the number of every colour after it.
        if (unit == u';' && m_colors.size() < kMaxTableEntries) {
            m_colors.push_back(m_tableColor);
            m_tableColor = ColorEntry{};
        }
        return true;
    }
    if (m_cellsEnded > 0) {
        const size_t tabs = unit == u'\n' ? 0 : m_cellsEnded;
        // Cleared before the tabs are appended, because each tab comes through this method again
        // and would otherwise start the loop anew.
        m_cellsEnded = 0;
        for (size_t tab = 0; tab < tabs; ++tab) {
            if (!AppendUnit(u'\t'))
                return false;
        }
    }
    if (m_pResult->GetLength() + m_pending.size() >= kMaxTextUnits)
        return false;
    // The first character of a paragraph fixes its indent, so a later change of indent within it
    // does not count. An empty paragraph takes the indent in effect at its line end.
    if (m_pIndents != nullptr) {
        if (unit == u'\n') {
            m_pIndents->push_back(m_lineIndent.value_or(IndentOf(group)));
            m_lineIndent.reset();
        } else if (!m_lineIndent) {
            m_lineIndent = IndentOf(group);
        }
    }
    if (!m_currentValid) {
        m_currentAttributes = CurrentAttributes();
        m_currentValid = true;
        if (m_hasPendingAttributes && !(m_currentAttributes == m_pendingAttributes))
            Flush();
    }
    if (!m_hasPendingAttributes) {
        m_pendingAttributes = m_currentAttributes;
        m_hasPendingAttributes = true;
    }
    m_pending += unit;
    return true;
}

// Uses the attributes saved when the waiting text began, not the current ones, so it may be called
// before or after the format changes.
void Reader::Flush()
{
    if (!m_pending.empty())
        m_pResult->Append(m_pending, m_pendingAttributes);
    m_pending.clear();
    m_hasPendingAttributes = false;
}

// Builds the attributes from the top group. A font and a paragraph style are always set, but
// colour, underline and strikethrough only when they apply.
TlTextAttributes Reader::CurrentAttributes()
{
    const GroupState& group = m_stack.back();
    const CharState& chars = group.chars;
    TlTextAttributes attributes;
    int fontIndex = chars.font >= 0 ? chars.font : m_defaultFont;
    auto key = std::make_tuple(fontIndex, chars.halfPoints, chars.bold, chars.italic);
    auto cached = m_fontCache.find(key);
    if (cached == m_fontCache.end()) {
        float size = static_cast<float>(chars.halfPoints) / 2.0f;
        auto name = m_fonts.find(fontIndex);
        std::optional<TlFont> font;
        if (name != m_fonts.end())
            font = TlFont::WithName(name->second, size);
        // Used when the font number has no table entry or no installed face has its name, so the
        // text always gets a font.
        if (!font)
            font = TlFont::SystemFont(size);
        if (chars.bold)
            font = font->ConvertToHaveTrait(TlFont::kBoldTrait);
        if (chars.italic)
            font = font->ConvertToHaveTrait(TlFont::kItalicTrait);
        cached = m_fontCache.emplace(key, font).first;
    }
    attributes.font = cached->second;
    // Number 0 always means no colour, even if the table's first entry has one, and so does a
    // number past the table's end.
    if (chars.color > 0 && static_cast<size_t>(chars.color) < m_colors.size()) {
        const ColorEntry& entry = m_colors[static_cast<size_t>(chars.color)];
        // One given channel makes a colour, and the missing ones count as 0.
        if (entry.red >= 0 || entry.green >= 0 || entry.blue >= 0)
            attributes.foregroundColor = TlTextColor{std::max(entry.red, 0) / 255.0, std::max(entry.green, 0) / 255.0,
                                                     std::max(entry.blue, 0) / 255.0, 1.0};
    }
    if (chars.underline)
        attributes.underlineStyle = 1;
    if (chars.strikethrough)
        attributes.strikethroughStyle = 1;
    attributes.paragraphStyle = TlParagraphStyle{group.alignment, 0, 0.0f};
    return attributes;
}

}  // namespace TlRtf

std::string TlAttributedString::GetRTF() const
{
    return WriteRTF(nullptr);
}

std::string TlAttributedString::GetRTFD(std::vector<std::pair<std::string, std::string>>& files) const
{
    files.clear();
    return WriteRTF(&files);
}

// The body is written first because the fonts and colours are numbered as its runs use them, while
// the file needs both tables ahead of the body. Pictures are embedded when files is null, else
// added to files.
std::string TlAttributedString::WriteRTF(std::vector<std::pair<std::string, std::string>>* files) const
{
    std::vector<std::string> fonts;
    std::vector<std::tuple<int, int, int>> colors;
    auto fontIndex = [&](const TlTextAttributes& attributes) {
        std::string name = attributes.font ? attributes.font->GetPostScriptName() : "Helvetica";
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name)
                return i;
        fonts.push_back(name);
        return fonts.size() - 1;
    };
    auto colorIndex = [&](const TlTextAttributes& attributes) -> size_t {
        if (!attributes.foregroundColor)
            return 0;
        const TlTextColor& c = *attributes.foregroundColor;
        auto key = std::make_tuple(TlRtf::ColorByte(c.red), TlRtf::ColorByte(c.green), TlRtf::ColorByte(c.blue));
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == key)
                return i + 1;
        // Numbers start at 1, as 0 is the empty entry that opens the colour table below.
        colors.push_back(key);
        return colors.size();
    };
    std::string body;
    std::optional<TlTextAlignment> alignment;
    bool atParagraphStart = true;
    for (size_t run = 0; run < m_runs.size(); ++run) {
        const TlTextAttributes& attributes = *m_runs[run].attributes;
        size_t start = m_runs[run].start;
        size_t end = RunEnd(run);
        TlTextAlignment runAlignment = attributes.paragraphStyle ? attributes.paragraphStyle->alignment : TlTextAlignment::Natural;
        // RTF aligns whole paragraphs, so a paragraph takes the alignment of its first run and a
        // different one in the middle is not written. The alignment starts unset, so the first run
        // always writes one.
        if (atParagraphStart && alignment != runAlignment) {
            body += "\\pard";
            body += TlRtf::AlignmentWord(runAlignment);
            body += ' ';
            alignment = runAlignment;
        }
        unsigned traits = attributes.font ? attributes.font->GetTraits() : 0u;
        float size = attributes.font ? attributes.font->GetPointSize() : 12.0f;
        // No larger than a reader takes (2000 points); a size that is no number is the default.
        size = std::isfinite(size) ? std::min(size, 2000.0f) : 12.0f;
        // Every run states its whole format, with the words that turn a style off, so nothing
        // carries over from the run before. A size of 12.5 points is written as \fs25.
        body += "\\f" + std::to_string(fontIndex(attributes)) + "\\fs" + std::to_string(static_cast<int>(std::lround(size * 2.0f)));
        body += (traits & TlFont::kBoldTrait) ? "\\b" : "\\b0";
        body += (traits & TlFont::kItalicTrait) ? "\\i" : "\\i0";
        body += attributes.underlineStyle && *attributes.underlineStyle != 0 ? "\\ul" : "\\ulnone";
        body += attributes.strikethroughStyle && *attributes.strikethroughStyle != 0 ? "\\strike" : "\\strike0";
        body += "\\cf" + std::to_string(colorIndex(attributes)) + " ";
        if (attributes.attachment != nullptr) {
            // The whole run is the one picture.
            TlRtf::AppendPicture(body, *attributes.attachment, files);
            atParagraphStart = false;
            continue;
        }
        TlRtf::AppendEscaped(body, m_text, start, end);
        // Runs are never empty, so there is a last character. These three are the ones
        // AppendEscaped ends a paragraph with; a line separator does not start a new one.
        char16_t last = m_text[end - 1];
        atParagraphStart = last == u'\n' || last == u'\r' || last == 0x2029;
    }
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
    // An empty text uses no font, but \deff0 still needs entry 0.
    if (fonts.empty())
        fonts.push_back("Helvetica");
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::string name;
        // The name stands unescaped and ends at a semicolon, so characters with a meaning in RTF
        // are left out. A face with such a name may not be found again on reading.
        for (char c : fonts[i])
            if (c != '\\' && c != '{' && c != '}' && c != ';')
                name += c;
        rtf += "\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + name + ";";
    }
    rtf += "}\n{\\colortbl;";
    for (const auto& [red, green, blue] : colors)
        rtf += "\\red" + std::to_string(red) + "\\green" + std::to_string(green) + "\\blue" + std::to_string(blue) + ";";
    rtf += "}\n" + body + "}";
    return rtf;
}

// The answer of ReadRTF can be ignored here, since it leaves the result empty when it fails.
TlAttributedString TlAttributedString::FromRTF(const std::string& rtf)
{
    TlAttributedString result;
    ReadRTF(rtf, result);
    return result;
}

// The document is read in full, under the same limits as FromRTF, and the text is thrown away.
std::vector<int32_t> TlAttributedString::ParagraphIndentsOfRTF(const std::string& rtf)
{
    TlAttributedString text;
    std::vector<int32_t> indents;
    TlRtf::Reader reader(rtf);
    reader.CollectIndents(&indents);
    // Indents gathered before the failure would belong to half a document.
    if (!reader.Read(text))
        indents.clear();
    return indents;
}

bool TlAttributedString::ReadRTF(const std::string& rtf, TlAttributedString& result)
{
    // The reader appends to what is there, so an old text has to go first.
    result = TlAttributedString();
    TlRtf::Reader reader(rtf);
    if (reader.Read(result))
        return true;
    result = TlAttributedString();
    return false;
}
