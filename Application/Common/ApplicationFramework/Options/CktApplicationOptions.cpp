/*
 * Keeps the program's options in memory and moves them to and from the preferences. Three tables
 * give each flag, number and string its key, default and way of saving: the constructor takes the
 * defaults, Load puts stored values in their place, and Save writes the entries marked for it.
 * InitializeRegistryRoot has to run before Load and Save, because the key paths and the default
 * user data folder are built from m_keyRoot. The methods share one m_registry, so a key must be
 * closed before calling a method that opens its own.
 */
#include "CktApplicationOptions.h"

#include "CTime.h"
#include "CTimeSpan.h"
#include "CktLibraryFolders.h"
#include "CktPathUtilities.h"
#include "CktSpellingCheckerOptions.h"
#include "CktStringUtilities.h"
#include "CktVersionInfo.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

#include <Carbon/FSRef.h>
#include <Carbon/Folders.h>
#include <CoreFoundation/CFString.h>

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktApplicationOptions, CObject)

namespace CktApplicationOptionsTable {

// Tells Save's table loops how to write an entry. A SaveNo entry is loaded but not written by
// them, and a flag can go out as the number 0 or 1 or as a boolean.
enum EktSave : uint8_t { SaveNo, SaveNumber, SaveBoolean, SaveString, SaveNumberWhileUpdatesShown };

struct FlagEntry {
    const char16_t* key;
    bool defaultValue;
    EktSave save;
};

struct NumberEntry {
    const char16_t* key;
    // Wide enough for a negative default as well as one above INT32_MAX. It is narrowed to 32 bits
    // on use, so -1 is held as 4294967295.
    int64_t defaultValue;
    int32_t minimum;
    int32_t maximum;
    EktSave save;
};

struct StringEntry {
    const char16_t* key;
    const char16_t* defaultValue;
    EktSave save;
};

// Each inclusion turns the one list into one array, because the macros of the other two kinds
// expand to nothing. A flag entry with key Foo, value true and save Boolean becomes {u"Foo", true,
// SaveBoolean}. The list header therefore has to allow being included more than once.
const FlagEntry kFlags[] = {
#define TL_OPTION_FLAG(key, value, save) {u## #key, value, Save##save},
#define TL_OPTION_NUMBER(...)
#define TL_OPTION_STRING(...)
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING
};

const NumberEntry kNumbers[] = {
#define TL_OPTION_FLAG(...)
#define TL_OPTION_NUMBER(key, value, minimum, maximum, save) {u## #key, value, minimum, maximum, Save##save},
#define TL_OPTION_STRING(...)
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING
};

const StringEntry kStrings[] = {
#define TL_OPTION_FLAG(...)
#define TL_OPTION_NUMBER(...)
#define TL_OPTION_STRING(key, value, save) {u## #key, value, Save##save},
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING
};

// The option enumerators index these arrays and the value arrays alike, so the counts must agree.
// Only the counts are checked here; the order has to match as well.
static_assert(sizeof(kFlags) / sizeof(kFlags[0]) == kOptionFlagCount);
static_assert(sizeof(kNumbers) / sizeof(kNumbers[0]) == kOptionNumberCount);
static_assert(sizeof(kStrings) / sizeof(kStrings[0]) == kOptionStringCount);

// The spelling checker's flags, in the order of the settings record.
struct SpellingEntry {
    const char16_t* key;
    // A pointer to member, so that Load can fill the settings record in one loop over the table.
    bool CktSpellingCheckerOptions::*member;
    bool defaultValue;
};

const SpellingEntry kSpelling[] = {
    {u"ReplaceTextAsYouType", &CktSpellingCheckerOptions::m_replaceTextAsYouType, true},
    {u"CheckSpellingAsYouType", &CktSpellingCheckerOptions::m_checkSpellingAsYouType, true},
    {u"SuggestFromMainDictOnly", &CktSpellingCheckerOptions::m_suggestFromMainDictionaryOnly, false},
    {u"IgnoreWithNum", &CktSpellingCheckerOptions::m_ignoreWordsWithNumbers, true},
    {u"IgnoreUnusualCase", &CktSpellingCheckerOptions::m_ignoreUnusualCase, false},
    {u"TypographicalSuggestions", &CktSpellingCheckerOptions::m_typographicalSuggestions, true},
    {u"PhoneticSuggestions", &CktSpellingCheckerOptions::m_phoneticSuggestions, true},
    {u"IgnoreInternetFileAddrs", &CktSpellingCheckerOptions::m_ignoreInternetAndFileAddresses, true},
    {u"GermanPostReformRules", &CktSpellingCheckerOptions::m_germanPostReformRules, true},
};

// The order must match the enumerators below, which index both this array and m_languageKeys.
const char16_t* const kLanguageKeyNames[] = {u"LocalUserDataDirectory", u"LocalLibraryDirectory", u"NewDocTemplate"};
enum { kLanguageUserData = 0, kLanguageLibrary = 1, kLanguageNewDocTemplate = 2 };

// The format u"DateFrom%d" with index 2 gives "DateFrom2".
CString TaskKey(const char16_t* format, int index)
{
    CString key;
    key.Format(CString(format), index);
    return key;
}

}  // namespace CktApplicationOptionsTable

