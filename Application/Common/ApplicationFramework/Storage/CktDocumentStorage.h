// Moves a document between the file system and its object tree: opening archives and plain XML
// files, building the map from whatever root was read, new documents and templates, saving,
// the schema-version block of archives, lock files, and the document's protection. Every
// operation takes a storage host for its duration and reports its failures through it.
#pragma once

#include "CAtlMap.h"
#include "CObject.h"
#include "CString.h"
#include "CktApplicationTransformationLookupHost.h"
#include "CktDataModelLibUtilities.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFile;
class CFileException;
class CktCrypto;
class CktDataModelReadingWritingContext;
class CktDocument;
class CktDocumentStorageHost;
class CktMap;
class CktMapPart;
class CktMarkersSet;
class CktStyle;
class CktStyleGroupProperty;
class CktXmlContext;
class CktXmlElement;
class CktZipArchive;
class CktZipCopiedFile;
class CktZipFile;

class CktDocumentStorage : public CObject, public CktApplicationTransformationLookupHost {
    DECLARE_RUNTIME_CLASS(CktDocumentStorage)
public:
    enum : uint32_t { kOpenModeNone = 0, kOpenModeReadOnlyOrNew = 1, kOpenModeLocked = 2, kOpenModeUnlocked = 3 };
    // Open flags of the storage's files.
    enum : unsigned {
        kFlagsRead = 0x40,
        kFlagsReadWriteDenyWrite = 0x22,
        kFlagsCreateReadWriteDenyWrite = 0x1022,
        kFlagsCreateWriteDenyWrite = 0x1021,
        kFlagsWriteDenyWrite = 0x21
    };
    static constexpr uint32_t kSchemaRecordLength = 265;
    static constexpr uint32_t kMaxSchemaRecords = 247;

    // The version text is written as the archive comment.
    CktDocumentStorage(CktDocument* document, const CString& versionText);
    ~CktDocumentStorage() override;
    CktDocumentStorage(const CktDocumentStorage&) = delete;
    CktDocumentStorage& operator=(const CktDocumentStorage&) = delete;

    // CktApplicationTransformationLookupHost: asks the running operation's host.
    CktApplicationTransformationTemplate* ChooseTemplate(const CktTransformationTemplateList& candidates) override;

    // Opening (with lock handling when asked); transformed tells whether a plain XML document
    // was read through a transformation.
    bool Open(const CString& path, bool lockRequested, bool& ok, bool& transformed, CktDocumentStorageHost* host);
    // Saving: a new file beside the target, flushed and synced, then renamed over it.
    bool Store(const CString& path, bool& ok, CktDocumentStorageHost* host);
    // New documents: empty (type 0 means a map archive), from a template file, from a bundle
    // resource.
    bool NewDocument(EktDocumentType documentType, bool& ok, CktDocumentStorageHost* host);
    bool NewDocumentFromTemplate(const CString& path, EktDocumentType documentType, bool& ok,
                                 CktDocumentStorageHost* host);
    bool OpenFromResource(const CString& resourceName, bool& ok, CktDocumentStorageHost* host);

    CString GetDisplayPath() const { return m_strReadPath; }
    EktDocumentType GetDocumentType() const { return m_nDocumentType; }
    void SetDocumentType(EktDocumentType type);
    uint32_t GetOpenMode() const { return m_nOpenMode; }
    bool IsModifyReadOnly() const { return m_bModifyReadOnly; }
    bool IsEncrypted() const { return m_bEncrypted != 0; }
    const CString& GetDocumentPath() const { return m_strDocumentPath; }
    const CString& GetLockPath() const { return m_strLockPath; }
    // The binary parts read on opening that nothing in the document refers to, carried into
    // every store.
    uint32_t GetBinaryPartCount() const { return static_cast<uint32_t>(m_mapBinaryParts.size()); }

