/*
 * Translates between the program's pasteboard flavours and the desktop's clipboard targets.
 * Writing runs the items through DesktopItems and offers the result. Reading asks for the offered
 * targets, picks the first one TargetsOfType names for a flavour, fetches it through ReadTarget
 * and lets ConvertRead check or rewrite the bytes. Waiting for an answer can run the main loop,
 * where ForgetTargets may be called; so each read notes m_owners beforehand and keeps its answer
 * only if the count is unchanged.
 */
#include "CktDesktopPasteboard.h"

#include "CktDataSource.h"
#include "CktURL.h"
#include "CorvaneNSDataAdditions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace CktDesktopPasteboardDetail {

const char kUtf8String[] = "UTF8_STRING";
const char kPlainUtf8[] = "text/plain;charset=utf-8";
const char kPlain[] = "text/plain";
// The last choice when reading text. DesktopItems does not use it for text, as it can't hold
// characters beyond Latin-1.
const char kLatin1String[] = "STRING";
const char kUriList[] = "text/uri-list";
const char kMozUrl[] = "text/x-moz-url";

// Picture flavours and their types, the first type of each the one written.
const std::vector<std::pair<std::string, std::vector<std::string>>>& ImageTargets()
{
    // The order within a list is the order of preference when reading. Two flavours share
    // image/tiff: reading reports both, and when both are written the earlier item supplies the
    // bytes.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"public.png", {"image/png"}},
        {CktPasteboard::TypeTiff, {"image/tiff"}},
        {"public.tiff", {"image/tiff"}},
        {"public.jpeg-2000", {"image/jp2"}},
        {"public.jpeg", {"image/jpeg", "image/jpg", "image/pjpeg"}},
        {"com.compuserve.gif", {"image/gif"}},
        {"com.microsoft.bmp", {"image/bmp", "image/x-bmp", "image/x-MS-bmp"}},
        {"com.microsoft.ico", {"image/x-icon", "image/vnd.microsoft.icon", "image/x-ico"}},
    };
    return table;
}

// Decodes each sequence and checks its value as well as its shape. Empty input is valid.
bool IsValidUtf8(const std::vector<unsigned char>& bytes)
{
    size_t index = 0;
    while (index < bytes.size()) {
        const unsigned char lead = bytes[index];
        size_t length = 0;
        uint32_t value = 0;
        if (lead < 0x80) {
            ++index;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is refused here, before the loop reads past
        // it. The index is below the size, so the subtraction can't wrap.
        if (bytes.size() - index < length)
            return false;
        for (size_t next = 1; next < length; ++next) {
            if ((bytes[index + next] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (bytes[index + next] & 0x3F);
        }
        // The smallest value that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and is
        // refused as overlong; ED A0 80 gives 0xD800, a surrogate; F4 90 80 80 gives 0x110000,
        // past the last code point.
        const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        index += length;
    }
    return true;
}

// Percent escapes decoded; false for a broken escape or a zero byte.
bool Unescape(const std::string& text, std::string& decoded)
{
    // "a%20b" becomes "a b". After a failure the output holds whatever was decoded up to that
    // point, so callers must not use it.
    decoded.clear();
    for (size_t index = 0; index < text.size(); ++index) {
        unsigned char c = static_cast<unsigned char>(text[index]);
        if (c == '%') {
            if (index + 2 >= text.size())
                return false;
            const int high = CorvaneNSDataAdditions::HexDigitValue(text[index + 1]);
            const int low = CorvaneNSDataAdditions::HexDigitValue(text[index + 2]);
            if (high < 0 || low < 0)
                return false;
            c = static_cast<unsigned char>(high * 16 + low);
            // Steps over the two digits; the loop's own increment steps over the percent sign.
            index += 2;
        }
        // Tested after decoding, so "%00" is caught as well as a raw zero.
        if (c == 0)
            return false;
        decoded.push_back(static_cast<char>(c));
    }
    return true;
}

// The casts matter: tolower is undefined for the negative values a plain char can have.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t index = 0;
    for (; prefix[index] != '\0'; ++index) {
        if (index >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[index])) != std::tolower(static_cast<unsigned char>(prefix[index])))
            return false;
    }
    return true;
}

