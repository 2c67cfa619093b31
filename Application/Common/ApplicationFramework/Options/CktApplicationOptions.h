// Every application-wide preference as one typed value with its default and range, filled
// once from the preferences store and written back whole when the options change (event 60).
// The values come from one table, CktApplicationOptionsTable.h.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "SECRegistry.h"

#include <cstdint>

class CktSpellingCheckerOptions;
class CktVersionInfo;

// The indexes of the values, by kind.
enum EktOptionFlag : uint32_t {
#define TL_OPTION_FLAG(key, ...) kOptionFlag##key,
#define TL_OPTION_NUMBER(...)
#define TL_OPTION_STRING(...)
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING
    kOptionFlagCount
};

enum EktOptionNumber : uint32_t {
#define TL_OPTION_FLAG(...)
#define TL_OPTION_NUMBER(key, ...) kOptionNumber##key,
#define TL_OPTION_STRING(...)
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING
    kOptionNumberCount
};

enum EktOptionString : uint32_t {
#define TL_OPTION_FLAG(...)
#define TL_OPTION_NUMBER(...)
#define TL_OPTION_STRING(key, ...) kOptionString##key,
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING
    kOptionStringCount
};

class CktApplicationOptions : public CObject {
    DECLARE_RUNTIME_CLASS(CktApplicationOptions)
public:
    // Where a value came from.
    enum EktValueSource : uint32_t { kSourceStore = 1, kSourceDefault = 3 };
    // The registry roots.
    enum : uint32_t { kRootCurrentUser = 0, kRootAllUsers = 1 };
    enum : uint32_t { kAccessRead = 0, kAccessWrite = 1 };
    static constexpr int kTaskDatePairCount = 5;

    // Every value at its default; the store is not touched.
    CktApplicationOptions();
    ~CktApplicationOptions() override;
    CktApplicationOptions(const CktApplicationOptions&) = delete;
    CktApplicationOptions& operator=(const CktApplicationOptions&) = delete;

    // The key root: company, bundle name and major version.
    void InitializeRegistryRoot(const CktVersionInfo& versionInfo);
    void Load();
    void Save();

    // The values of the table.
    bool GetFlag(EktOptionFlag key) const { return m_flags[key]; }
    uint32_t GetNumber(EktOptionNumber key) const { return m_numbers[key]; }
    const CString& GetString(EktOptionString key) const { return m_strings[key]; }
    void SetFlag(EktOptionFlag key, bool value) { m_flags[key] = value; }
    void SetNumber(EktOptionNumber key, uint32_t value) { m_numbers[key] = value; }
    void SetString(EktOptionString key, const CString& value) { m_strings[key] = value; }
    EktValueSource GetFlagSource(EktOptionFlag key) const { return m_flagSources[key]; }
    EktValueSource GetNumberSource(EktOptionNumber key) const { return m_numberSources[key]; }
    EktValueSource GetStringSource(EktOptionString key) const { return m_stringSources[key]; }
    static const char16_t* GetFlagKey(EktOptionFlag key);
    static const char16_t* GetNumberKey(EktOptionNumber key);
    static const char16_t* GetStringKey(EktOptionString key);

    // A getter per value.
#define TL_OPTION_FLAG(key, ...) \
    bool Get##key() const { return m_flags[kOptionFlag##key]; }
#define TL_OPTION_NUMBER(key, ...) \
    uint32_t Get##key() const { return m_numbers[kOptionNumber##key]; }
#define TL_OPTION_STRING(key, ...) \
    const CString& Get##key() const { return m_strings[kOptionString##key]; }
#include "CktApplicationOptionsTable.h"
#undef TL_OPTION_FLAG
#undef TL_OPTION_NUMBER
#undef TL_OPTION_STRING

    // Combined values.
    bool GetShowHyperlinkFavIconsEnabled() const { return GetShowHyperlinkFavIcons() && GetInternetConnectionEnabled(); }
    bool IsOnlineHelpEnabled() const { return GetOnlineHelpEnabled() && GetInternetConnectionEnabled(); }
    // The encoding name that document writers declare.
    const char16_t* GetSaveEncoding() const;
    // The bundle's version text, as the version information gave it.
    const CString& GetBundleVersion() const { return m_bundleVersion; }
    bool IsLeftHanded() const { return m_leftHanded; }
    bool IsPenViewShown() const { return m_penView; }
    bool IsForeignSchemasWritingEnabled() const { return false; }
    bool IsForeignSchemasReadingEnabled() const { return false; }
    uint16_t GetUserInterfaceLanguageId() const { return m_languageId; }
    CktSpellingCheckerOptions* GetSpellingCheckerSettings() const { return m_pSpellingSettings; }

