/*
 * Stores application preferences in GLib key files under the XDG configuration folders, one file
 * per application for the current user and one for all users. Values are kept as GVariant text
 * under escaped keys. Setting a value only records a pending change in memory; synchronizing reads
 * the file again, applies the pending changes and replaces the file. Reading looks at pending
 * changes, then the user's file, then the one for all users. One mutex guards the store: the
 * public functions take it, and the helpers that receive a Store expect it to be held.
 */
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>
#include "TlSafeSave.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unicode/ustring.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// These names are matched by pointer or by content in SameName. The host names are accepted, but
// the functions below ignore them.
const CFStringRef kCFPreferencesCurrentApplication = CFSTR("kCFPreferencesCurrentApplication");
const CFStringRef kCFPreferencesCurrentUser = CFSTR("kCFPreferencesCurrentUser");
const CFStringRef kCFPreferencesAnyUser = CFSTR("kCFPreferencesAnyUser");
const CFStringRef kCFPreferencesCurrentHost = CFSTR("kCFPreferencesCurrentHost");
const CFStringRef kCFPreferencesAnyHost = CFSTR("kCFPreferencesAnyHost");

namespace CFPreferencesStore {

constexpr const char* kFolderName = "ThoughtLoom";
// Keys are read and written in this group alone; other groups in a file pass through a rewrite.
constexpr const char* kGroupName = "Preferences";
constexpr const char* kDefaultApplicationName = "ThoughtLoom";
// A larger file is not read (it is treated as damaged).
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// One store file: its contents as last read and the changes not yet written (a missing text
// removes the key).
struct Domain {
    // Set after the first attempt to read, even a failed one, so lookups do not open a missing
    // file again and again. From then on contents is not null.
    bool loaded = false;
    KeyFilePtr contents;
    // Entries here hide those in contents and stay until a synchronization writes them.
    std::map<std::string, std::optional<std::string>> pending;
};

struct Store {
    std::mutex lock;
    // Inserting into a std::map does not move its entries, so a Domain reference stays valid while
    // other files are added.
    std::map<std::string, Domain> domains;  // by file path
    std::string applicationName = kDefaultApplicationName;
};

// Never destroyed: preferences may be touched while the process exits.
Store& TheStore()
{
    static Store* store = new Store;
    return *store;
}

// Missing and damaged both count as an empty store that synchronizing may write over, while failed
// forbids writing.
enum class ReadResult { ok, missing, damaged, failed };

// Sets out to a usable key file whatever the result; it is empty unless the result is ok.
ReadResult ReadKeyFile(const std::string& path, KeyFilePtr& out)
{
    out.reset(g_key_file_new());
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::missing : ReadResult::failed;
    struct stat info;
    // Checks the opened descriptor and not the path, so the test applies to the very file that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::failed;
    }
    if (info.st_size > kMaxFileSize) {
        ::close(fd);
        return ReadResult::damaged;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(fd);
            return ReadResult::failed;
        }
        if (count == 0)
            break;
        data.append(buffer, static_cast<size_t>(count));
        // Checked again while reading, because the file can grow after fstat.
        if (data.size() > static_cast<size_t>(kMaxFileSize)) {
            ::close(fd);
            return ReadResult::damaged;
        }
    }
    ::close(fd);
    // Comments are kept so that a rewrite does not lose them. A failed parse may leave some
    // entries behind, so an empty key file takes its place.
    if (!g_key_file_load_from_data(out.get(), data.data(), data.size(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        out.reset(g_key_file_new());
        return ReadResult::damaged;
    }
    return ReadResult::ok;
}

// UTF-8 of UTF-16 units; a lone surrogate becomes U+FFFD.
std::string Utf8FromUnits(const std::u16string& units)
{
    // Three bytes per unit are enough: a single unit needs at most 3, and a surrogate pair needs 4
    // for its two units.
    std::string out(units.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, units.data(),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    // A buffer filled to its last byte leaves no room for a terminator, but ICU reports that as a
    // warning, which U_SUCCESS accepts.
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string Utf8Of(CFStringRef string)
{
    return Utf8FromUnits(CFStringGetUTF16(string));
}

// The key as it is written in the file: letters, digits, '_', '-' and '.' stay, every other byte
// of its UTF-8 form becomes %XX. Empty for a missing or empty key.
std::string FileKey(CFStringRef key)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : Utf8Of(key)) {
        if (g_ascii_isalnum(byte) || byte == '_' || byte == '-' || byte == '.') {
            out += static_cast<char>(byte);
        } else {
            // The percent sign is escaped too, so the key "a%20b" becomes a%2520b and does not
            // collide with "a b", which becomes a%20b.
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

// The variant of a string, number or boolean; null for another kind.
GVariant* ScalarVariant(CFTypeRef value)
{
    // New variants carry a floating reference, which either the array builder or the sink in
    // TextOfValue takes over.
    CFTypeID type = CFGetTypeID(value);
    if (type == CFStringGetTypeID())
        return g_variant_new_string(Utf8Of(static_cast<CFStringRef>(value)).c_str());
    if (type == CFNumberGetTypeID()) {
        int32_t number = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &number);
        return g_variant_new_int32(number);
    }
    if (type == CFBooleanGetTypeID())
        return g_variant_new_boolean(CFBooleanGetValue(static_cast<CFBooleanRef>(value)));
    return nullptr;
}

// The text of a value as kept in the file; false for a type that is not kept. An array is kept
// as a list of boxed values, so that its entries keep their own types.
bool TextOfValue(CFPropertyListRef value, std::string& text)
{
    GVariant* variant = nullptr;
    if (CFGetTypeID(value) == CFArrayGetTypeID()) {
        auto array = static_cast<CFArrayRef>(value);
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("av"));
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
            // Entries of other kinds, such as a nested array, are left out and the rest is still
            // kept.
            if (GVariant* entry = ScalarVariant(CFArrayGetValueAtIndex(array, i)))
                g_variant_builder_add(&builder, "v", entry);
        }
        variant = g_variant_builder_end(&builder);
    } else {
        variant = ScalarVariant(value);
    }
    if (!variant)
        return false;
    // Turns the floating reference into an owned one, which the unref below gives back.
    g_variant_ref_sink(variant);
    // Printed without type annotations: a string reads 'abc', a number 5, and an array [<'abc'>,
    // <5>]. A plain whole number parses back as int32, which matches ScalarVariant.
    gchar* printed = g_variant_print(variant, FALSE);
    text = printed;
    g_free(printed);
    g_variant_unref(variant);
    return true;
}

// A new string, number or boolean of a variant (a boxed one is opened); null for another kind.
CFPropertyListRef ScalarOfVariant(GVariant* variant)
{
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_VARIANT)) {
        GVariant* inner = g_variant_get_variant(variant);
        // Opens one box only. A box inside a box gives null, which also bounds the recursion.
        CFPropertyListRef value = g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT) ? nullptr : ScalarOfVariant(inner);
        g_variant_unref(inner);
        return value;
    }
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING)) {
        gsize length = 0;
        const gchar* utf8 = g_variant_get_string(variant, &length);
        return CFStringCreateWithBytes(utf8, static_cast<CFIndex>(length), kCFStringEncodingUTF8, false);
    }
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_INT32)) {
        int32_t number = g_variant_get_int32(variant);
        return CFNumberCreate(kCFNumberSInt32Type, &number);
    }
    // These are the shared constant objects; a caller may release them like a new value because
    // constants are never freed.
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_BOOLEAN))
        return g_variant_get_boolean(variant) ? kCFBooleanTrue : kCFBooleanFalse;
    return nullptr;
}