// The first data for a target wins and later data is dropped, so the order of the pasteboard items
// decides which of them supplies a shared target such as text/uri-list.
void AddItem(std::vector<TlClipboardItem>& items, const std::string& target, const std::vector<unsigned char>& data)
{
    for (const TlClipboardItem& item : items)
        if (item.target == target)
            return;
    items.push_back({target, data});
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Text for other programs ends its lines with LF, as text does on this desktop.
std::vector<unsigned char> WithLineFeeds(const std::vector<unsigned char>& text)
{
    std::vector<unsigned char> out;
    out.reserve(text.size());
    // Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes "a\nb\rc".
    for (size_t index = 0; index < text.size(); ++index)
        if (!(text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n'))
            out.push_back(text[index]);
    return out;
}

// Takes the low byte first, whatever the machine's own byte order: 41 00 is "A". An odd last byte
// is ignored.
std::u16string FromUtf16(const std::vector<unsigned char>& data)
{
    std::u16string text;
    for (size_t index = 0; index + 1 < data.size(); index += 2)
        text.push_back(static_cast<char16_t>(data[index] | (data[index + 1] << 8)));
    return text;
}

// The reverse of FromUtf16: 0x20AC is written as AC 20. No byte-order mark is added.
void AppendUtf16(std::vector<unsigned char>& data, const std::u16string& text)
{
    for (const char16_t unit : text) {
        data.push_back(static_cast<unsigned char>(unit & 0xFF));
        data.push_back(static_cast<unsigned char>(unit >> 8));
    }
}

// A fragment escaped for a URL: what a fragment may hold stays, the rest as UTF-8 escapes.
std::string EscapedFragment(const std::string& fragment)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : fragment) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || std::strchr("-._~!$&'()*+,;=:@/?", ch) != nullptr) {
            escaped.push_back(ch);
        } else {
            // Works byte by byte, so "é" in UTF-8 becomes %C3%A9 and a space becomes %20.
            escaped.push_back('%');
            escaped.push_back(hex[c >> 4]);
            escaped.push_back(hex[c & 0xF]);
        }
    }
    return escaped;
}

// The link as Mozilla's readers take it: an address that is a path (a file, or a topic of a
// map file) as a file URL, then a line with the title.
std::vector<unsigned char> MozUrl(const std::vector<unsigned char>& address, const std::string& title)
{
    const std::u16string units = FromUtf16(address);
    std::string url = CString(units.c_str(), static_cast<unsigned long>(units.size())).GetUTF8();
    if (!url.empty() && url[0] == '/') {
        // A topic's pointer follows the map's path; any other hash belongs to the path.
        const size_t hash = url.find("#xpointer(");
        // Without a pointer the hash is npos and the whole address is taken as the path. FileUri
        // turns a "#" inside the path into %23, which keeps it apart from the one that starts the
        // fragment.
        std::string uri = CktDesktopPasteboard::FileUri(url.substr(0, hash));
        if (hash != std::string::npos)
            uri += "#" + EscapedFragment(url.substr(hash + 1));
        url = uri;
    }
    if (!title.empty())
        url += "\n" + title;
    const CString text(url.c_str(), static_cast<unsigned long>(url.size()));
    std::vector<unsigned char> data;
    AppendUtf16(data, std::u16string(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength())));
    return data;
}

// The first line of the text flavour, the title of a link.
std::string TitleOf(const std::vector<CktPasteboardItem>& items)
{
    // Only the first text item counts. Without one, or when its first line is empty, the title is
    // empty and MozUrl leaves out the second line.
    for (const CktPasteboardItem& item : items) {
        if (item.type != CktPasteboard::TypeString)
            continue;
        std::string text(item.data.begin(), item.data.end());
        const size_t end = text.find_first_of("\r\n");
        return text.substr(0, end);
    }
    return std::string();
}

}  // namespace CktDesktopPasteboardDetail

