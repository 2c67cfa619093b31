// The bundle stand-in: a resources folder with string tables.
#include "CFObjectBase.h"
#include "CFStringInternal.h"
#include <CoreFoundation/CFBundle.h>

#include <unistd.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

// Keys are found by view: a look-up makes no copy of its key.
using StringsTable = std::map<std::u16string, std::u16string, std::less<>>;

// The path is an owned reference, set once by MakeBundle and then only read, so it needs no lock.
// The tables fill up as they are asked for, and m_lock must be held around each use of them.
struct __CFBundle : CFObjectBase {
    ~__CFBundle() override { CFRelease(m_resourcesPath); }
    CFStringRef m_resourcesPath = nullptr;
    std::mutex m_lock;
    std::map<std::string, StringsTable> m_tables;  // table name -> key -> text
};

namespace {

// The folder of the running program: "/opt/app/bin/tool" gives "/opt/app/bin". Falls back to the
// current folder when the link cannot be read.
std::string ExecutableFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    // readlink writes no terminating zero, so the text must be built from the returned length.
    std::string text(path, static_cast<size_t>(length));
    size_t slash = text.rfind('/');
    return slash == std::string::npos ? "." : text.substr(0, slash);
}

// Reads one quoted text of a strings file, with its escapes; false at a syntax error.
bool ReadQuoted(const std::u16string& text, size_t& i, std::u16string& out)
{
    // On entry i is at the opening quote; on success it is just past the closing one. Anything but
    // a quote at i fails and leaves out as it was.
    if (i >= text.size() || text[i] != u'"')
        return false;
    ++i;
    out.clear();
    while (i < text.size() && text[i] != u'"') {
        char16_t unit = text[i++];
        // A backslash that is the last unit of the text is taken as it is; the loop then ends and
        // the missing quote makes the read fail.
        if (unit != u'\\' || i >= text.size()) {
            out += unit;
            continue;
        }
        char16_t escaped = text[i++];
        switch (escaped) {
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'U':
        case u'u': {
            unsigned value = 0;
            int digits = 0;
            // Takes up to four hexadecimal digits and stops early at any other unit. Units from
            // 0x80 up are tested as 0, because isxdigit is defined only for unsigned char values
            // and EOF. For \U00e9 the value goes 0, 0, 14, 14 * 16 + 9 = 233, which is U+00E9.
            while (digits < 4 && i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i] < 0x80 ? text[i] : 0))) {
                char c = static_cast<char>(text[i++]);
                value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
                ++digits;
            }
            out += static_cast<char16_t>(value);
            break;
        }
        // An escaped quote or backslash stands for itself, and an unknown escape just loses its
        // backslash.
        default: out += escaped; break;
        }
    }
    if (i >= text.size())
        return false;
    ++i;
    return true;
}