// A new value from its text in the file; null for a text that is not a kept type. An array keeps
// the entries of kept types.
CFPropertyListRef ValueOfText(const char* text)
{
    // No type is given, so the text itself decides it. A text such as 1.5 parses as a double,
    // which is not a kept type and gives null.
    GVariant* variant = g_variant_parse(nullptr, text, nullptr, nullptr, nullptr);
    if (!variant)
        return nullptr;
    CFPropertyListRef value = nullptr;
    // Accepts an array of any element type, so a list written by hand as ['a', 'b'] is read too,
    // without boxes.
    if (g_variant_is_of_type(variant, G_VARIANT_TYPE_ARRAY)) {
        std::vector<CFTypeRef> entries;
        const gsize count = g_variant_n_children(variant);
        for (gsize i = 0; i < count; ++i) {
            GVariant* child = g_variant_get_child_value(variant, i);
            if (CFPropertyListRef entry = ScalarOfVariant(child))
                entries.push_back(entry);
            g_variant_unref(child);
        }
        // The array retains its entries through the callbacks, so the references made here are
        // released afterwards.
        value = CFArrayCreate(nullptr, entries.data(), static_cast<CFIndex>(entries.size()), &kCFTypeArrayCallBacks);
        for (CFTypeRef entry : entries)
            CFRelease(entry);
    } else {
        value = ScalarOfVariant(variant);
    }
    g_variant_unref(variant);
    return value;
}