// Either pointer may be null. Without an offer the readers report nothing; without a clipboard
// Write returns false.
CktDesktopPasteboard::CktDesktopPasteboard(TlDataOffer* offer, TlClipboard* clipboard) : m_pOffer(offer), m_pClipboard(clipboard)
{
}

CktDesktopPasteboard::~CktDesktopPasteboard() = default;

std::string CktDesktopPasteboard::FileUri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri.push_back(ch);
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 0xF]);
        }
    }
    return uri;
}

// File entries go to the paths, decoded; other schemes go to the URIs unchanged. Results are
// appended without clearing the vectors, and either vector may be null when the caller has no use
// for it. A file entry that gives no local absolute path lands in neither.
void CktDesktopPasteboard::ParseUriList(const std::vector<unsigned char>& list, std::vector<std::string>* paths,
                                        std::vector<std::string>* uris)
{
    using namespace CktDesktopPasteboardDetail;
    const std::string text(list.begin(), list.end());
    size_t start = 0;
    // A last line without a line feed is still handled: its end is set to the text's size, and the
    // next start lies one past it, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines end with CR LF, so the CR is left after the split. Trailing zero bytes go too,
        // since a writer may count the terminator as data.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t' || line.back() == '\0'))
            line.pop_back();
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.erase(line.begin());
        // A "#" starts a comment line in this format. A zero inside an entry would cut the path
        // short wherever it is used as a C string.
        if (line.empty() || line[0] == '#' || line.find('\0') != std::string::npos)
            continue;
        if (!StartsWithNoCase(line, "file:")) {
            if (uris != nullptr)
                uris->push_back(line);
            continue;
        }
        std::string rest = line.substr(5);
        if (rest.compare(0, 2, "//") == 0) {
            const size_t slash = rest.find('/', 2);
            const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
            // A file on another host has no path here, so the entry is skipped.
            if (slash == std::string::npos || (!host.empty() && host != "localhost"))
                continue;
            rest = rest.substr(slash);
        }
        std::string path;
        if (rest.empty() || rest[0] != '/' || !Unescape(rest, path))
            continue;
        if (paths != nullptr)
            paths->push_back(path);
    }
}

std::vector<TlClipboardItem> CktDesktopPasteboard::DesktopItems(const std::vector<CktPasteboardItem>& items)
{
    using namespace CktDesktopPasteboardDetail;
    std::vector<TlClipboardItem> desktop;
    // Looked up before the loop because the text item may come after the link. Were the link's
    // address added as text first, AddItem would drop the real text.
    const bool hasText = std::any_of(items.begin(), items.end(), [](const CktPasteboardItem& item) { return item.type == TypeString; });
    for (const CktPasteboardItem& item : items) {
        if (item.type == TypeString) {
            for (const char* target : {kUtf8String, kPlainUtf8, kPlain})
                AddItem(desktop, target, WithLineFeeds(item.data));
        } else if (item.type == CktDataSource::RtfName) {
            // Offered under both names, as readers differ in which one they ask for.
            AddItem(desktop, "text/rtf", item.data);
            AddItem(desktop, "application/rtf", item.data);
        } else if (item.type == CktDataSource::UrlWName) {
            // UTF-16 in, UTF-16 for the Mozilla type and UTF-8 for the URI list.
            AddItem(desktop, kMozUrl, MozUrl(item.data, TitleOf(items)));
            const std::u16string url = FromUtf16(item.data);
            const CString text(url.c_str(), static_cast<unsigned long>(url.size()));
            // A link to a topic (a map's path and a pointer) is no URI other programs can use:
            // it is neither listed nor offered as text.
            if (CktURL::HasScheme(text)) {
                // Each entry of a URI list ends with CR LF, even a single one.
                AddItem(desktop, kUriList, Bytes(text.GetUTF8() + "\r\n"));
                // A link without a name of its own is pasted as text by its address (a terminal
                // or an editor reads no link types).
                if (!hasText)
                    for (const char* target : {kUtf8String, kPlainUtf8, kPlain})
                        AddItem(desktop, target, Bytes(text.GetUTF8()));
            }
        } else if (item.type == TypeUrl) {
            AddItem(desktop, kUriList, Bytes(std::string(item.data.begin(), item.data.end()) + "\r\n"));
        } else if (item.type == TypeFileNames) {
            // An empty list of names is still offered, as an empty URI list, which TypesOfTargets
            // reports as file names again.
            std::string list;
            for (const CString& name : item.fileNames)
                list += FileUri(name.GetUTF8()) + "\r\n";
            AddItem(desktop, kUriList, Bytes(list));
        } else if (item.type == TypePdf) {
            AddItem(desktop, "application/pdf", item.data);
        } else {
            bool picture = false;
            for (const auto& [type, targets] : ImageTargets()) {
                if (type == item.type) {
                    AddItem(desktop, targets.front(), item.data);
                    picture = true;
                    break;
                }
            }
            // The program's own flavours under their own names.
            if (!picture)
                AddItem(desktop, item.type, item.data);
        }
    }
    return desktop;
}