    // Protection: the open password encrypts the inner document and the parts of every later
    // store; the modify password is kept hashed in the document, set through a command, and
    // only its hash is kept here. Set inside a running command, it changes with undo and redo.
    void SetPassword(const CString& password);
    void ClearPassword();
    void SetModifyPassword(const CString& password);
    void ClearModifyPassword();
    // Whether the text is the open or the modify password now (empty: none is set); the
    // passwords themselves are never handed out.
    bool IsOpenPassword(const CString& text) const;
    bool IsModifyPassword(const CString& text) const;
    // Undo and redo of a modify-password change put back the stored hash it replaced or set.
    void RestoreModifyPasswordHash(const CString& hash);

    // Lock files and handles, for the platform document around its own writing and reverting.
    void ReleaseLock();
    void CloseLockedDocumentFile();
    void ReopenLockedDocumentFile();
    // Locks the document under its new path; the old path's lock and handle are let go first.
    void LockAfterSaveAs(const CString& path);
    // "<folder>~$<name>.~$lock" beside the document.
    static CString LockPathForDocument(const CString& documentPath);

    // The schema-version block: the length of the block for the document's context, filled in
    // when a buffer of that length is given.
    void WriteSchemaVersionBlock(unsigned char* buffer, uint16_t& length);
    // Reads a block; everything outside [block, block + length) is never read.
    void CheckSchemaVersionBlock(const unsigned char* block, uint32_t length, bool& originated, bool& known,
                                 bool& sameVersions);

    // The lock owner named by a lock file's XML (at most 64 KiB are read); false when it
    // cannot be read.
    static bool ReadLockOwner(CFile* file, CString& user, CString& email, CString& error);

private:
    class CktDocumentStorageProtectionKeyTestImplementation;
    class CktDocumentStorageModifiedProtectedKeyTestImplementation;
    class CktDocumentStorageContentHandler;
    // A part nothing in the document refers to: kept compressed as it was read, never inflated
    // unless a store must change its protection, with the crypto object it is under (none when
    // plain).
    struct CktCarriedPart {
        std::unique_ptr<CktZipCopiedFile> entry;
        std::shared_ptr<CktCrypto> crypto;
    };
    using CktBinaryPartMap = std::map<std::string, CktCarriedPart>;

    bool AttachHost(CktDocumentStorageHost* host);
    bool DetachHost();
    // Inside a catch: reports the exception being handled by its kind (anything unknown as a
    // data-model error) and sets ok false. File exceptions are deleted.
    void ReportCurrentException(const CString& path, bool& ok);

    // Files.
    void OpenFile(const CString& path, bool& ok, unsigned flags, bool closeFirst, CFileException* error = nullptr);
    static bool OpenFileWithRetries(CFile* file, const CString& path, unsigned flags, CFileException* error = nullptr);
    void CloseReadFile(bool close);
    // The document's own handle at its path, read-write and denying writes; none when that fails.
    void OpenDocumentFile();

    // Loading.
    void LoadArchive(EktDocumentType documentType, bool& ok);
    // Loads the archive from the read file and finds its inner document; for a protected one,
    // asks for the password (refused tells the user said no) and gives its key. Null when
    // nothing can be read.
    CktZipFile* FindInnerDocument(CktZipArchive* archive, EktDocumentType documentType,
                                  std::shared_ptr<CktCrypto>& crypto, bool& zipEncrypted, bool& refused, bool& ok);
    void LoadRawDocument(EktDocumentType documentType, bool& ok, bool& transformed);
    CktXmlElement* ReadRootElement(CktXmlContext* context, CktDataModelReadingWritingContext* readingContext,
                                   CFile* file, int option, bool transform, bool& ok, bool& transformed);
    // A context for the document, with the archive's schemas when one is given.
    std::unique_ptr<CktXmlContext> MakeContext(CktZipArchive* archive, bool& ok);
    void SettleContext(CktXmlContext* previous, CktXmlContext* made, bool ok);
    void RestoreContext(CktXmlContext* previous, CktXmlContext* made);
    // The parts nothing read: kept compressed; in a protected document each must open with its
    // key, or ok goes false with a report.
    void CollectBinaryParts(CktZipArchive* archive, const std::shared_ptr<CktCrypto>& crypto, CktBinaryPartMap& parts,
                            bool& ok);