// Relative paths in the variables are skipped. The order is XDG_CONFIG_HOME, HOME and then the
// password database; an empty result means that no folder was found.
std::string UserConfigFolder()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return configHome;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    struct passwd entry;
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 even when the user has no entry, so found has to be tested as well.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return std::string(found->pw_dir) + "/.config";
    return std::string();
}

std::string AllUsersConfigFolder()
{
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    if (dirs) {
        std::string list(dirs);
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            // Takes the first absolute entry and ignores the others: "conf:/a:/b" gives /a.
            if (end > start && list[start] == '/')
                return list.substr(start, end - start);
            // After the last entry, start becomes size + 1, which ends the loop.
            start = end + 1;
        }
    }
    return "/etc/xdg";
}

bool SameName(CFStringRef userName, CFStringRef expected)
{
    // The pointer test settles the usual case of a passed constant; a null name matches nothing.
    return userName == expected || (userName && CFStringCompare(userName, expected, 0) == kCFCompareEqualTo);
}

// The file of an application's store for the current user or for all users; empty when there is
// none (no home folder, or an application name that is not a file name).
std::string DomainPath(Store& store, CFStringRef applicationID, bool allUsers)
{
    std::string name = !applicationID || SameName(applicationID, kCFPreferencesCurrentApplication)
                           ? store.applicationName
                           : Utf8Of(applicationID);
    // The name becomes part of a path, so a slash or ".." in it could lead out of the preferences
    // folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::string();
    std::string folder = allUsers ? AllUsersConfigFolder() : UserConfigFolder();
    if (folder.empty())
        return std::string();
    return folder + "/" + kFolderName + "/" + name + ".conf";
}

Domain& LoadedDomain(Store& store, const std::string& path)
{
    Domain& domain = store.domains[path];
    if (!domain.loaded) {
        // The result is not needed: after a failure the domain has empty contents, and lookups do
        // not try the file again until a synchronization.
        ReadKeyFile(path, domain.contents);
        domain.loaded = true;
    }
    return domain;
}

// The value a store holds for a key: found is false when the store says nothing about it.
CFPropertyListRef CopyDomainValue(Store& store, const std::string& path, const std::string& key, bool& found)
{
    found = false;
    if (path.empty())
        return nullptr;
    Domain& domain = LoadedDomain(store, path);
    auto change = domain.pending.find(key);
    if (change != domain.pending.end()) {
        // A pending removal counts as not found, so CFPreferencesCopyAppValue goes on to the value
        // for all users.
        if (!change->second)
            return nullptr;
        found = true;
        return ValueOfText(change->second->c_str());
    }
    gchar* text = g_key_file_get_value(domain.contents.get(), kGroupName, key.c_str(), nullptr);
    if (!text)
        return nullptr;
    CFPropertyListRef value = ValueOfText(text);
    g_free(text);
    // Text that cannot be turned into a value also counts as not found, which again lets the value
    // for all users show through.
    found = value != nullptr;
    return value;
}

void SetDomainValue(Store& store, const std::string& path, CFStringRef key, CFPropertyListRef value)
{
    std::string fileKey = FileKey(key);
    if (path.empty() || fileKey.empty())
        return;
    std::string text;
    // A value of a kind that is not kept changes nothing, so the earlier value stays. A null value
    // means removal and skips this test.
    if (value && !TextOfValue(value, text))
        return;
    Domain& domain = LoadedDomain(store, path);
    if (value)
        domain.pending[fileKey] = text;
    else
        domain.pending[fileKey] = std::nullopt;
}