// Lists the targets that can supply a flavour, best first. ReadData takes the first one offered,
// so the order matters: the UTF-8 forms of text come before plain text and Latin-1. An unknown
// flavour is its own target, matching how DesktopItems writes it.
std::vector<std::string> CktDesktopPasteboard::TargetsOfType(const std::string& type)
{
    using namespace CktDesktopPasteboardDetail;
    if (type == TypeString)
        return {kUtf8String, kPlainUtf8, kPlain, kLatin1String};
    if (type == CktDataSource::RtfName)
        return {"text/rtf", "application/rtf"};
    if (type == CktDataSource::UrlWName)
        return {kMozUrl};
    if (type == TypeUrl || type == TypeFileNames)
        return {kUriList};
    if (type == TypePdf)
        return {"application/pdf"};
    for (const auto& [imageType, targets] : ImageTargets())
        if (imageType == type)
            return targets;
    return {type};
}

// Works out which flavours can be read from the offered targets. The result follows the order of
// the candidates, not that of the offer, and holds no duplicates. An unknown target is reported
// under its own name only if it contains a slash and is no image or text type, so names such as
// TARGETS or TIMESTAMP do not show up as flavours.
std::vector<std::string> CktDesktopPasteboard::TypesOfTargets(const std::vector<std::string>& targets,
                                                              const std::vector<unsigned char>& uriList)
{
    using namespace CktDesktopPasteboardDetail;
    std::vector<std::string> types;
    auto offered = [&](const std::string& target) { return std::find(targets.begin(), targets.end(), target) != targets.end(); };
    auto add = [&](const std::string& type) {
        if (std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    };
    std::vector<std::string> known;
    std::vector<std::string> candidates = {TypeString, CktDataSource::RtfName, CktDataSource::UrlWName, TypePdf};
    for (const auto& [type, imageTargets] : ImageTargets())
        candidates.push_back(type);
    for (const std::string& type : candidates) {
        for (const std::string& target : TargetsOfType(type)) {
            // Recorded whether or not it is offered. The last loop skips these names, so
            // "application/pdf" is not reported a second time as a flavour of its own.
            known.push_back(target);
            if (offered(target))
                add(type);
        }
    }
    if (offered(kUriList)) {
        known.push_back(kUriList);
        // The list has to be looked into because one target stands for two flavours. A file gives
        // both file names and a URL; a list of web links gives only a URL; an empty list gives
        // only file names.
        std::vector<std::string> paths, uris;
        ParseUriList(uriList, &paths, &uris);
        // A list without entries is an empty list of file names, as the program writes one.
        if (!paths.empty() || uris.empty())
            add(TypeFileNames);
        if (!uris.empty() || !paths.empty())
            add(TypeUrl);
    }
    // Anything else keeps its own name: the program's own flavours come back as they went.
    for (const std::string& target : targets)
        if (std::find(known.begin(), known.end(), target) == known.end() && target.find('/') != std::string::npos &&
            target.compare(0, 6, "image/") != 0 && target.compare(0, 5, "text/") != 0)
            add(target);
    return types;
}

// Rewrites the data in place from the target's form to the flavour's. False means the data can't
// be used, and it may already have been changed by then. Flavours other than the three handled
// here pass through as they are.
bool CktDesktopPasteboard::ConvertRead(const std::string& type, const std::string& target, std::vector<unsigned char>& data)
{
    using namespace CktDesktopPasteboardDetail;
    if (type == TypeString) {
        // A terminator that the writer sent along would otherwise become part of the text.
        while (!data.empty() && data.back() == 0)
            data.pop_back();
        if (target == kLatin1String) {
            std::vector<unsigned char> utf8;
            // Latin-1 values equal their code points, so those from 0x80 up become two bytes: E9
            // turns into C3 A9. The result is UTF-8 by construction and needs no check.
            for (const unsigned char c : data) {
                if (c < 0x80) {
                    utf8.push_back(c);
                } else {
                    utf8.push_back(static_cast<unsigned char>(0xC0 | (c >> 6)));
                    utf8.push_back(static_cast<unsigned char>(0x80 | (c & 0x3F)));
                }
            }
            data.swap(utf8);
            return true;
        }
        return IsValidUtf8(data);
    }
    if (type == CktDataSource::UrlWName) {
        // UTF-16 "url\ntitle"; the URL alone, without a byte-order mark.
        if (data.size() % 2 != 0)
            return false;
        // Left in, the mark would be the URL's first character and the "file:" test below would
        // fail.
        if (data.size() >= 2 && data[0] == 0xFF && data[1] == 0xFE)
            data.erase(data.begin(), data.begin() + 2);
        // Goes by whole units and tests both bytes: U+010A is stored as 0A 01 and must not pass
        // for a line feed.
        for (size_t index = 0; index + 1 < data.size(); index += 2) {
            if ((data[index] == '\n' || data[index] == '\r') && data[index + 1] == 0) {
                data.resize(index);
                break;
            }
        }
        // A link to a topic of a map file comes back as the map's path and the topic's pointer,
        // as the program writes such links; other URLs stay as they are.
        const std::u16string units = FromUtf16(data);
        const std::string url = CString(units.c_str(), static_cast<unsigned long>(units.size())).GetUTF8();
        if (StartsWithNoCase(url, "file:") && url.find("#xpointer(") != std::string::npos) {
            const size_t hash = url.find('#');
            std::vector<std::string> paths;
            ParseUriList(Bytes(url.substr(0, hash)), &paths, nullptr);
            std::string fragment;
            // No path comes back when the file is on another host or its escapes are broken.
            if (paths.empty() || (hash != std::string::npos && !Unescape(url.substr(hash + 1), fragment)))
                return false;
            std::string address = paths.front();
            if (hash != std::string::npos)
                address += "#" + fragment;
            // Escapes can decode to arbitrary bytes, so the address is checked before CString
            // takes it as UTF-8.
            if (!IsValidUtf8(Bytes(address)))
                return false;
            const CString text(address.c_str(), static_cast<unsigned long>(address.size()));
            data.clear();
            AppendUtf16(data, std::u16string(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength())));
        }
        // Empty when the owner sent nothing before the first line break.
        return !data.empty();
    }
    if (type == TypeUrl) {
        std::vector<std::string> paths, uris;
        ParseUriList(data, &paths, &uris);
        std::string first;
        if (!uris.empty())
            first = uris.front();
        else if (!paths.empty())
            first = FileUri(paths.front());
        data = Bytes(first);
        return !first.empty() && IsValidUtf8(data);
    }
    return true;
}