// Makes the object usable before Load: each value is its table default, and its source says so.
CktApplicationOptions::CktApplicationOptions() : m_pSpellingSettings(new CktSpellingCheckerOptions())
{
    using namespace CktApplicationOptionsTable;
    for (uint32_t i = 0; i < kOptionFlagCount; ++i) {
        m_flags[i] = kFlags[i].defaultValue;
        m_flagSources[i] = kSourceDefault;
    }
    for (uint32_t i = 0; i < kOptionNumberCount; ++i) {
        m_numbers[i] = static_cast<uint32_t>(kNumbers[i].defaultValue);
        m_numberSources[i] = kSourceDefault;
    }
    for (uint32_t i = 0; i < kOptionStringCount; ++i) {
        m_strings[i] = CString(kStrings[i].defaultValue);
        m_stringSources[i] = kSourceDefault;
    }
    m_languageId = CktVersionInfo::GetUserInterfaceLanguageId();
}

CktApplicationOptions::~CktApplicationOptions()
{
    delete m_pSpellingSettings;
    m_pSpellingSettings = nullptr;
}

// The key indexes the table without a range check, so only real enumerators may be passed. The
// same holds for the two methods below.
const char16_t* CktApplicationOptions::GetFlagKey(EktOptionFlag key)
{
    return CktApplicationOptionsTable::kFlags[key].key;
}

const char16_t* CktApplicationOptions::GetNumberKey(EktOptionNumber key)
{
    return CktApplicationOptionsTable::kNumbers[key].key;
}

const char16_t* CktApplicationOptions::GetStringKey(EktOptionString key)
{
    return CktApplicationOptionsTable::kStrings[key].key;
}

void CktApplicationOptions::InitializeRegistryRoot(const CktVersionInfo& versionInfo)
{
    m_companyName = versionInfo.GetCompanyName();
    m_bundleName = versionInfo.GetProductName();
    m_bundleVersion = versionInfo.GetFileVersion();
    m_majorVersion = versionInfo.GetMajorVersion();
    // Company "Co", product "App" and major version "7" give "Co\App\7". Settings are thus kept
    // apart for each major version, and minor versions share them.
    m_keyRoot = m_companyName + CString(u"\\") + m_bundleName + CString(u"\\") + m_majorVersion;
}

CString CktApplicationOptions::GetRegistryKeyPath(const CString& subKey) const
{
    return CString(u"Software\\") + m_keyRoot + CString(u"\\") + subKey;
}

void CktApplicationOptions::OpenKey(uint32_t root, const CString& subKey, uint32_t access)
{
    m_registry.Connect(root);
    const CString path = GetRegistryKeyPath(subKey);
    // Only writing makes the key, which Open then finds; a read creates nothing.
    if (access == kAccessWrite)
        m_registry.Create(path.GetUTF16Ptr());
    m_registry.Open(path.GetUTF16Ptr(), access);
}

void CktApplicationOptions::CloseKey()
{
    m_registry.Close();
}

// Builds the name on first use and keeps it. If the language folder is "English", the library name
// is "English.LocalLibraryDirectory", so each interface language has its own folders and
// new-document template. The reference is to a member, so the pointer callers take from it
// outlives the statement.
const CString& CktApplicationOptions::LanguageKey(int which)
{
    if (m_languageKeys[which].IsEmpty()) {
        CString prefix;
        prefix.LoadString(CFSTR("IDS_LANGUAGE_DIR"));
        m_languageKeys[which] = prefix + CString(u".") + CString(CktApplicationOptionsTable::kLanguageKeyNames[which]);
    }
    return m_languageKeys[which];
}