// Creates the folder and any missing folder above it.
bool MakeFolders(const std::string& folder, mode_t mode)
{
    // Starts after the leading slash, so "/a/b" creates "/a" and then "/a/b".
    size_t position = 1;
    while (position <= folder.size()) {
        size_t end = folder.find('/', position);
        if (end == std::string::npos)
            end = folder.size();
        std::string part = folder.substr(0, end);
        // EEXIST also covers an existing file that is not a folder, so the stat at the end
        // decides.
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
        position = end + 1;
    }
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // write may accept only part of the data, so the loop goes on with the rest.
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Writes a temporary file beside path, flushes it to the disk and renames it over path.
bool ReplaceFile(const std::string& path, const char* data, size_t size, mode_t mode)
{
    TlSafeSaveTemporary temporary(path);
    const int fd = temporary.GetDescriptor();
    // The order matters. fchmod sets the exact mode whatever the umask is, and fsync comes before
    // the rename so that a crash should not leave path naming an incomplete file. A failed step
    // skips Commit.
    return temporary.IsOpen() && ::fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0 &&
           temporary.Commit();
}

bool SynchronizeDomain(Store& store, const std::string& path, bool allUsers)
{
    if (path.empty())
        return false;
    // Does not use LoadedDomain, because the file is read afresh below in any case.
    Domain& domain = store.domains[path];
    KeyFilePtr current;
    // Reading again picks up what other processes have written since. If one of them added key A
    // while B is pending here, the new file holds both.
    if (ReadKeyFile(path, current) == ReadResult::failed) {
        // Never write over a file that could not be read.
        if (!domain.loaded) {
            domain.contents = std::move(current);
            domain.loaded = true;
        }
        return false;
    }
    domain.loaded = true;
    // With nothing to write, synchronizing amounts to a reload.
    if (domain.pending.empty()) {
        domain.contents = std::move(current);
        return true;
    }
    for (const auto& [key, text] : domain.pending) {
        if (text)
            g_key_file_set_value(current.get(), kGroupName, key.c_str(), text->c_str());
        else
            g_key_file_remove_key(current.get(), kGroupName, key.c_str(), nullptr);
    }
    gsize size = 0;
    gchar* data = g_key_file_to_data(current.get(), &size, nullptr);
    std::string folder = path.substr(0, path.rfind('/'));
    // The store for all users must be readable by others, while the user's own folder and file are
    // closed to them.
    bool ok = data && MakeFolders(folder, allUsers ? 0755 : 0700) &&
              ReplaceFile(path, data, size, allUsers ? 0644 : 0600);
    g_free(data);
    // Kept even when writing failed. The pending changes then stay as well, so lookups still see
    // them and the next call tries again.
    domain.contents = std::move(current);
    if (ok)
        domain.pending.clear();
    return ok;
}

}  // namespace CFPreferencesStore

// The result is a reference that the caller releases, or null when neither store has a usable
// value.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID)
{
    using namespace CFPreferencesStore;
    std::string fileKey = FileKey(key);
    if (fileKey.empty())
        return nullptr;
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    bool found = false;
    CFPropertyListRef value = CopyDomainValue(store, DomainPath(store, applicationID, false), fileKey, found);
    if (found)
        return value;
    return CopyDomainValue(store, DomainPath(store, applicationID, true), fileKey, found);
}

// Takes no lock itself: CFPreferencesSetValue does, and the mutex is not recursive.
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID)
{
    CFPreferencesSetValue(key, value, applicationID, kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
}

Boolean CFPreferencesAppSynchronize(CFStringRef applicationID)
{
    return CFPreferencesSynchronize(applicationID, kCFPreferencesCurrentUser, kCFPreferencesAnyHost);
}

// Changes memory only; the file follows at the next synchronization. A user name other than the
// two known ones is ignored.
void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID,
                           CFStringRef userName, CFStringRef /*hostName*/)
{
    using namespace CFPreferencesStore;
    bool allUsers = SameName(userName, kCFPreferencesAnyUser);
    if (!allUsers && !SameName(userName, kCFPreferencesCurrentUser))
        return;
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    SetDomainValue(store, DomainPath(store, applicationID, allUsers), key, value);
}

// Returns false for an unknown user name, for a store without a path and when the file could not
// be read or written.
Boolean CFPreferencesSynchronize(CFStringRef applicationID, CFStringRef userName, CFStringRef /*hostName*/)
{
    using namespace CFPreferencesStore;
    bool allUsers = SameName(userName, kCFPreferencesAnyUser);
    if (!allUsers && !SameName(userName, kCFPreferencesCurrentUser))
        return false;
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    return SynchronizeDomain(store, DomainPath(store, applicationID, allUsers), allUsers);
}

// Null restores the default name. Changes pending under the old name stay with its file and are
// written only when that application is synchronized.
void CFPreferencesSetCurrentApplicationName(CFStringRef name)
{
    using namespace CFPreferencesStore;
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.applicationName = name ? Utf8Of(name) : std::string(kDefaultApplicationName);
}