bool CktDesktopPasteboard::Write(const std::vector<CktPasteboardItem>& items)
{
    // What was kept describes the content about to be replaced. It is dropped even if the offer
    // then fails.
    ForgetTargets();
    return m_pClipboard != nullptr && m_pClipboard->Offer(DesktopItems(items));
}

// Changing the mode drops what is kept either way. While keeping is on, answers stay until
// ForgetTargets, so that must be called whenever the clipboard gets another owner.
void CktDesktopPasteboard::SetKeepsTargets(bool keep)
{
    m_keepTargets = keep;
    ForgetTargets();
}

// A drag's data is kept as well as its targets, so asking again for the same target is answered
// from m_data. There is no clipboard, so Write on this object returns false.
std::unique_ptr<CktDesktopPasteboard> CktDesktopPasteboard::ForDrag(TlDataOffer* data)
{
    auto pasteboard = std::make_unique<CktDesktopPasteboard>(data, nullptr);
    pasteboard->m_keepTargets = true;
    pasteboard->m_keepData = true;
    return pasteboard;
}

void CktDesktopPasteboard::ForgetTargets()
{
    // Tells a read still waiting further up the stack that its answer belongs to the previous
    // owner. The two keep settings are left as they are.
    ++m_owners;
    m_data.clear();
    m_haveTargets = false;
    m_haveTypes = false;
    m_haveUriList = false;
    m_askedUriList = false;
    m_targets.clear();
    m_types.clear();
    m_uriList.clear();
    m_haveFileNames = false;
    m_fileNamesRead = false;
    m_fileNames.clear();
}