void CktApplicationOptions::ReadBool(const char16_t* key, bool& value, bool defaultValue, EktValueSource* source)
{
    bool stored = false;
    const bool found = m_registry.GetValue(key, stored);
    value = found ? stored : defaultValue;
    if (source != nullptr)
        *source = found ? kSourceStore : kSourceDefault;
}

void CktApplicationOptions::ReadString(const char16_t* key, CString& value, const CString& defaultValue,
                                       EktValueSource* source)
{
    const bool found = m_registry.GetStringValue(key, value);
    if (!found)
        value = defaultValue;
    if (source != nullptr)
        *source = found ? kSourceStore : kSourceDefault;
}

// A stored number outside the range is replaced by the default, which is not itself checked. The
// source tells only whether an entry was found, not whether its number was accepted.
void CktApplicationOptions::ReadULong(const char16_t* key, uint32_t& value, uint32_t defaultValue, int32_t minimum,
                                      int32_t maximum, EktValueSource* source)
{
    uint32_t stored = 0;
    const bool found = m_registry.GetDoubleWordValue(key, stored);
    // Compared as a signed number so that a range may reach below zero: 4294967295 counts as -1
    // and passes a minimum of -1.
    const auto signedValue = static_cast<int32_t>(stored);
    value = found && minimum <= signedValue && signedValue <= maximum ? stored : defaultValue;
    if (source != nullptr)
        *source = found ? kSourceStore : kSourceDefault;
}

void CktApplicationOptions::WriteBool(const char16_t* key, bool value)
{
    m_registry.SetValue(key, value);
}

void CktApplicationOptions::WriteString(const char16_t* key, const CString& value)
{
    m_registry.SetStringValue(key, value);
}

void CktApplicationOptions::WriteULong(const char16_t* key, uint32_t value)
{
    m_registry.SetDoubleWordValue(key, value);
}

// Reads in order of dependence: first the values that steer other reads, then the tables, then the
// folders, which need the open settings key, and last the parts that open keys of their own.
void CktApplicationOptions::Load()
{
    using namespace CktApplicationOptionsTable;
    const CString settings(u"Settings");

    // The values the others depend on.
    OpenKey(kRootCurrentUser, settings, kAccessRead);
    // A reference into the table values, so lowering the case and filling in the default change
    // the option itself.
    CString& extension = m_strings[kOptionStringFileExtension];
    ReadString(u"FileExtension", extension, CString(u"tlap"), &m_stringSources[kOptionStringFileExtension]);
    extension.MakeLower();
    // ReadString gives its default only for a missing entry; one that is stored but empty is
    // caught here.
    if (extension.IsEmpty())
        extension = CString(u"tlap");
    ReadBool(u"DisableShowCheckForUpdates", m_flags[kOptionFlagDisableShowCheckForUpdates], false,
             &m_flagSources[kOptionFlagDisableShowCheckForUpdates]);
    CString localUserData;
    CString localLibrary;
    ReadString(LanguageKey(kLanguageUserData).GetUTF16Ptr(), localUserData, CString());
    ReadString(LanguageKey(kLanguageLibrary).GetUTF16Ptr(), localLibrary, CString());
    CloseKey();

    // Every value of the table.
    OpenKey(kRootCurrentUser, settings, kAccessRead);
    const bool updatesHidden = m_flags[kOptionFlagDisableShowCheckForUpdates];
    for (uint32_t i = 0; i < kOptionFlagCount; ++i) {
        if (i == kOptionFlagDisableShowCheckForUpdates)
            continue;
        // Forced off without being read, so the stored choice does not show while the update check
        // is hidden.
        if (i == kOptionFlagShowCheckForUpdates && updatesHidden) {
            m_flags[i] = false;
            continue;
        }
        ReadBool(kFlags[i].key, m_flags[i], kFlags[i].defaultValue, &m_flagSources[i]);
    }
    for (uint32_t i = 0; i < kOptionNumberCount; ++i)
        ReadULong(kNumbers[i].key, m_numbers[i], static_cast<uint32_t>(kNumbers[i].defaultValue), kNumbers[i].minimum,
                  kNumbers[i].maximum, &m_numberSources[i]);
    for (uint32_t i = 0; i < kOptionStringCount; ++i) {
        // Reading it again would undo the lower case and the replacement of an empty value.
        if (i == kOptionStringFileExtension)
            continue;
        ReadString(kStrings[i].key, m_strings[i], CString(kStrings[i].defaultValue), &m_stringSources[i]);
    }
    // These two copies are taken from the options, so they must come after the table loops.
    m_leftHanded = GetLeftHandedMenusAndTaskPanes() == 1;
    m_penView = GetShowPenViewOnStartup();
    // Needs the settings key still open, because it may read "UserDataDirectory" from it. It must
    // also come before InitLibraryDirectory, whose default lies inside the user data folder.
    InitUserDataDirectory(localUserData);
    InitLibraryDirectory(localLibrary);
    ReadString(LanguageKey(kLanguageNewDocTemplate).GetUTF16Ptr(), m_newDocTemplate, CString());
    CloseKey();
    // Opens and closes the settings key itself, so it has to wait until the key is closed here.
    LoadUserIdentity();

    OpenKey(kRootCurrentUser, CString(u"Spelling Checker"), kAccessRead);
    for (const SpellingEntry& entry : kSpelling)
        ReadBool(entry.key, m_pSpellingSettings->*entry.member, entry.defaultValue);
    m_pSpellingSettings->m_dictionary = CString();
    CloseKey();

    OpenKey(kRootCurrentUser, CString(u"TaskInfo"), kAccessRead);
    for (int i = 0; i < kTaskDatePairCount; ++i) {
        const char16_t* formats[2] = {u"DateFrom%d", u"DateTo%d"};
        for (int which = 0; which < 2; ++which) {
            CString text;
            // Zero stands for no date and remains when the entry is missing or unreadable.
            m_taskDates[i][which] = 0;
            ReadString(TaskKey(formats[which], i).GetUTF16Ptr(), text, CString());
            const std::string digits = text.GetUTF8();
            int64_t time = 0;
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), time);
            // The whole text must be a number: "1700000000" is taken, while "17x" stops at the "x"
            // and leaves the date at zero.
            if (!digits.empty() && parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size())
                m_taskDates[i][which] = time;
        }
    }
    CloseKey();

    // Sent through the setter so that an empty value becomes the Documents folder and the path
    // ends in a slash.
    SetDocumentDirectory(GetDocumentDirectory());
}