// Moves i to the next unit that matters, or to the end of the text. A byte-order mark counts as
// space, so one at the start of a file does no harm.
void SkipSpaceAndComments(const std::u16string& text, size_t& i)
{
    while (i < text.size()) {
        if (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' || text[i] == 0xFEFF) {
            ++i;
        } else if (text.compare(i, 2, u"//") == 0) {
            while (i < text.size() && text[i] != u'\n')
                ++i;
        } else if (text.compare(i, 2, u"/*") == 0) {
            size_t end = text.find(u"*/", i + 2);
            // An unclosed comment swallows the rest of the text, which ends the parse.
            i = end == std::u16string::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
}

// Reads entries of the form "key" = "text"; or just "key"; until the end or the first syntax
// error. Entries completed before an error are kept, so a broken file still gives its first part.
StringsTable ParseStrings(const std::u16string& text)
{
    StringsTable table;
    size_t i = 0;
    std::u16string key, value;
    while (true) {
        SkipSpaceAndComments(text, i);
        if (i >= text.size() || !ReadQuoted(text, i, key))
            break;
        SkipSpaceAndComments(text, i);
        if (i < text.size() && text[i] == u'=') {
            ++i;
            SkipSpaceAndComments(text, i);
            if (!ReadQuoted(text, i, value))
                break;
            SkipSpaceAndComments(text, i);
        } else {
            // A key without a text stands for itself.
            value = key;
        }
        // Checked before the entry is stored: one that lacks its semicolon is dropped and ends the
        // parse.
        if (i >= text.size() || text[i] != u';')
            break;
        ++i;
        // emplace does not overwrite, so the first of several entries with the same key wins.
        table.emplace(key, value);
    }
    return table;
}

__CFBundle* MakeBundle(const std::string& path)
{
    auto* bundle = new __CFBundle;
    bundle->m_resourcesPath = CFStringCreateWithCString(path.c_str(), kCFStringEncodingUTF8);
    return bundle;
}

}  // namespace

CFBundleRef CFBundleGetMainBundle()
{
    // Made on the first call, once even when several threads call together. The environment
    // variable is read only then; a later change has no effect.
    static __CFBundle* mainBundle = [] {
        const char* overridden = std::getenv("TL_RESOURCES_DIR");
        auto* bundle = MakeBundle(overridden && *overridden ? std::string(overridden) : ExecutableFolder() + "/Resources");
        // Marked constant so that a caller's CFRelease cannot delete the shared bundle.
        bundle->m_constant = true;
        return bundle;
    }();
    return mainBundle;
}

CFBundleRef CFBundleCreateWithResourcesPath(CFStringRef resourcesPath)
{
    return MakeBundle(CFStringGetUTF8(resourcesPath));
}

// The bundle's own reference, not a new one: it lasts as long as the bundle, and a caller that
// keeps it longer must retain it.
CFStringRef CFBundleGetResourcesPath(CFBundleRef bundle)
{
    return bundle ? bundle->m_resourcesPath : nullptr;
}

namespace {

// The entries of a strings file, read on first use and kept under the table name; the bundle's
// lock is held.
const StringsTable& LoadedTable(CFBundleRef bundle, const std::string& table, const char* folder, const std::string& stem)
{
    auto loaded = bundle->m_tables.find(table);
    if (loaded == bundle->m_tables.end()) {
        std::ifstream file(CFStringGetUTF8(bundle->m_resourcesPath) + "/" + folder + stem + ".strings", std::ios::binary);
        StringsTable entries;
        if (file) {
            std::stringstream content;
            content << file.rdbuf();
            std::string bytes = content.str();
            CFStringRef text = CFStringCreateWithBytes(bytes.data(), static_cast<CFIndex>(bytes.size()),
                                                       kCFStringEncodingUTF8, true);
            if (text) {
                entries = ParseStrings(std::u16string(text->View()));
                CFRelease(text);
            }
        }
        // A file that cannot be opened or decoded is stored as an empty table, so it is not tried
        // again on each look-up. Nodes of a map stay in place when others are added, so the
        // returned reference remains good.
        loaded = bundle->m_tables.emplace(table, std::move(entries)).first;
    }
    return loaded->second;
}

}  // namespace

// Falls back in steps: the table's text, then a non-empty value, then the key itself. With a null
// table name, the key is looked up in Strings/Localizable.strings under the resources folder.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value, CFStringRef tableName)
{
    if (!bundle)
        bundle = CFBundleGetMainBundle();
    std::string table = tableName ? CFStringGetUTF8(tableName) : "Localizable";
    std::lock_guard<std::mutex> guard(bundle->m_lock);
    const auto& entries = LoadedTable(bundle, table, "Strings/", table);
    auto found = entries.find(CFStringView(key));
    if (found != entries.end())
        return CFStringCreateWithCharacters(found->second.data(), static_cast<CFIndex>(found->second.size()));
    if (value && CFStringGetLength(value) > 0)
        return CFStringCreateCopy(value);
    return CFStringCreateCopy(key);
}

// Looks in Info.strings, directly in the resources folder. Unlike the localized look-up it answers
// null for a missing key, so the caller can tell that there is no entry.
CFStringRef CFBundleCopyInfoValue(CFBundleRef bundle, CFStringRef key)
{
    if (!bundle)
        bundle = CFBundleGetMainBundle();
    std::lock_guard<std::mutex> guard(bundle->m_lock);
    // Kept apart from the string tables, whose names are file names.
    const auto& entries = LoadedTable(bundle, "/Info", "", "Info");
    auto found = entries.find(CFStringView(key));
    if (found == entries.end())
        return nullptr;
    return CFStringCreateWithCharacters(found->second.data(), static_cast<CFIndex>(found->second.size()));
}

// With resources in /r, name "logo", type "png" and subfolder "img" the path tried is
// /r/img/logo.png. A null or empty type adds no dot, so the name may carry its own extension.
CFStringRef CFBundleCopyResourcePath(CFBundleRef bundle, CFStringRef name, CFStringRef type, CFStringRef subFolder)
{
    if (!bundle)
        bundle = CFBundleGetMainBundle();
    std::string path = CFStringGetUTF8(bundle->m_resourcesPath);
    // Appended piece by piece: GCC 12 warns falsely about a temporary "/" + text at -O3.
    if (subFolder && CFStringGetLength(subFolder) > 0) {
        path += '/';
        path += CFStringGetUTF8(subFolder);
    }
    path += '/';
    path += CFStringGetUTF8(name);
    if (type && CFStringGetLength(type) > 0) {
        path += '.';
        path += CFStringGetUTF8(type);
    }
    struct stat info;
    // Only an existing regular file counts; a folder of that name gives null. stat follows
    // symbolic links, so a link to a file is accepted.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    return CFStringCreateWithCString(path.c_str(), kCFStringEncodingUTF8);
}