// Fetches the URI list, or repeats the kept answer. Two flags are needed: m_askedUriList says that
// the owner has answered, m_haveUriList that the answer was a list. A failed read is therefore
// remembered as a failure and not as an empty list.
bool CktDesktopPasteboard::UriList(std::vector<unsigned char>& list)
{
    list.clear();
    const std::vector<std::string>& targets = Targets();
    if (m_pOffer == nullptr || std::find(targets.begin(), targets.end(), CktDesktopPasteboardDetail::kUriList) == targets.end())
        return false;
    // With targets not kept, each call asks the owner again.
    if (!m_keepTargets || !m_askedUriList) {
        // A list that could not be read is not asked for again while targets are kept; an owner
        // change met while waiting for the answer leaves the list to be asked for again.
        const uint64_t asked = m_owners;
        const bool read = m_pOffer->Read(CktDesktopPasteboardDetail::kUriList, m_uriList);
        if (!read)
            m_uriList.clear();
        // The caller gets this answer even if the owner changed during the wait; only the flags
        // below decide whether it is used again.
        list = m_uriList;
        m_askedUriList = asked == m_owners;
        m_haveUriList = read && m_askedUriList;
        return read;
    }
    list = m_uriList;
    return m_haveUriList;
}

// URI lists go through UriList, whose kept copy GetTypes and ReadFileNames share. Any other target
// needs an offer that is not null, which ReadData has checked.
bool CktDesktopPasteboard::ReadTarget(const std::string& target, std::vector<unsigned char>& data)
{
    if (target == CktDesktopPasteboardDetail::kUriList)
        return UriList(data);
    if (!m_keepData)
        return m_pOffer->Read(target, data);
    auto kept = m_data.find(target);
    if (kept == m_data.end()) {
        // Read into a local, since ForgetTargets may empty m_data during the wait. The iterator
        // from before the read is not used again but set anew by the insertion below.
        std::vector<unsigned char> bytes;
        const uint64_t asked = m_owners;
        const bool read = m_pOffer->Read(target, bytes);
        if (asked != m_owners) {
            // The offer changed while it answered: the answer is used once, not kept.
            data = read ? std::move(bytes) : std::vector<unsigned char>();
            return read;
        }
        // Failures are kept as well, with no bytes, so a target that can't be read is asked for
        // only once.
        kept = m_data.emplace(target, std::make_pair(read, read ? std::move(bytes) : std::vector<unsigned char>())).first;
    }
    data = kept->second.second;
    return kept->second.first;
}