void CktApplicationOptions::Save()
{
    using namespace CktApplicationOptionsTable;
    const CString settings(u"Settings");
    const bool updatesHidden = m_flags[kOptionFlagDisableShowCheckForUpdates];

    OpenKey(kRootCurrentUser, settings, kAccessWrite);
    for (uint32_t i = 0; i < kOptionFlagCount; ++i) {
        switch (kFlags[i].save) {
        case SaveNumberWhileUpdatesShown:
            // While the update check is hidden these entries are not written, so what is stored
            // for them stays as it was.
            if (updatesHidden)
                break;
            [[fallthrough]];
        case SaveNumber:
            WriteULong(kFlags[i].key, m_flags[i] ? 1 : 0);
            break;
        case SaveBoolean:
            WriteBool(kFlags[i].key, m_flags[i]);
            break;
        default:
            break;
        }
    }
    for (uint32_t i = 0; i < kOptionNumberCount; ++i) {
        if (kNumbers[i].save == SaveNumber)
            WriteULong(kNumbers[i].key, m_numbers[i]);
    }
    for (uint32_t i = 0; i < kOptionStringCount; ++i) {
        if (kStrings[i].save == SaveString)
            WriteString(kStrings[i].key, m_strings[i]);
    }
    WriteString(LanguageKey(kLanguageNewDocTemplate).GetUTF16Ptr(), m_newDocTemplate);
    // After a failure the member holds the fallback folder. Writing it would replace the user's
    // own choice, which may be usable again at the next start. The library folder below follows
    // the same rule.
    if (!m_userDataDirectoryFailed)
        WriteString(LanguageKey(kLanguageUserData).GetUTF16Ptr(), m_userDataDirectory);
    if (!m_libraryDirectoryFailed)
        WriteString(LanguageKey(kLanguageLibrary).GetUTF16Ptr(), m_libraryDirectory);
    CloseKey();

    // These four flags are written as booleans whatever the table says about saving them.
    OpenKey(kRootCurrentUser, settings, kAccessWrite);
    for (EktOptionFlag flag : {kOptionFlagSelectAllIncludeStandardTopics, kOptionFlagSelectAllIncludeFloatingTopics,
                               kOptionFlagSelectAllIncludeRelationships, kOptionFlagSelectAllIncludeBoundaries})
        WriteBool(kFlags[flag].key, m_flags[flag]);
    CloseKey();

    OpenKey(kRootCurrentUser, CString(u"Spelling Checker"), kAccessWrite);
    CloseKey();

    OpenKey(kRootCurrentUser, CString(u"TaskInfo"), kAccessWrite);
    for (int i = 0; i < kTaskDatePairCount; ++i) {
        // A pair is written only when both ends are set, since zero means no date.
        if (m_taskDates[i][0] == 0 || m_taskDates[i][1] == 0)
            continue;
        const char16_t* formats[2] = {u"DateFrom%d", u"DateTo%d"};
        for (int which = 0; which < 2; ++which) {
            // Room for the longest 64-bit number, 20 characters with its sign. to_chars adds no
            // terminator, so the length is passed on explicitly.
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, m_taskDates[i][which]);
            WriteString(TaskKey(formats[which], i).GetUTF16Ptr(),
                        CString(digits, static_cast<unsigned long>(written.ptr - digits)));
        }
    }
    CloseKey();
}