    // The template of new documents, kept under a language-specific key.
    const CString& GetNewDocTemplate() const { return m_newDocTemplate; }
    void SetNewDocTemplate(const CString& name) { m_newDocTemplate = name; }
    // Task dates: the first time of a pair is its start, kept under "DateFrom%d".
    int64_t GetTaskDateFrom(int index) const { return m_taskDates[index][0]; }
    int64_t GetTaskDateTo(int index) const { return m_taskDates[index][1]; }
    void SetTaskDates(int index, int64_t from, int64_t to);

    // Folders.
    CString GetKeyRoot() const { return m_keyRoot; }
    // The path, or the Documents folder when it is empty; always with a trailing slash.
    void SetDocumentDirectory(const CString& path);
    static CString GetDefaultDocumentDirectory();
    const CString& GetUserDataDirectory() const { return m_userDataDirectory; }
    const CString& GetLibraryDirectory() const { return m_libraryDirectory; }
    bool IsUserDataDirectoryDefaulted() const { return m_userDataDirectoryFailed; }
    bool IsLibraryDirectoryDefaulted() const { return m_libraryDirectoryFailed; }
    // The user data folder with the relative path, folders made when asked.
    CString GetUserDataPath(const CString& relative, bool create) const;
    CString GetLibraryFolderPath(const CString& name) const;
    CString GetImagesDirectory() const;
    CString GetBackgroundImagesDirectory() const;
    CString GetMapPartsDirectory() const;
    CString GetTemplatesDirectory() const;
    CString GetStylesDirectory() const;
    // The templates folder, the name and the template archive extension.
    CString GetTemplateFilePath(const CString& name) const;
    // Whether the user may check for updates: "AllowUpdateCheck" 1, or 2 with the update right
    // (which this platform never grants).
    bool CanUserUpdate() const;
    static bool HasAuthorizationRight(bool allowInteraction);
    // Refused as CanUserUpdate refuses; otherwise due when the stored "UpdateCheck" stamp is at
    // least "CheckForUpdatesDuration" whole days old. Without a stamp, writes one: not due.
    bool IsUpdateCheckDue();
    // Stores now, in whole seconds, as the stamp.
    void WriteUpdateCheckTime();
    // The first-run flag, read from and written to the store at once.
    void SetInstallUserDataInProgress(bool inProgress);
    bool IsInstallUserDataInProgress();

    // The readers and writers of single values, through the accessor.
    void ReadBool(const char16_t* key, bool& value, bool defaultValue, EktValueSource* source = nullptr);
    void ReadString(const char16_t* key, CString& value, const CString& defaultValue, EktValueSource* source = nullptr);
    void ReadULong(const char16_t* key, uint32_t& value, uint32_t defaultValue, int32_t minimum, int32_t maximum,
                   EktValueSource* source = nullptr);
    void WriteBool(const char16_t* key, bool value);
    void WriteString(const char16_t* key, const CString& value);
    void WriteULong(const char16_t* key, uint32_t value);
    void OpenKey(uint32_t root, const CString& subKey, uint32_t access);
    void CloseKey();
    CString GetRegistryKeyPath(const CString& subKey) const;

private:
    void InitUserDataDirectory(const CString& candidate);
    void InitLibraryDirectory(const CString& candidate);
    void LoadUserIdentity();
    bool GetIdentityFromAddressBook();
    // "<IDS_LANGUAGE_DIR>.<name>", made once.
    const CString& LanguageKey(int which);

    SECRegistry m_registry;
    bool m_flags[kOptionFlagCount];
    uint32_t m_numbers[kOptionNumberCount];
    CString m_strings[kOptionStringCount];
    EktValueSource m_flagSources[kOptionFlagCount];
    EktValueSource m_numberSources[kOptionNumberCount];
    EktValueSource m_stringSources[kOptionStringCount];
    CString m_companyName;
    CString m_bundleName;
    CString m_bundleVersion;
    CString m_majorVersion;
    CString m_keyRoot;
    uint16_t m_languageId = 0;
    CString m_userDataDirectory;
    CString m_libraryDirectory;
    bool m_userDataDirectoryFailed = false;
    bool m_libraryDirectoryFailed = false;
    CString m_newDocTemplate;
    bool m_leftHanded = false;
    bool m_penView = false;
    int64_t m_taskDates[kTaskDatePairCount][2] = {};
    CktSpellingCheckerOptions* m_pSpellingSettings;
    CString m_languageKeys[3];
};