// The reference is to m_targets, which a later call or ForgetTargets may change. A caller that
// reads data while using the list needs a copy, as ReadData makes.
const std::vector<std::string>& CktDesktopPasteboard::Targets()
{
    if (!m_keepTargets || !m_haveTargets) {
        // The wait for the answer runs the main loop, where the clipboard may get another owner:
        // what the previous one answered is then not kept.
        const uint64_t asked = m_owners;
        m_targets = m_pOffer != nullptr ? m_pOffer->GetTargets() : std::vector<std::string>();
        // False after a change of owner, so the next call asks again, although this caller still
        // gets the list just received.
        m_haveTargets = asked == m_owners;
    }
    return m_targets;
}

std::vector<std::string> CktDesktopPasteboard::GetTypes()
{
    if (m_pOffer == nullptr)
        return {};
    if (m_keepTargets && m_haveTypes)
        return m_types;
    // Taken before both waits, the one for the list and the one for the targets, so a change
    // during either keeps the types from being stored.
    const uint64_t asked = m_owners;
    std::vector<unsigned char> uriList;
    // The result can be ignored: on failure the list is empty, and TypesOfTargets looks at it only
    // if the target is offered.
    UriList(uriList);
    m_types = TypesOfTargets(Targets(), uriList);
    m_haveTypes = asked == m_owners;
    return m_types;
}

// Returns one flavour's data, or false with the data empty when it is not offered, can't be read
// or does not convert.
bool CktDesktopPasteboard::ReadData(const std::string& type, std::vector<unsigned char>& data)
{
    data.clear();
    if (m_pOffer == nullptr)
        return false;
    // A copy, because ReadTarget below may run the main loop and with it ForgetTargets.
    const std::vector<std::string> targets = Targets();
    for (const std::string& target : TargetsOfType(type)) {
        if (std::find(targets.begin(), targets.end(), target) == targets.end())
            continue;
        const bool read = ReadTarget(target, data);
        if (read && ConvertRead(type, target, data))
            return true;
        // The first offered target settles the matter: if it fails, the less preferred ones are
        // not tried. Whatever ConvertRead left behind is cleared.
        data.clear();
        return false;
    }
    return false;
}

// Gives the local files of the URI list as names. Web links and files on other hosts are left out
// by ParseUriList.
bool CktDesktopPasteboard::ReadFileNames(std::vector<CString>& fileNames)
{
    fileNames.clear();
    // The kept answer may be a failure, so its result is kept beside the names.
    if (m_haveFileNames) {
        fileNames = m_fileNames;
        return m_fileNamesRead;
    }
    std::vector<unsigned char> list;
    if (!UriList(list))
        return false;
    std::vector<std::string> paths, uris;
    ParseUriList(list, &paths, &uris);
    for (const std::string& path : paths) {
        // A path is only bytes and need not be UTF-8. One that is not is skipped, and the other
        // files still come through.
        std::vector<unsigned char> bytes(path.begin(), path.end());
        if (!CktDesktopPasteboardDetail::IsValidUtf8(bytes))
            continue;
        fileNames.emplace_back(path.c_str(), static_cast<unsigned long>(path.size()));
    }
    // An empty list is a success with no files. A list that holds only web links, or only names
    // that were skipped, is a failure.
    const bool read = !fileNames.empty() || (paths.empty() && uris.empty());
    // Kept with the list they came from.
    if (m_keepTargets && m_haveUriList) {
        // Stored only while the list itself is kept, and cleared together with it in
        // ForgetTargets, so the names can't outlast their source.
        m_haveFileNames = true;
        m_fileNamesRead = read;
        m_fileNames = fileNames;
    }
    return read;
}