// Changes memory only; Save stores the pair. The index is not checked and must lie from 0 to
// kTaskDatePairCount - 1.
void CktApplicationOptions::SetTaskDates(int index, int64_t from, int64_t to)
{
    m_taskDates[index][0] = from;
    m_taskDates[index][1] = to;
}

// Any setting other than 1 or 2 gives UTF-8, so an unexpected number still yields a valid
// encoding.
const char16_t* CktApplicationOptions::GetSaveEncoding() const
{
    switch (GetEncodingOnSave()) {
    case 1:
        return XmlUtf16Encoding;
    case 2:
        return XmlIso88591Encoding;
    default:
        return XmlUtf8Encoding;
    }
}

// Setting 1 allows updates outright and setting 2 asks for the right. HasAuthorizationRight
// refuses it, so 2 has the same result as a setting that forbids updates.
bool CktApplicationOptions::CanUserUpdate() const
{
    switch (GetAllowUpdateCheck()) {
    case 1:
        return true;
    case 2:
        return HasAuthorizationRight(false);
    default:
        return false;
    }
}

bool CktApplicationOptions::HasAuthorizationRight(bool)
{
    // No authorization service here: the update right is never granted.
    return false;
}

// Opens the settings key itself, so it must not be called while another key is open.
bool CktApplicationOptions::IsUpdateCheckDue()
{
    if (!CanUserUpdate())
        return false;
    uint32_t stamp = 0;
    OpenKey(kRootCurrentUser, CString(u"Settings"), kAccessRead);
    // A stored stamp with the top bit set counts as negative, falls outside the range and is read
    // as 0, the same as no stamp.
    ReadULong(u"UpdateCheck", stamp, 0, 0, INT32_MAX);
    CloseKey();
    // With no stamp yet the waiting period begins now, so the first check falls due only after a
    // full period.
    if (stamp == 0) {
        WriteUpdateCheckTime();
        return false;
    }
    const CTimeSpan age = CTime::GetCurrentTime() - CTime(static_cast<double>(stamp));
    // Reaching the period is enough: with a duration of 7, an age of 7 days is due and one of 6
    // days is not.
    return age.GetDays() >= static_cast<int64_t>(GetCheckForUpdatesDuration());
}

void CktApplicationOptions::WriteUpdateCheckTime()
{
    // Seconds toward zero, kept as a signed 32-bit number.
    const auto seconds = static_cast<int32_t>(static_cast<int64_t>(CTime::GetCurrentTime().GetTime()));
    OpenKey(kRootCurrentUser, CString(u"Settings"), kAccessWrite);
    WriteULong(u"UpdateCheck", static_cast<uint32_t>(seconds));
    CloseKey();
}

// Goes straight to the preferences instead of waiting for Save, so the mark does not depend on
// Save being reached.
void CktApplicationOptions::SetInstallUserDataInProgress(bool inProgress)
{
    OpenKey(kRootCurrentUser, CString(u"Settings"), kAccessWrite);
    WriteBool(u"InstallUserDataInProgress", inProgress);
    CloseKey();
}