    // Building.
    void BuildDocument(CktXmlElement* root, bool raw, bool& ok);
    void RenameTemplateRoot(CktXmlElement* root);
    CktStyleGroupProperty* LoadDefaultStyle(CktXmlContext* context);
    void CompleteStyleGroup(CktStyleGroupProperty* styleGroup);
    void EnsureStyleGroup(CktMap* map);
    void PrepareTemplateMap(CktMap* map, bool rename);
    CktMap* MakeMapFromMapPart(CktMapPart* part);
    CktMap* MakeMapFromStyle(CktStyle* style);
    CktMap* MakeMapFromMarkersSet(CktMarkersSet* set);
    void InitializeDocumentProperties(CktMap* map, bool newDocument);
    void TakeMap(CktMap* map);
    void BuildNewDocument(std::unique_ptr<CktXmlContext> made, bool& ok);
    void LoadFromResource(const CString& resourceName, bool& ok);

    // Saving.
    void CheckStorageSpace(const CString& path, bool& ok);
    static bool IsTypeConversion(EktDocumentType newType, EktDocumentType currentType);
    void WriteArchive(CFile* file, EktDocumentType type, bool converting, bool& ok);
    void WriteRawDocument(CFile* file, EktDocumentType type, bool converting, bool& ok);
    void WriteDocument(CktDataModelReadingWritingContext* readingContext, CFile* file, EktDocumentType type,
                       bool converting, bool& ok);
    void WriteElement(CktXmlElement* element, CktDataModelReadingWritingContext* readingContext, CFile* file);
    void WriteMapAs(CktDataModelReadingWritingContext* readingContext, CFile* file, bool converting,
                    const char16_t* rootName);
    void RefreshDocumentProperties(CktMap* map);
    // Copies the carried parts into the archive: as they are when already under crypto (or both
    // plain), else rewritten into its protection a chunk at a time; the names rewritten are added.
    void CarryBinaryParts(CktZipArchive& archive, const std::shared_ptr<CktCrypto>& crypto,
                          std::vector<std::string>& rewritten);
    // Another open holds the file with a record lock or an flock.
    bool IsWriteLockedByOther(const CString& path) const;
    // Reports a file failure by its File Manager result code; ok goes false.
    void ReportFileFailure(const CString& path, long osError, bool& ok);

    // Locks.
    void OpenWithLock(const CString& path, bool& lockHandling, bool& ok, CFileException* error);
    void ReadForeignLock();
    void FinishOpen(bool lockHandling, bool& ok);
    void WriteOwnLock();
    void WriteLockFile(const CString& user, const CString& email);
    void RemoveOwnLock();
    void CloseDocumentFiles(bool release);
    static bool DeleteFileQuietly(const CString& path);

    void TestModifyProtection(const CString& path, bool& ok);
    void ReleaseAfterRefusal();

    CString m_strArchiveComment;
    uint32_t m_nOpenMode = kOpenModeNone;
    bool m_bHostAttached = false;
    std::unique_ptr<CFile> m_pReadFile;
    CString m_strReadPath;
    std::unique_ptr<CFile> m_pDocumentFile;
    CString m_strDocumentPath;
    std::unique_ptr<CFile> m_pLockFile;
    CString m_strLockPath;
    CktDocument* m_pDocument;
    EktDocumentType m_nDocumentType = static_cast<EktDocumentType>(0);
    int32_t m_bEncrypted = 0;
    CString m_strPassword;
    // The stored form (the salted hash) of the modify password this session knows; empty when
    // there is none or it was not given.
    CString m_strModifyPasswordHash;
    bool m_bModifyReadOnly = false;
    CktDocumentStorageHost* m_pHost = nullptr;
    CktBinaryPartMap m_mapBinaryParts;
    // The crypto object of the open password, kept from the open (or the first protected store)
    // so that every store writes under the key the document was read with.
    std::shared_ptr<CktCrypto> m_pCrypto;
    // The root's map built by the running load, so that a refused open lets it go.
    bool m_mapTakenByLoad = false;
};