bool CktApplicationOptions::IsInstallUserDataInProgress()
{
    bool inProgress = false;
    OpenKey(kRootCurrentUser, CString(u"Settings"), kAccessRead);
    ReadBool(u"InstallUserDataInProgress", inProgress, false);
    CloseKey();
    return inProgress;
}

// Folders.

CString CktApplicationOptions::GetDefaultDocumentDirectory()
{
    // The user's Documents folder always exists on the original platform.
    FSRef documents;
    // Zero means success; on failure the caller gets an empty path.
    if (FSFindFolder(kUserDomain, kDocumentsFolderType, true, &documents) != 0)
        return CString();
    return CktPathUtilities::NormalizedPath(CString(documents.path.c_str()), CktPathUtilities::kEnsureTrailingChar);
}

// An empty path selects the Documents folder. Only the option in memory changes until Save.
void CktApplicationOptions::SetDocumentDirectory(const CString& path)
{
    CString folder = path.IsEmpty() ? GetDefaultDocumentDirectory() : path;
    CktPathUtilities::AssureTrailingSlash(&folder);
    m_strings[kOptionStringDocumentDirectory] = folder;
}

// Settles the user data folder from the first of three sources that is not empty: the candidate
// for the interface language, the general "UserDataDirectory" entry, and the default below
// application support. The settings key must be open, because the second source is read from it.
void CktApplicationOptions::InitUserDataDirectory(const CString& candidate)
{
    CString languageFolder;
    languageFolder.LoadString(CFSTR("IDS_LANGUAGE_DIR"));
    CString root = m_keyRoot;
    // The key root doubles as a folder path: "Co\App\7" becomes "Co/App/7", with the language
    // folder added below it.
    root.Replace(CString(u"\\"), CString(u"/"));
    // The user's application support folder always exists on the original platform.
    FSRef support;
    CString supportPath;
    if (FSFindFolder(kUserDomain, kApplicationSupportFolderType, true, &support) == 0)
        supportPath = CString(support.path.c_str());
    const CString defaultPath = CktPathUtilities::NormalizedPath(
        CktPathUtilities::AppendToPath(CktPathUtilities::AppendToPath(supportPath, root), languageFolder),
        CktPathUtilities::kEnsureTrailingChar);
    CString path;
    if (!candidate.IsEmpty()) {
        path = candidate;
    } else {
        CString stored;
        m_registry.GetStringValue(u"UserDataDirectory", stored);
        path = stored.IsEmpty() ? defaultPath : stored;
    }
    // Variables are replaced before the path is normalized and tested, because a path that starts
    // with one may become absolute only then.
    CktStringUtilities::ReplaceEnvironmentVariables(&path);
    path = CktPathUtilities::NormalizedPath(path, CktPathUtilities::kEnsureTrailingChar);
    m_userDataDirectoryFailed = false;
    // The test for an absolute path comes first, so that no folder is made relative to the current
    // directory. Either failure sets the flag that keeps Save from storing the fallback.
    if (!CktPathUtilities::IsAbsoluteFilename(path) || !CktPathUtilities::AssurePathExists(path)) {
        m_userDataDirectoryFailed = true;
        path = defaultPath;
        // The default is relative when application support was not found, and then it is not
        // created.
        if (CktPathUtilities::IsAbsoluteFilename(path))
            CktPathUtilities::AssurePathExists(path);
    }
    m_userDataDirectory = path;
}

// Works like InitUserDataDirectory but has only two sources, the candidate and the library folder
// inside the user data folder. m_userDataDirectory must therefore be settled first.
void CktApplicationOptions::InitLibraryDirectory(const CString& candidate)
{
    CString libraryFolder;
    libraryFolder.LoadString(CFSTR("IDS_LIBRARY_DIRECTORY"));
    const CString defaultPath = GetUserDataPath(libraryFolder, false);
    CString path = candidate.IsEmpty() ? defaultPath : candidate;
    CktStringUtilities::ReplaceEnvironmentVariables(&path);
    path = CktPathUtilities::NormalizedPath(path, CktPathUtilities::kEnsureTrailingChar);
    m_libraryDirectoryFailed = false;
    if (!CktPathUtilities::IsAbsoluteFilename(path) || !CktPathUtilities::AssurePathExists(path)) {
        m_libraryDirectoryFailed = true;
        path = defaultPath;
    }
    m_libraryDirectory = path;
}

// An empty relative path gives the user data folder itself. The folder is made only on request,
// and the path is returned whether or not making it worked.
CString CktApplicationOptions::GetUserDataPath(const CString& relative, bool create) const
{
    CString path = m_userDataDirectory;
    if (!relative.IsEmpty())
        path = CktPathUtilities::AppendToPath(path, relative);
    path = CktPathUtilities::NormalizedPath(path, CktPathUtilities::kKeepTrailingChar);
    if (create)
        CktPathUtilities::AssurePathExists(path);
    return path;
}

// The result ends in a slash, so callers can append a file name directly; GetTemplateFilePath
// relies on that.
CString CktApplicationOptions::GetLibraryFolderPath(const CString& name) const
{
    CString path = CktPathUtilities::AppendToPath(m_libraryDirectory, name);
    CktPathUtilities::AssureTrailingSlash(&path);
    return path;
}

CString CktApplicationOptions::GetImagesDirectory() const
{
    return GetLibraryFolderPath(CktLibraryFolders::GetFolderName(CktLibraryFolders::kImages));
}

CString CktApplicationOptions::GetBackgroundImagesDirectory() const
{
    return GetLibraryFolderPath(CktLibraryFolders::GetFolderName(CktLibraryFolders::kBackgroundImages));
}

CString CktApplicationOptions::GetMapPartsDirectory() const
{
    return GetLibraryFolderPath(CktLibraryFolders::GetFolderName(CktLibraryFolders::kMapParts));
}

CString CktApplicationOptions::GetTemplatesDirectory() const
{
    return GetLibraryFolderPath(CktLibraryFolders::GetFolderName(CktLibraryFolders::kTemplates));
}

CString CktApplicationOptions::GetStylesDirectory() const
{
    return GetLibraryFolderPath(CktLibraryFolders::GetFolderName(CktLibraryFolders::kStyles));
}

CString CktApplicationOptions::GetTemplateFilePath(const CString& name) const
{
    CString path = GetTemplatesDirectory();
    // The name comes without an extension: "Plan" gives the templates folder, "Plan", a dot and
    // the map template extension.
    path += name;
    path += CString(u".");
    path += CString(DocumentExtensionMapTemplateArchive);
    return path;
}

// The author's identity.

void CktApplicationOptions::LoadUserIdentity()
{
    OpenKey(kRootCurrentUser, CString(u"Settings"), kAccessRead);
    bool found = false;
    // Only entries that exist replace the values, so a missing one keeps what the table loop gave
    // it.
    for (EktOptionString key : {kOptionStringUserName, kOptionStringUserEMail, kOptionStringUserCompanyName}) {
        CString value;
        if (m_registry.GetStringValue(GetStringKey(key), value)) {
            m_strings[key] = value;
            found = true;
        }
    }
    CloseKey();
    // One stored entry of the three is enough to leave the system's identity alone, so what the
    // user has entered is not mixed with it.
    if (found || !GetIdentityFromAddressBook())
        return;
    OpenKey(kRootCurrentUser, CString(u"Settings"), kAccessWrite);
    // All three are written, even those the system did not supply, so the next Load finds them and
    // does not ask the system again.
    for (EktOptionString key : {kOptionStringUserName, kOptionStringUserEMail, kOptionStringUserCompanyName})
        WriteString(GetStringKey(key), m_strings[key]);
    CloseKey();
}

bool CktApplicationOptions::GetIdentityFromAddressBook()
{
    // The user's own card: the full name of the account and the address in $EMAIL.
    bool found = false;
    struct passwd entry;
    struct passwd* result = nullptr;
    // The strings of the account entry point into this buffer, so it must live until the name has
    // been copied.
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when there is no entry, and then result is null, so both are
    // tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr
        && result->pw_gecos != nullptr) {
        std::string name = result->pw_gecos;
        // The field can hold more after a comma: "First Last,Room 4" gives "First Last". Without a
        // comma, find answers npos and the whole text is taken.
        name = name.substr(0, name.find(','));
        if (!name.empty()) {
            m_strings[kOptionStringUserName] = CString(name.c_str());
            found = true;
        }
    }
    if (const char* email = std::getenv("EMAIL"); email != nullptr && email[0] != '\0') {
        m_strings[kOptionStringUserEMail] = CString(email);
        found = true;
    }
    // True if either value was found. The company name has no source here and keeps its earlier
    // value.
    return found;
}
