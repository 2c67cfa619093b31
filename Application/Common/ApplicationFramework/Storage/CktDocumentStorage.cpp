/*
 * Reads and writes the document's file, as a zip archive or as raw XML, and holds the lock that
 * tells others it is in use. Open reads through m_pReadFile into a fresh XML context; on success
 * FinishOpen makes the read path the document path. Store fills a temporary beside the target and
 * renames it over the target. Both run between AttachHost and DetachHost, because errors and
 * password questions go to m_pHost, and both pass one ok flag from step to step. Password, key and
 * carried binary parts stay from an open for later stores.
 */
#include "CktDocumentStorage.h"
#include "CktDocumentStorageNames.h"

#include "CFile.h"
#include "CFileException.h"
#include "CFileStatus.h"
#include "CMemFile.h"
#include "CTime.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplicationTransformationManager.h"
#include "CktBeforeDocumentStoredEvent.h"
#include "CktCommand.h"
#include "CktCommandCallback.h"
#include "CktCommandProcessor.h"
#include "CktCompanyProperty.h"
#include "CktCrypto.h"
#include "CktCryptoException.h"
#include "CktCryptoFile.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelContextBuilder.h"
#include "CktDataModelContextSchemaEnumerator.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentImpl.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentPropertyCommand.h"
#include "CktDocumentStorageEvent.h"
#include "CktDocumentStorageHost.h"
#include "CktEventIds.h"
#include "CktLanguageProperty.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktMapViewGroupProperty.h"
#include "CktMarkersSet.h"
#include "CktModifiedProtectedProperty.h"
#include "CktModifyPasswordCallback.h"
#include "CktPasswordHash.h"
#include "CktPathUtilities.h"
#include "CktSelectionProperty.h"
#include "CktStatisticsProperty.h"
#include "CktStorageFile.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktHostDocument.h"
#include "CktTopicProperty.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlName.h"
#include "CktXmlNodeOwner.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlSimpleContentHandler.h"
#include "CktXmlSimpleReader.h"
#include "CktXmlSimpleWriter.h"
#include "CktZipArchive.h"
#include "CktZipCopiedFile.h"
#include "CktZipException.h"
#include "CktZipFile.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "TlDataModelVocabulary.h"
#include "TlSafeSave.h"
#include "TlXmlConstants.h"

#include <Carbon/Files.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktDocumentStorage, CObject)

namespace CktDocumentStorageNames {

const char16_t LockNamespaceUri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003";
// Shared by the opening of files and the deletion of the lock file; the tries follow each other
// without a pause.
constexpr int kFileTries = 4;
// 0x10000 bytes are 64 KiB. ReadLockOwner refuses a longer file before it copies any of it.
constexpr uint32_t kMaxLockFileLength = 0x10000;
// Four bytes of mark and four bytes of record count.
constexpr uint32_t kBlockHeaderLength = 8;
// With 2 bytes of length before the URI and 8 bytes of version after it, the fields of a record
// take 2 + 255 + 8 = 265 bytes.
constexpr uint32_t kUriFieldLength = 255;

// A name of the lock file's vocabulary.
CktXmlName LockXmlName(const char16_t* localName)
{
    return CktXmlName(CString(LockNamespaceUri), CString(localName));
}

// May be null, so each caller has a fallback, such as UTF-8 as the encoding or empty names in the
// lock file.
CktApplicationOptions* Options()
{
    return CktApplication::GetOptions();
}

// Plain text replacement, not printf formatting, so the extension is never read as a format.
// Reading and writing both build the entry name here, which keeps the two sides alike.
CString InnerName(const CString& extension)
{
    CString name(ThoughtLoomInnerDocumentFileNameFormat);
    name.Replace(CString(u"%s"), extension);
    return name;
}

// Lowest byte first whatever the machine's own order: 265 is 0x0109 and goes into 2 bytes as 09
// 01. Bits above the given count of bytes are dropped.
void PutLittleEndian(unsigned char* at, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Starts at the last byte and shifts down to the first: 09 01 gives (1 << 8) | 9 = 265. At most 8
// bytes fit the result.
uint64_t GetLittleEndian(const unsigned char* at, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

// Copies from the current position of the source to its end, 16 KiB at a time. It neither rewinds
// nor closes either file; both are left to the caller.
void CopyAll(CFile* from, CFile* to)
{
    unsigned char chunk[0x4000];
    for (unsigned read; (read = from->Read(chunk, sizeof(chunk))) != 0;)
        to->Write(chunk, read);
}

void PublishStorageEvent(CktDocument* document, uint32_t id, const CString& path)
{
    CktDocumentStorageEvent event(id, document, path);
    document->PublishEvent(&event);
}

// Closes the file when asked, then deletes and forgets it.
void DisposeFile(std::unique_ptr<CFile>& file, bool close)
{
    // Callers pass false for a file whose open failed, as there is nothing to close then.
    if (file != nullptr && close)
        file->Close();
    file.reset();
}

// The cause of a File Manager result code, where the foundation's table has none closer.
int CauseOfOsError(long osError)
{
    // Only the codes that need a closer cause are listed; any other, fnfErr for example, goes to
    // the foundation's own table.
    switch (osError) {
    case afpAccessDenied:
    case permErr:
    case wrPermErr: return CFileException::accessDenied;
    case dirNFErr:
    case notAFileErr: return CFileException::badPath;
    case fBsyErr: return CFileException::sharingViolation;
    default: return CFileException::OsErrorToException(osError);
    }
}

// The folder of a path that names nothing: missing itself, or not a folder.
bool IsFolderMissing(const std::string& path)
{
    // The folder of "name" is ".", that of "/name" is "/" and that of "/a/name" is "/a".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    struct stat info;
    return stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

// The file a save of path writes: the path itself, or the end of the chain of symbolic links
// there (a link's target may not exist yet). False, with errno, when the chain cannot be followed.
bool ResolveSaveTarget(const std::string& path, std::string& target)
{
    constexpr int maxLinks = 40;
    target = path;
    // The bound is inclusive, so there are 41 looks: a chain of 40 links still resolves, and one
    // of 41 ends below with ELOOP. Links that point at each other end the same way.
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat info;
        // lstat looks at the link itself, where stat would follow it. ENOENT is a success, since a
        // save may create the file; any other error leaves errno for the caller.
        if (lstat(target.c_str(), &info) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(info.st_mode))
            return true;
        char buffer[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), buffer, sizeof buffer);
        if (length < 0)
            return false;
        // readlink adds no closing zero and does not tell when it cut the text, so a completely
        // filled buffer may hold half a path and is refused.
        if (length == 0 || static_cast<size_t>(length) == sizeof buffer) {
            errno = length == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        std::string link(buffer, static_cast<size_t>(length));
        // A relative link counts from the folder that holds the link: "/a/b" pointing to "c/d"
        // gives "/a/c/d". An absolute one replaces the whole path.
        if (link[0] != '/') {
            const size_t slash = target.rfind('/');
            link = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
        }
        target = link;
    }
    errno = ELOOP;
    return false;
}

// A write past the file-size limit then fails (EFBIG) as any write error does, instead of
// ending the program. A handler of the program's own is left alone.
void IgnoreFileSizeSignal()
{
    // The flag is tested before sa_handler, because that field holds no plain handler when
    // SA_SIGINFO is set. The change applies to the whole process and stays after the store.
    struct sigaction current;
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL)
        signal(SIGXFSZ, SIG_IGN);
}

// The text of an exception of no known kind.
CString DescribeUnknown()
{
    // Rethrows the exception in flight to learn its type, so it may be called only from inside a
    // catch block; with none in flight, the bare throw ends the program.
    try {
        throw;
    } catch (const std::exception& e) {
        return CString(e.what());
    } catch (...) {
    }
    return CString();
}

}  // namespace CktDocumentStorageNames

// Protection-key tests.

class CktDocumentStorage::CktDocumentStorageProtectionKeyTestImplementation : public CktDocumentStorageProtectionKeyTest {
public:
    // The entry is borrowed and must outlive the test.
    explicit CktDocumentStorageProtectionKeyTestImplementation(CktZipFile* entry) : m_pEntry(entry) {}
    // Judges a password by decrypting the entry with it. A failure of any kind, whatever was
    // thrown, counts as a wrong password and gives false, so the host can simply ask again.
    bool Test(const CString& password) override
    {
        if (password.IsEmpty() || m_pEntry == nullptr)
            return false;
        try {
            auto crypto = std::make_unique<CktCrypto>(password);
            // An earlier attempt may have left the entry somewhere in its middle.
            m_pEntry->SeekToBegin();
            {
                // The inner block destroys the decrypting file before the crypto object it uses
                // moves into m_pAccepted.
                CktCryptoFile file(CktCryptoFile::decrypting, crypto.get(), m_pEntry, false);
                file.Test();
            }
            m_pAccepted = std::move(crypto);
            m_strAccepted = password;
            return true;
        } catch (CException* e) {
            // MFC exceptions are thrown by pointer, and whoever catches one frees it.
            e->Delete();
        } catch (...) {
        }
        return false;
    }

    // The crypto object of the last password that passed, when that is the password given: its
    // key is derived already. Null otherwise.
    std::unique_ptr<CktCrypto> TakeCrypto(const CString& password)
    {
        // The texts are compared because the host may hand back another password than the one
        // tested last. The object is given out once; a second call finds m_pAccepted null.
        if (m_pAccepted == nullptr || !(m_strAccepted == password))
            return nullptr;
        m_strAccepted.Empty();
        return std::move(m_pAccepted);
    }

private:
    CktZipFile* m_pEntry;
    std::unique_ptr<CktCrypto> m_pAccepted;
    CString m_strAccepted;
};

// Checks a password against the property inside the document, so it works only once the document
// is built. The property group is looked up at each test, and a document without one accepts no
// password.
class CktDocumentStorage::CktDocumentStorageModifiedProtectedKeyTestImplementation
    : public CktDocumentStorageProtectionKeyTest {
public:
    explicit CktDocumentStorageModifiedProtectedKeyTestImplementation(CktDocument* document) : m_pDocument(document) {}
    bool Test(const CString& password) override
    {
        if (password.IsEmpty())
            return false;
        CktDocumentGroupProperty* group = m_pDocument->GetDocumentGroupProperty();
        return group != nullptr && group->GetModifiedProtectedProperty()->IsPasswordMatching(password);
    }

private:
    CktDocument* m_pDocument;
};

// Reads the owner of a lock file.
class CktDocumentStorage::CktDocumentStorageContentHandler : public CObject, public CktXmlSimpleContentHandler {
public:
    void StartDocument() override {}
    void EndDocument() override {}
    // Takes the owner from the attributes of LockOwner and passes over other elements. An
    // attribute that is absent leaves its member empty, which the caller shows as an unknown name
    // or address.
    void StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes) override
    {
        if (!(name == CktDocumentStorageNames::LockXmlName(u"LockOwner")) || attributes == nullptr)
            return;
        CString value;
        if (attributes->Lookup(CktDocumentStorageNames::LockXmlName(u"UserName"), value))
            m_userName = value;
        if (attributes->Lookup(CktDocumentStorageNames::LockXmlName(u"UserEmail"), value))
            m_userEmail = value;
    }
    void EndElement(const CktXmlName&) override {}
    void Characters(const char16_t*) override {}

    CString m_userName;
    CString m_userEmail;
};

// The version text becomes the comment of each archive that WriteArchive makes.
CktDocumentStorage::CktDocumentStorage(CktDocument* document, const CString& versionText)
    : m_strArchiveComment(versionText), m_pDocument(document)
{
}

// CloseDocumentFiles returns at once when no document path is set, so a read file still open is
// closed on its own.
CktDocumentStorage::~CktDocumentStorage()
{
    CloseDocumentFiles(true);
    if (m_pReadFile != nullptr)
        CloseReadFile(true);
    m_pDocument = nullptr;
}

// ReadRootElement passes this object to the transformation manager, and the manager's question
// travels on to the host. With no host attached the answer is null.
CktApplicationTransformationTemplate* CktDocumentStorage::ChooseTemplate(const CktTransformationTemplateList& candidates)
{
    return m_pHost != nullptr ? m_pHost->ChooseTransformationTemplate(candidates) : nullptr;
}

// The host must not be null: it is called here and, untested, by most steps that follow. It is
// borrowed, and each attach is ended by DetachHost.
bool CktDocumentStorage::AttachHost(CktDocumentStorageHost* host)
{
    m_bHostAttached = true;
    m_pHost = host;
    return m_pHost->OnBeginOperation();
}

// The host is told before the pointer is dropped. Its answer becomes the return value of Open and
// Store, so whether they worked is read from ok and not from that value.
bool CktDocumentStorage::DetachHost()
{
    const bool result = m_pHost->OnEndOperation();
    m_pHost = nullptr;
    m_bHostAttached = false;
    return result;
}

// Rethrows the exception in flight and picks the host's report by its type, so it belongs inside a
// catch block. CFileException arrives by pointer and is deleted here; the calling catch block must
// not delete it again.
void CktDocumentStorage::ReportCurrentException(const CString& path, bool& ok)
{
    ok = false;
    try {
        throw;
    } catch (const CktXmlException& e) {
        m_pHost->ReportXmlError(path, e);
    } catch (const CktZipException& e) {
        m_pHost->ReportZipError(path, e);
    } catch (const CktCryptoException& e) {
        m_pHost->ReportCryptoError(path, e);
    } catch (CFileException* e) {
        m_pHost->ReportFileError(path, e);
        e->Delete();
    } catch (...) {
        m_pHost->ReportDataModelError(path, CktDocumentStorageNames::DescribeUnknown());
    }
}

// The type is held twice, here and in the document's implementation; changing it through this
// method keeps the two equal.
void CktDocumentStorage::SetDocumentType(EktDocumentType type)
{
    m_nDocumentType = type;
    m_pDocument->GetImpl()->SetDocumentType(type);
}

// Files.

bool CktDocumentStorage::OpenFileWithRetries(CFile* file, const CString& path, unsigned flags, CFileException* error)
{
    for (int attempt = 0; attempt < CktDocumentStorageNames::kFileTries; ++attempt) {
        if (file->Open(path.GetUTF16Ptr(), flags, error))
            return true;
    }
    return false;
}

// With closeFirst, the former document's lock and handle are given up before the new path is
// tried, and a failed open does not bring them back.
void CktDocumentStorage::OpenFile(const CString& path, bool& ok, unsigned flags, bool closeFirst, CFileException* error)
{
    if (closeFirst)
        CloseDocumentFiles(true);
    m_strReadPath = path;
    m_pReadFile = std::make_unique<CktStorageFile>();
    ok = OpenFileWithRetries(m_pReadFile.get(), path, flags, error);
    // The file never opened, so its object is dropped without a Close.
    if (!ok)
        CloseReadFile(false);
    else
        m_pReadFile->SeekToBegin();
}

void CktDocumentStorage::CloseReadFile(bool close)
{
    CktDocumentStorageNames::DisposeFile(m_pReadFile, close);
    m_strReadPath.Empty();
}

// Opening.

bool CktDocumentStorage::Open(const CString& path, bool lockRequested, bool& ok, bool& transformed,
                              CktDocumentStorageHost* host)
{
    // The stages are: open the file, load it, test the modify password, tell the host. Each runs
    // only while ok holds, but the end event and DetachHost follow on failure too, so begin and
    // end stay paired.
    ok = true;
    transformed = false;
    AttachHost(host);
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentOpenBegin, path);
    // Each open builds afresh; the type held before comes back when it fails.
    const EktDocumentType previousType = m_nDocumentType;
    // Only this member is cleared, not the copy in the document's implementation; SetDocumentType
    // later sets both together.
    m_nDocumentType = kDocumentTypeNone;
    m_mapTakenByLoad = false;

    // Becomes true only when OpenWithLock got the file for writing, and then decides between the
    // locked and the unlocked open mode.
    bool lockHandling = false;
    CFileException openError;
    if (lockRequested)
        OpenWithLock(path, lockHandling, ok, &openError);
    else
        OpenFile(path, ok, kFlagsRead, true, &openError);
    if (!ok) {
        // The user learns why: missing (file or folder), not a file, no permission, in use.
        long osError = openError.m_osError != noErr ? openError.m_osError : ioErr;
        // fnfErr can stand for a missing file or a missing folder. For "/a/b/c" without a folder
        // "/a/b", the look at the disk turns it into dirNFErr.
        if (osError == fnfErr && CktDocumentStorageNames::IsFolderMissing(path.GetUTF8()))
            osError = dirNFErr;
        ReportFileFailure(path, osError, ok);
    }

    if (ok) {
        // The type comes from the file name alone; a name that tells nothing is tried as raw XML.
        EktDocumentType type = CktDataModelLibUtilities::GetDocumentTypeFromFileName(path);
        if (type == kDocumentTypeNone)
            type = kDocumentTypeRaw;
        if (CktDataModelLibUtilities::IsArchiveDocumentType(type)) {
            LoadArchive(type, ok);
            if (ok)
                FinishOpen(lockHandling, ok);
            else
                CloseReadFile(true);
        } else {
            LoadRawDocument(type, ok, transformed);
            // A document that a transformation produced is not tied to its source: without
            // FinishOpen it gets no document path, no kept handle and no lock file, and its open
            // mode says read-only or new.
            if (ok && !transformed)
                FinishOpen(lockHandling, ok);
            else
                CloseReadFile(true);
        }
    }
    // Runs after the load because the stored modify password is itself a property of the document.
    if (ok)
        TestModifyProtection(path, ok);
    if (ok) {
        if (transformed) {
            m_nOpenMode = kOpenModeReadOnlyOrNew;
        } else {
            m_nOpenMode = lockHandling ? kOpenModeLocked : kOpenModeUnlocked;
            if (CktHostDocument* hostDocument = m_pDocument->GetHostDocument())
                hostDocument->SetOpenedPath(m_strDocumentPath);
        }
        // After a transformed read this path is empty, since during an open only FinishOpen sets
        // it.
        m_pHost->OnDocumentOpened(m_strDocumentPath, m_pDocument);
    } else if (!m_mapTakenByLoad) {
        SetDocumentType(previousType);
    }
    // The reader limits nesting itself: what a file holds is taken as it is, and the depth
    // editing stops at is no reason to undo an open.
    m_pDocument->TakeObjectsNestedTooDeep();
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentOpenEnd, path);
    m_mapTakenByLoad = false;
    return DetachHost();
}

void CktDocumentStorage::TestModifyProtection(const CString& path, bool& ok)
{
    // Both values are reset first, so that nothing from an earlier open stays when the host's
    // answer matches no case below.
    m_bModifyReadOnly = false;
    m_strModifyPasswordHash.Empty();
    CktDocumentGroupProperty* group = m_pDocument->GetDocumentGroupProperty();
    const CString stored =
        group != nullptr ? group->GetModifiedProtectedProperty()->m_password.GetValue() : CString();
    CktDocumentStorageModifiedProtectedKeyTestImplementation keyTest(m_pDocument);
    // Starts as refused: a host that leaves the result as it is denies the open.
    int32_t result = CktDocumentStorageHost::kModifyRefused;
    // The host is asked even when no modify password is stored; it then gets an empty text as the
    // stored value.
    const CString accepted = m_pHost->GetModifyPermission(path, &keyTest, result, stored);
    // The key test checked the accepted password against the stored hash: the hash stands for it.
    switch (result) {
    case CktDocumentStorageHost::kModifyFullAccess:
        // An empty accepted password leaves no hash remembered, even if the document stores one.
        m_strModifyPasswordHash = accepted.IsEmpty() ? CString() : stored;
        break;
    case CktDocumentStorageHost::kModifyReadOnly:
        m_strModifyPasswordHash = accepted.IsEmpty() ? CString() : stored;
        m_bModifyReadOnly = true;
        break;
    case CktDocumentStorageHost::kModifyRefused:
        ok = false;
        m_bModifyReadOnly = true;
        ReleaseAfterRefusal();
        break;
    default:
        break;
    }
}

void CktDocumentStorage::ReleaseAfterRefusal()
{
    // A refused document holds neither its file, its lock nor its map.
    CloseDocumentFiles(true);
    m_pDocument->DetachMap();
    m_mapTakenByLoad = false;
    SetDocumentType(kDocumentTypeNone);
    m_nOpenMode = kOpenModeNone;
}

// A null result comes with ok false, whether an exception or a plain null from CreateContext
// caused it.
std::unique_ptr<CktXmlContext> CktDocumentStorage::MakeContext(CktZipArchive* archive, bool& ok)
{
    std::unique_ptr<CktXmlContext> context;
    try {
        auto builder = archive != nullptr ? std::make_unique<CktDataModelContextBuilder>(m_pDocument, archive)
                                          : std::make_unique<CktDataModelContextBuilder>(m_pDocument);
        context.reset(CktApplication::GetApplication()->GetXmlDomain()->CreateContext(m_pDocument, builder.get()));
    } catch (...) {
        ReportCurrentException(GetDisplayPath(), ok);
    }
    if (context == nullptr)
        ok = false;
    return context;
}

// Ends the swap that a loader began with SetContext: success keeps the new context, failure brings
// the former one back.
void CktDocumentStorage::SettleContext(CktXmlContext* previous, CktXmlContext* made, bool ok)
{
    // The document keeps the context it replaced until it goes.
    if (!ok)
        RestoreContext(previous, made);
}

void CktDocumentStorage::RestoreContext(CktXmlContext* previous, CktXmlContext* made)
{
    // The document keeps the map it had, in the context it was made in.
    if (previous != nullptr && m_pDocument->GetContext() == made)
        m_pDocument->ReinstateContext(previous);
}

// Finds the entry that holds the document's XML and, if it is encrypted, gets its key from the
// host's password. A null result has two causes: refused is set when the user gave no password,
// while a missing entry leaves it false and LoadArchive reports it.
CktZipFile* CktDocumentStorage::FindInnerDocument(CktZipArchive* archive, EktDocumentType documentType,
                                                  std::shared_ptr<CktCrypto>& crypto, bool& zipEncrypted,
                                                  bool& refused, bool& ok)
{
    using namespace CktDocumentStorageNames;
    CktZipFile* entry = nullptr;
    try {
        archive->Load(m_pReadFile.get());
        const CString xml = CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeRaw, false, false);
        const CString raw = CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(
            CktDataModelLibUtilities::GetInnerDocumentTypeFromArchiveDocumentType(documentType), false, false);
        // The order counts, as the first name found wins. WriteArchive uses the first name for a
        // plain document and the third for an encrypted one; the others are accepted on reading
        // only.
        const struct {
            CString name;
            bool encrypted;
            bool zipEncrypted;
        } candidates[] = {
            {InnerName(xml), false, false},
            {InnerName(raw), false, false},
            {InnerName(CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeRaw, true, true)), true,
             true},
            {InnerName(CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeRaw, true, false)), true,
             false},
            {InnerName(raw + CString(DocumentExtensionEncryptedSuffix)), true, false},
        };
        bool encrypted = false;
        for (const auto& candidate : candidates) {
            if ((entry = archive->FindFile(candidate.name)) != nullptr) {
                encrypted = candidate.encrypted;
                zipEncrypted = candidate.zipEncrypted;
                break;
            }
        }
        if (entry != nullptr && encrypted) {
            m_bEncrypted = 1;
            // The host tries passwords through this object, as many as it likes, before it returns
            // one.
            CktDocumentStorageProtectionKeyTestImplementation keyTest(entry);
            bool accepted = false;
            const CString password = m_pHost->GetPassword(GetDisplayPath(), &keyTest, accepted);
            if (!accepted || password.IsEmpty()) {
                // Keeps LoadArchive from reporting a missing inner document when the password
                // dialog was merely left.
                refused = true;
                entry->Close();
                entry = nullptr;
            } else {
                // The key the password test derived serves the whole open.
                crypto = keyTest.TakeCrypto(password);
                // The host returned a password that was not the last one to pass the test, so its
                // key is derived here from the text.
                if (crypto == nullptr)
                    crypto = std::make_shared<CktCrypto>(password);
                // The parts share the inner document's key.
                crypto->RequireOneReadingKey();
                m_strPassword = password;
                // The key of an earlier document goes now; LoadArchive puts the new one in place
                // only when the whole load has worked.
                m_pCrypto.reset();
            }
        }
    } catch (const CktZipException&) {
        entry = nullptr;
        ReportCurrentException(GetDisplayPath(), ok);
    } catch (CFileException*) {
        entry = nullptr;
        ReportCurrentException(GetDisplayPath(), ok);
    }
    return entry;
}

// Finds the inner document, swaps in a fresh context, reads the root, copies the binary parts and
// builds the document. The copied parts and the key become members only after the build, so a load
// that fails before then leaves those two out of the storage.
void CktDocumentStorage::LoadArchive(EktDocumentType documentType, bool& ok)
{
    using namespace CktDocumentStorageNames;
    auto archive = std::make_unique<CktZipArchive>(CktZipArchive::DefaultBufferSize);
    // Shared, because the carried parts and later stores use the key long after this method
    // returns.
    std::shared_ptr<CktCrypto> crypto;
    bool zipEncrypted = false;
    bool refused = false;
    CktZipFile* entry = FindInnerDocument(archive.get(), documentType, crypto, zipEncrypted, refused, ok);
    if (entry == nullptr || entry->IsClosed()) {
        ok = false;
        if (!refused)
            m_pHost->ReportStorageError(GetDisplayPath(), CktDocumentStorageHost::kStorageErrorInnerDocumentNotFound, 0);
        return;
    }

    CktXmlContext* previous = m_pDocument->GetContext();
    std::unique_ptr<CktXmlContext> made = MakeContext(archive.get(), ok);
    // The plain pointer is taken before the move in the next line, which leaves made empty.
    if (CktXmlContext* context = made.get()) {
        m_pDocument->SetContext(std::move(made));
        // The block only tells how far the document can be trusted; every document read from a
        // file is validated whatever it says.
        bool originated = false;
        bool known = false;
        bool sameVersions = false;
        if (const CktZipLocalFileHeaderRecord* local = entry->GetLocalFileHeaderRecord()) {
            if (local->m_extraLength != 0 && local->m_extra != nullptr)
                CheckSchemaVersionBlock(local->m_extra, local->m_extraLength, originated, known, sameVersions);
        }
        const int option = SchemaValidationFullChecking;

        CktDataModelReadingWritingContext readingContext(archive.get(), crypto.get());
        CktXmlNodeOwner<CktXmlElement> root;
        bool transformed = false;
        if (crypto != nullptr) {
            // The whole inner document is decrypted, and so authenticated, before it is parsed.
            CMemFile plain;
            try {
                entry->SeekToBegin();
                CktCryptoFile decrypting(CktCryptoFile::decrypting, crypto.get(), entry, zipEncrypted);
                CopyAll(&decrypting, &plain);
                decrypting.Close();
            } catch (...) {
                ReportCurrentException(GetDisplayPath(), ok);
            }
            if (ok) {
                // CopyAll left the memory file at its end.
                plain.SeekToBegin();
                root.reset(ReadRootElement(context, &readingContext, &plain, option, false, ok, transformed));
            }
        } else {
            // An entry without encryption is parsed straight from the archive, with no copy of the
            // whole in memory.
            root.reset(ReadRootElement(context, &readingContext, entry, option, false, ok, transformed));
        }
        // Parsing can yield a root although a part it refers to could not be read. The reading
        // context remembers that, and the document is refused whole instead of opening with a gap.
        if (root != nullptr && readingContext.HasPartReadFailure()) {
            ok = false;
            m_pHost->ReportXmlError(GetDisplayPath(), CktXmlException(readingContext.GetFailedPartName()));
            root.reset();
        }
        // Parts gather in this local map first, so a failure halfway leaves m_mapBinaryParts as it
        // was.
        CktBinaryPartMap carried;
        if (ok && root != nullptr) {
            CollectBinaryParts(archive.get(), crypto, carried, ok);
            if (!ok)
                root.reset();
        }
        if (ok && root != nullptr) {
            // Done while the root is still owned here; release then hands it to BuildDocument.
            if (documentType == kDocumentTypeMapTemplateArchive)
                RenameTemplateRoot(root.get());
            BuildDocument(root.release(), false, ok);
        }
        if (ok) {
            // A part of the same name read by an earlier open gives way.
            for (auto& [name, part] : carried)
                m_mapBinaryParts[name] = std::move(part);
            if (crypto != nullptr) {
                // The same key object turns from reading to writing. Since the carried parts point
                // to it too, the next store finds their key equal to its own and copies them as
                // they are.
                crypto->WriteWithReadingKey();
                m_pCrypto = crypto;
            }
        }
        SettleContext(previous, context, ok);
    }
    if (!entry->IsClosed())
        entry->Close();
}

// Copies the archive's binary entries into objects of their own, because the archive itself ends
// with LoadArchive while the parts are needed by later stores. The first part that fails stops the
// whole collection.
void CktDocumentStorage::CollectBinaryParts(CktZipArchive* archive, const std::shared_ptr<CktCrypto>& crypto,
                                            CktBinaryPartMap& parts, bool& ok)
{
    const CString folder(CktDataModelBinaryDataProperty::BinaryFileName);
    const CktZipArchive::CktZipFileMap& files = archive->GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        const CktZipFile* file = pair->m_value;
        const CString& name = pair->m_key;
        // Entries already closed are passed over. The comparison of lengths is "not longer than",
        // which also leaves out the entry of the folder itself, as it has no file name after the
        // folder's.
        if (file->IsClosed() || name.GetLength() <= folder.GetLength() || name.Left(folder.GetLength()) != folder)
            continue;
        CktCarriedPart part;
        try {
            part.entry = std::make_unique<CktZipCopiedFile>(*file, archive->GetInflateBudget());
            part.crypto = crypto;
            // Every part of a protected document must open with its key: one that does not
            // fails the open rather than being dropped, or carried on unread.
            if (crypto != nullptr) {
                // A separate reader is used for the check, so the copied entry keeps its own
                // state.
                std::unique_ptr<CktZipFile> reader = part.entry->CreateReader();
                CktCryptoFile decrypting(CktCryptoFile::decrypting, crypto.get(), reader.get(), true);
                decrypting.Test();
            }
        } catch (...) {
            ReportCurrentException(GetDisplayPath(), ok);
            return;
        }
        parts[name.GetUTF8()] = std::move(part);
    }
}

void CktDocumentStorage::LoadRawDocument(EktDocumentType documentType, bool& ok, bool& transformed)
{
    transformed = false;
    // A raw file has neither an archive around it nor a key.
    CktDataModelReadingWritingContext readingContext(nullptr, nullptr);
    CktXmlContext* previous = m_pDocument->GetContext();
    std::unique_ptr<CktXmlContext> made = MakeContext(nullptr, ok);
    CktXmlContext* context = made.get();
    if (context == nullptr)
        return;
    m_pDocument->SetContext(std::move(made));
    // A plain pointer is enough: ReadRootElement gives null unless ok holds, so no element is left
    // without an owner on failure.
    CktXmlElement* root =
        ReadRootElement(context, &readingContext, m_pReadFile.get(), SchemaValidationFullChecking, true, ok, transformed);
    if (ok && root != nullptr) {
        if (documentType == kDocumentTypeMapTemplateRaw)
            RenameTemplateRoot(root);
        BuildDocument(root, true, ok);
    }
    SettleContext(previous, context, ok);
}

// Reads the file into a root element. With transform set, the transformation manager gets the file
// first; when it returns no root, the file is parsed directly. Only raw documents ask for the
// transformation.
CktXmlElement* CktDocumentStorage::ReadRootElement(CktXmlContext* context,
                                                   CktDataModelReadingWritingContext* readingContext, CFile* file,
                                                   int option, bool transform, bool& ok, bool& transformed)
{
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentBeforeRead, GetDisplayPath());
    transformed = false;
    CktXmlNodeOwner<CktXmlElement> root;
    const auto validation = static_cast<EktSchemaValidationOption>(option);
    try {
        if (transform) {
            file->SeekToBegin();
            root.reset(CktApplication::GetApplication()->GetTransformationManager()->ReadDocument(
                context, file, CString(XmlAutoEncoding), validation, readingContext, &transformed, this));
        }
        if (root == nullptr) {
            // The transformation manager may have read part of the file, so parsing begins again
            // at the first byte.
            file->SeekToBegin();
            root.reset(
                CktXmlElement::ReadFromFile(context, file, CString(XmlAutoEncoding), validation, readingContext));
        }
    } catch (const CktXmlException&) {
        ReportCurrentException(GetDisplayPath(), ok);
        context->Fail();
    } catch (...) {
        ReportCurrentException(GetDisplayPath(), ok);
    }
    // A null root without any exception counts as a failure as well.
    if (root == nullptr)
        ok = false;
    // When ok was already false on entry, a root that was read is freed by its owner here instead
    // of being returned.
    return ok ? root.release() : nullptr;
}

// Saving.

void CktDocumentStorage::CheckStorageSpace(const CString& path, bool& ok)
{
    if (!ok)
        m_pHost->ReportStorageError(path, CktDocumentStorageHost::kStorageErrorInsufficientSpace, 0);
}

// Compares inner types: an archive type is first replaced by the type of the document inside it. A
// target of kDocumentTypeRaw is no conversion, because that name does not tell a kind;
// WriteDocument then uses the current type.
bool CktDocumentStorage::IsTypeConversion(EktDocumentType newType, EktDocumentType currentType)
{
    if (CktDataModelLibUtilities::IsArchiveDocumentType(newType))
        newType = CktDataModelLibUtilities::GetInnerDocumentTypeFromArchiveDocumentType(newType);
    if (CktDataModelLibUtilities::IsArchiveDocumentType(currentType))
        currentType = CktDataModelLibUtilities::GetInnerDocumentTypeFromArchiveDocumentType(currentType);
    return newType != kDocumentTypeRaw && newType != currentType;
}

bool CktDocumentStorage::IsWriteLockedByOther(const CString& path) const
{
    // Our own kept handle's record lock on the target does not count; it takes no flock, so
    // that probe still sees another program's lock on the document's own file.
    if (m_pDocumentFile == nullptr || path != m_strDocumentPath) {
        CktStorageFile probe;
        CFileException error;
        // Only the busy error means a lock. Other failures, a file that does not exist yet for
        // one, let the store go on, and its own steps report what is wrong.
        if (!probe.Open(path.GetUTF16Ptr(), kFlagsReadWriteDenyWrite, &error))
            return error.m_osError == fBsyErr;
        probe.Close();
    }
    // Programs that lock with flock take no record lock: theirs is looked for too.
    const int descriptor = open(path.GetUTF8().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // LOCK_NB answers at once. Only EWOULDBLOCK shows another holder; an error from a file system
    // without flock does not count. A lock that the probe itself obtains ends with the close
    // below.
    const bool held = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(descriptor);
    return held;
}

// Turns a bare system code into the host's file report. The exception is a local that the host may
// look at only during the call; it is not to be deleted.
void CktDocumentStorage::ReportFileFailure(const CString& path, long osError, bool& ok)
{
    ok = false;
    CFileException e(CktDocumentStorageNames::CauseOfOsError(osError), osError, path.GetUTF16Ptr());
    m_pHost->ReportFileError(path, &e);
}

bool CktDocumentStorage::Store(const CString& path, bool& ok, CktDocumentStorageHost* host)
{
    using namespace CktDocumentStorageNames;
    // Steps up to the rename run only while ok holds, so the first failure keeps the old file.
    // Closing the files, removing an uncommitted temporary and detaching the host happen in both
    // cases.
    ok = true;
    AttachHost(host);
    CheckStorageSpace(path, ok);
    const EktDocumentType newType = CktDataModelLibUtilities::GetDocumentTypeFromFileName(path);
    // Settled here once, because both writers need it to decide on the root's name and on
    // refreshing the properties.
    const bool converting = IsTypeConversion(newType, m_nDocumentType);
    IgnoreFileSizeSignal();

    // The target is never written in place: a new file beside it takes the document, is
    // flushed and synced, and is then renamed over it. A symbolic link at the path is written
    // through: the file it points to is replaced, the link stays.
    m_strReadPath = path;
    std::string targetPath;
    if (ok && !ResolveSaveTarget(path.GetUTF8(), targetPath))
        ReportFileFailure(path, FSErrnoToOSErr(errno), ok);
    // The lock test, the temporary and the rename concern the file at the end of the links,
    // whereas reports to the host name the path the user chose.
    const CString target(targetPath.c_str());
    if (ok && IsWriteLockedByOther(target))
        ReportFileFailure(path, fBsyErr, ok);
    std::unique_ptr<TlSafeSaveTemporary> temporary;
    std::unique_ptr<CFile> file;
    if (ok) {
        temporary = std::make_unique<TlSafeSaveTemporary>(targetPath);
        struct stat existing;
        // A replaced file passes its permission bits on to the new one. Where none existed, 0644
        // lets the owner write and everyone else only read.
        const mode_t mode = stat(targetPath.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
        CFileException error;
        if (!temporary->IsOpen()) {
            // Made with O_CREAT | O_EXCL: a missing name is a missing folder.
            const int cause = temporary->GetError();
            ReportFileFailure(path, cause == ENOENT ? dirNFErr : FSErrnoToOSErr(cause), ok);
        } else if (fchmod(temporary->GetDescriptor(), mode) != 0) {
            ReportFileFailure(path, FSErrnoToOSErr(errno), ok);
        } else {
            // The writers need a CFile, so the temporary is opened a second time by its name; its
            // own object keeps the first descriptor.
            file = std::make_unique<CFile>();
            if (!file->Open(CString(temporary->GetPath().c_str()).GetUTF16Ptr(), CFile::modeWrite, &error))
                ReportFileFailure(path, error.m_osError != noErr ? error.m_osError : ioErr, ok);
        }
    }
    if (ok) {
        try {
            if (CktDataModelLibUtilities::IsArchiveDocumentType(newType))
                WriteArchive(file.get(), newType, converting, ok);
            else
                WriteRawDocument(file.get(), newType, converting, ok);
        } catch (...) {
            ReportCurrentException(path, ok);
        }
    }
    // Closed before Commit, so nothing can be written to the file after it has taken the target's
    // name.
    if (file != nullptr)
        file->Close();
    file.reset();
    // Commit is reached only after a complete write; up to this point the old file is untouched.
    if (ok && !temporary->Commit())
        ReportFileFailure(path, FSErrnoToOSErr(temporary->GetError()), ok);
    // An uncommitted temporary is removed with its object.
    temporary.reset();
    // The kept handle held the file that was replaced: the lock moves to the new one.
    if (ok && m_pDocumentFile != nullptr && (path == m_strDocumentPath || target == m_strDocumentPath))
        ReopenLockedDocumentFile();
    m_strReadPath.Empty();
    return DetachHost();
}

// Builds the archive in memory structures first and writes it to the file in one Save at the end:
// inner document with its version block, binary folder, carried parts, schemas. A failure while
// the document is written returns before Save, so the file then gets nothing.
void CktDocumentStorage::WriteArchive(CFile* file, EktDocumentType type, bool converting, bool& ok)
{
    static const uint16_t levels[] = {0, 2, 4, 6};
    CktApplicationOptions* options = CktDocumentStorageNames::Options();
    const uint32_t compression = options != nullptr ? options->GetCompressionOnSave() : 0;
    // The stored option is an index: 0, 1, 2 and 3 give levels 0, 2, 4 and 6. A value outside the
    // table, such as 7, falls back to entry 0.
    const uint16_t level = levels[compression < 4 ? compression : 0];

    CktDataModelReadingWritingContext readingContext(nullptr, nullptr);
    CktZipArchive archive(m_strArchiveComment, level, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    readingContext.SetArchive(&archive);
    std::shared_ptr<CktCrypto> crypto;
    if (m_bEncrypted == 1) {
        // Every store writes under one key: the one the document was read with, or the one the
        // first protected store made.
        if (m_pCrypto == nullptr)
            m_pCrypto = std::make_shared<CktCrypto>(m_strPassword);
        crypto = m_pCrypto;
        readingContext.SetCrypto(crypto.get());
    }
    // Being protected decides both the inner document's name and, through the reading context,
    // whether WriteElement encrypts.
    const bool encrypted = crypto != nullptr;
    const CString innerName = CktDocumentStorageNames::InnerName(
        CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeRaw, encrypted, encrypted));
    uint16_t length = 0;
    // A first call without a buffer yields only the length; the second fills a block of that size.
    WriteSchemaVersionBlock(nullptr, length);
    std::vector<unsigned char> block(length);
    WriteSchemaVersionBlock(block.data(), length);
    CktZipFile* inner = archive.AddFile(innerName, CString(), 1, 0, length, block.data());

    // The folder is an entry without content, so it is closed at once.
    archive.AddFolder(CString(CktDataModelBinaryDataProperty::BinaryFileName), CString(), 0, 0)->Close();

    // Parts carried over from the opened archive, in the protection of this store.
    std::vector<std::string> rewritten;
    CarryBinaryParts(archive, crypto, rewritten);

    CktDataModelContextSchemaEnumerator enumerator(m_pDocument, &archive, level);
    m_pDocument->GetContext()->EnumerateSchemas(&enumerator);

    WriteDocument(&readingContext, inner, type, converting, ok);
    // Closed on failure too, before the early return.
    inner->Close();
    if (!ok)
        return;
    try {
        archive.Save(file);
        file->Flush();
    } catch (...) {
        // Disk full is reported like every other file error.
        ReportCurrentException(GetDisplayPath(), ok);
    }
    if (!ok)
        return;
    // What was rewritten is now under this store's protection: later stores copy it as it is.
    for (const std::string& name : rewritten) {
        CktCarriedPart& part = m_mapBinaryParts[name];
        const CktZipFile* written = archive.FindFile(CString(name.c_str()));
        if (written == nullptr || part.entry == nullptr)
            continue;
        // The new copy is complete before it replaces the old one, whose inflate budget is still
        // needed as an argument here.
        part.entry = std::make_unique<CktZipCopiedFile>(*written, part.entry->GetInflateBudget());
        // The key must change together with the entry: CarryBinaryParts compares this pointer to
        // decide whether the bytes can be copied unchanged.
        part.crypto = crypto;
    }
}

// Puts each remembered part into the new archive. Parts that already have this store's protection
// are copied as they are; others run through a chain of reader, decryption if they had a key,
// encryption if this store has one, and the new entry.
void CktDocumentStorage::CarryBinaryParts(CktZipArchive& archive, const std::shared_ptr<CktCrypto>& crypto,
                                          std::vector<std::string>& rewritten)
{
    for (const auto& [name, part] : m_mapBinaryParts) {
        const CString entryName(name.c_str());
        // An entry of that name already in the archive wins over the carried one.
        if (archive.FindFile(entryName) != nullptr)
            continue;
        // Compares key objects, not passwords; two null pointers, plain part and plain store, are
        // equal too.
        if (part.crypto == crypto) {
            archive.AddFileCopy(*part.entry);
            continue;
        }
        std::unique_ptr<CktZipFile> reader = part.entry->CreateReader();
        CktZipFile* written = archive.AddFile(entryName, CString(), 0, 0, 0, nullptr);
        std::unique_ptr<CktCryptoFile> decrypting;
        std::unique_ptr<CktCryptoFile> encrypting;
        CFile* from = reader.get();
        CFile* to = written;
        // After ClearPassword, for example, part.crypto is set and crypto is null, so the part is
        // only decrypted. After SetPassword on a plain document it is the other way round.
        if (part.crypto != nullptr) {
            decrypting = std::make_unique<CktCryptoFile>(CktCryptoFile::decrypting, part.crypto.get(), reader.get(), true);
            from = decrypting.get();
        }
        if (crypto != nullptr) {
            encrypting = std::make_unique<CktCryptoFile>(CktCryptoFile::encrypting, crypto.get(), written, true);
            to = encrypting.get();
        }
        CktDocumentStorageNames::CopyAll(from, to);
        // Closed ahead of the entry below it, so that whatever the encryption still holds back
        // reaches the entry while that is open.
        if (encrypting != nullptr)
            encrypting->Close();
        if (decrypting != nullptr)
            decrypting->Close();
        // Read to its end, a part checks its CRC as it closes.
        reader->Close();
        written->Close();
        // Only noted here: the remembered parts change in WriteArchive after the archive has been
        // saved, so a failed store leaves them in their former protection.
        rewritten.push_back(name);
    }
}

void CktDocumentStorage::WriteRawDocument(CFile* file, EktDocumentType type, bool converting, bool& ok)
{
    CktDataModelReadingWritingContext readingContext(nullptr, nullptr);
    WriteDocument(&readingContext, file, type, converting, ok);
    if (!ok)
        return;
    try {
        // Flushed inside the try, so that a full disk turns ok false while the rename can still be
        // prevented.
        file->Flush();
    } catch (...) {
        ReportCurrentException(GetDisplayPath(), ok);
    }
}

// Writes the document's element to an archive entry or a raw file; the file passed in is the only
// difference between the two. Exceptions from the checks, the subscribers and the writing all end
// in one catch block that reports them and sets ok false.
void CktDocumentStorage::WriteDocument(CktDataModelReadingWritingContext* readingContext, CFile* file,
                                       EktDocumentType type, bool converting, bool& ok)
{
    const CString path = GetDisplayPath();
    try {
        CktMap* map = m_pDocument->GetMap();
        // Lands in this method's own catch block, so the host hears of it as an XML error.
        if (map == nullptr)
            throw CktXmlException(CString(u"no map"));
        map->Verify(kDataModelVerificationClipWrite);
        {
            // Published before any of the element is written, so changes that subscribers make to
            // the map still get into the file.
            CktBeforeDocumentStoredEvent event(m_pDocument, path, type, converting, true);
            m_pDocument->PublishEvent(&event);
        }
        // A plain raw name does not say what the document is, so the type it was opened or made
        // with is used.
        if (type == kDocumentTypeRaw)
            type = m_nDocumentType;
        // A name with an unknown extension gives no type; when the document itself has one, the
        // store counts as a conversion and writes a map.
        if (type == kDocumentTypeNone && converting)
            type = kDocumentTypeMapRaw;
        switch (type) {
        case kDocumentTypeMapArchive:
        case kDocumentTypeMapRaw:
            WriteMapAs(readingContext, file, converting, MapElementName);
            break;
        case kDocumentTypeMapTemplateArchive:
        case kDocumentTypeMapTemplateRaw:
            WriteMapAs(readingContext, file, converting, MapTemplateElementName);
            break;
        case kDocumentTypeMapPartArchive:
        case kDocumentTypeMapPartRaw:
        case kDocumentTypeStyleArchive:
        case kDocumentTypeStyleRaw:
        case kDocumentTypeMarkersSetArchive:
        case kDocumentTypeMarkersSetRaw: {
            // As in WriteMapAs, a conversion leaves version, dates and statistics of the open
            // document alone.
            if (!converting)
                RefreshDocumentProperties(map);
            CktXmlNodeOwner<CktXmlElement> root;
            CktXmlContext* context = m_pDocument->GetContext();
            // These types have a root element of their own, made from the map just for the write
            // and freed afterwards; the map keeps its name.
            if (type == kDocumentTypeMapPartArchive || type == kDocumentTypeMapPartRaw)
                root.reset(CktMapPart::New(context, map));
            else if (type == kDocumentTypeStyleArchive || type == kDocumentTypeStyleRaw)
                root.reset(CktStyle::New(context, map));
            else
                root.reset(CktMarkersSet::New(context, map));
            WriteElement(root.get(), readingContext, file);
            break;
        }
        default:
            // Nothing is written for other types.
            break;
        }
        // Sent when the element is written, which is before the archive is saved and the temporary
        // renamed; a subscriber must not expect the new file at the path yet.
        CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentStored, path);
        map->Verify(kDataModelVerificationClipWritten);
        ok = true;
    } catch (...) {
        ReportCurrentException(path, ok);
    }
}

// Writes the map under the root name of the target type. For a conversion the live map is renamed
// for the length of the write, and both ways out, return and exception, give it the remembered
// name back.
void CktDocumentStorage::WriteMapAs(CktDataModelReadingWritingContext* readingContext, CFile* file, bool converting,
                                    const char16_t* rootName)
{
    CktMap* map = m_pDocument->GetMap();
    const CktXmlName remembered = map->GetName();
    if (converting)
        map->SetName(CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(rootName)));
    else
        RefreshDocumentProperties(map);
    try {
        WriteElement(map, readingContext, file);
    } catch (...) {
        if (converting)
            map->SetName(remembered);
        // Rethrown so that WriteDocument reports the error.
        throw;
    }
    if (converting)
        map->SetName(remembered);
}

// Sends the element through the transformation manager in the chosen encoding. Whether it is
// encrypted depends only on the key in the reading context, which WriteArchive sets for a
// protected document.
void CktDocumentStorage::WriteElement(CktXmlElement* element, CktDataModelReadingWritingContext* readingContext,
                                      CFile* file)
{
    CktApplicationOptions* options = CktDocumentStorageNames::Options();
    const char16_t* encoding = options != nullptr ? options->GetSaveEncoding() : XmlUtf8Encoding;
    CktApplicationTransformationManager* manager = CktApplication::GetApplication()->GetTransformationManager();
    if (CktCrypto* crypto = readingContext->GetCrypto()) {
        CktCryptoFile encrypting(CktCryptoFile::encrypting, crypto, file, true);
        manager->WriteDocument(element, &encrypting, encoding, false, readingContext, nullptr);
        // Closed by hand, so the end of the encrypted data is written, and an error in it thrown,
        // before WriteArchive closes the entry beneath.
        encrypting.Close();
    } else {
        manager->WriteDocument(element, file, encoding, false, readingContext, nullptr);
    }
}

// Brings the stored properties up to date just before the map is written. WriteDocument skips it
// for conversions, and the host can switch it off altogether.
void CktDocumentStorage::RefreshDocumentProperties(CktMap* map)
{
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    if (group == nullptr || (m_pHost != nullptr && !m_pHost->AreDocumentPropertiesRefreshed()))
        return;
    CktVersionProperty* version = group->GetVersionProperty();
    // Counts stores: a document without a number gets 1, and 4 becomes 5.
    version->m_major.SetValue(version->m_major.IsNull() ? 1 : version->m_major.GetValue() + 1);
    group->GetDateTimeStampsProperty()->m_lastModified.SetValue(CTime::GetCurrentTime());
    if (CktApplicationOptions* options = CktDocumentStorageNames::Options()) {
        // The name and address come from the same options as those in the lock file.
        CktUserProperty* modifier = group->GetLastModificatorProperty();
        modifier->m_userName.SetValue(options->GetUserName());
        modifier->m_userEmail.SetValue(options->GetUserEMail());
    }
    CktStatisticsProperty* statistics = group->GetStatisticsProperty();
    // Counted after the before-stored event, so what its subscribers changed is included.
    const CktDocument::Statistics counts = m_pDocument->GetStatistics();
    statistics->m_numberOfWords.SetValue(counts.words);
    statistics->m_numberOfHyperlinks.SetValue(counts.hyperlinks);
    statistics->m_numberOfNotes.SetValue(counts.notes);
    statistics->m_numberOfTopics.SetValue(counts.topics);
    statistics->m_numberOfRelationships.SetValue(counts.relationships);
    statistics->m_numberOfPictures.SetValue(counts.images);
    statistics->m_numberOfBoundaries.SetValue(counts.boundaries);
    // The target's path, not the temporary's.
    group->GetDocumentPathProperty()->m_documentPath.SetValue(m_pHost->IsDocumentPathStored() ? m_strReadPath
                                                                                              : CString());
}

// The schema-version block.

void CktDocumentStorage::WriteSchemaVersionBlock(unsigned char* buffer, uint16_t& length)
{
    using namespace CktDocumentStorageNames;
    CktXmlContext* context = m_pDocument->GetContext();
    const int count = context != nullptr ? context->GetSchemasCount() : 0;
    // A zip extra field holds at most 247 records.
    const uint32_t records = count < 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(count), kMaxSchemaRecords);
    // Three schemas take 8 + 3 * 265 = 803 bytes. The cap of 247 records gives 65463, which still
    // fits the 16 bits of length.
    length = static_cast<uint16_t>(kBlockHeaderLength + kSchemaRecordLength * records);
    if (buffer == nullptr)
        return;
    // The zeros also pad each URI, and CheckSchemaVersionBlock finds a URI's end by them. A URI of
    // 255 bytes or more is cut to the field and has no closing zero.
    std::memset(buffer, 0, length);
    std::memcpy(buffer, "KTHI", 4);
    PutLittleEndian(buffer + 4, records, 4);
    unsigned char* record = buffer + kBlockHeaderLength;
    uint32_t written = 0;
    // Two limits end the loop: the list of schemas and the number of records the buffer was sized
    // for.
    for (POSITION pos = context->GetFirstSchemaNamespaceUri(); pos != nullptr && written < records; ++written) {
        const CString uri = context->GetNextSchemaNamespaceUri(pos);
        PutLittleEndian(record, kSchemaRecordLength, 2);
        const std::string utf8 = uri.GetUTF8();
        std::memcpy(record + 2, utf8.data(), std::min<size_t>(utf8.size(), kUriFieldLength));
        PutLittleEndian(record + 2 + kUriFieldLength, context->GetSchemaVersion(uri), 8);
        record += kSchemaRecordLength;
    }
}

// Gives three graded answers. originated: the block has the mark; known: each record is whole and
// names an internal schema of this context; sameVersions: the versions agree as well. A bad record
// takes back the last two and leaves originated true.
void CktDocumentStorage::CheckSchemaVersionBlock(const unsigned char* block, uint32_t length, bool& originated,
                                                 bool& known, bool& sameVersions)
{
    using namespace CktDocumentStorageNames;
    originated = known = sameVersions = true;
    if (block == nullptr || length < kBlockHeaderLength || std::memcmp(block, "KTHI", 4) != 0) {
        originated = known = sameVersions = false;
        return;
    }
    CktXmlContext* context = m_pDocument->GetContext();
    // The count comes from the file and sets no limit by itself: a huge one still ends at the
    // first record that would pass the end of the field.
    const uint64_t count = GetLittleEndian(block + 4, 4);
    // With 64 bits, adding a record length cannot wrap round and slip under the bounds test.
    uint64_t at = kBlockHeaderLength;
    for (uint64_t i = 0; i < count; ++i) {
        // Every record lies inside the field and is at least a whole record long.
        if (at + kSchemaRecordLength > length) {
            known = sameVersions = false;
            return;
        }
        const unsigned char* record = block + at;
        const uint32_t recordLength = static_cast<uint32_t>(GetLittleEndian(record, 2));
        // A longer record is accepted and its extra bytes are skipped through the step at the end.
        // A shorter one is refused; a length of 0 would otherwise leave the position where it is.
        if (recordLength < kSchemaRecordLength || at + recordLength > length) {
            known = sameVersions = false;
            return;
        }
        const unsigned char* uriBytes = record + 2;
        // The search stops after 255 bytes, since a URI that fills its field has no zero behind
        // it.
        const void* zero = std::memchr(uriBytes, 0, kUriFieldLength);
        const size_t uriLength = zero != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - uriBytes)
                                                 : kUriFieldLength;
        const CString uri(std::string(reinterpret_cast<const char*>(uriBytes), uriLength).c_str());
        const uint64_t version = GetLittleEndian(record + 2 + kUriFieldLength, 8);
        if (context == nullptr || !context->HasSchema(uri) || !context->IsInternalSchema(uri)) {
            known = sameVersions = false;
            return;
        }
        // Does not end the loop, because a later record can still name an unknown schema.
        if (version != context->GetSchemaBasicVersion(uri))
            sameVersions = false;
        at += recordLength;
    }
}

// Lock files.

CString CktDocumentStorage::LockPathForDocument(const CString& documentPath)
{
    return CktPathUtilities::PathFromFilename(documentPath) + CString(u"~$") +
           CktPathUtilities::FileWithExtensionFromFilename(documentPath) + CString(u".~$lock");
}

// Tries for write access with others kept from writing, and only that success sets lockHandling.
// Otherwise the file is opened for reading alone, and the host hears who holds it if a lock file
// says so.
void CktDocumentStorage::OpenWithLock(const CString& path, bool& lockHandling, bool& ok, CFileException* error)
{
    CloseDocumentFiles(true);
    m_strReadPath = path;
    m_pReadFile = std::make_unique<CktStorageFile>();
    ok = OpenFileWithRetries(m_pReadFile.get(), path, kFlagsReadWriteDenyWrite, error);
    lockHandling = ok;
    if (!ok && OpenFileWithRetries(m_pReadFile.get(), path, kFlagsRead, error)) {
        // Closed while the host reports the lock and opened again afterwards, so that what is read
        // is the file as it stands after the report.
        m_pReadFile->Close();
        ReadForeignLock();
        ok = m_pReadFile->Open(path.GetUTF16Ptr(), kFlagsRead);
    }
    if (!ok)
        CloseReadFile(false);
    else
        m_pReadFile->SeekToBegin();
}

// Gives the owner's name and address, or false with an error text when the lock file is too long
// or is not valid XML. File errors leave as exceptions, which ReadForeignLock catches.
bool CktDocumentStorage::ReadLockOwner(CFile* file, CString& user, CString& email, CString& error)
{
    // The lock file comes from outside: its size is capped and it is parsed from memory.
    const uint64_t length = file->GetLength();
    if (length > CktDocumentStorageNames::kMaxLockFileLength) {
        error = CString(u"The lock file is too large.");
        return false;
    }
    CMemFile memory(1024);
    file->SeekToBegin();
    CktDocumentStorageNames::CopyAll(file, &memory);
    memory.SeekToBegin();
    // Declared ahead of the reader that refers to it, so it is destroyed after the reader.
    CktDocumentStorageContentHandler handler;
    std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
    try {
        reader->ReadFromFile(&memory, CString(XmlUtf8Encoding), false);
    } catch (const CktXmlException& e) {
        error = e.GetMessage();
        return false;
    }
    user = handler.m_userName;
    email = handler.m_userEmail;
    return true;
}

// Tells the host who holds the document. Without a lock file that can be opened, as with a
// document that is merely write-protected, nothing is reported.
void CktDocumentStorage::ReadForeignLock()
{
    m_strLockPath = LockPathForDocument(m_strReadPath);
    CString user;
    CString email;
    bool opened = false;
    {
        // Another process's lock file is only read: it is never kept.
        CktStorageFile lockFile;
        opened = lockFile.Open(m_strLockPath.GetUTF16Ptr(), kFlagsRead);
        if (opened) {
            CString error;
            try {
                // A lock file that cannot be understood is reported as an XML error, and the
                // report of the lock itself still follows.
                if (!ReadLockOwner(&lockFile, user, email, error))
                    m_pHost->ReportXmlError(GetDisplayPath(), CktXmlException(error));
            } catch (CFileException* e) {
                m_pHost->ReportFileError(GetDisplayPath(), e);
                e->Delete();
            }
        }
    }
    // At other times this member names our own lock file, the one RemoveOwnLock deletes, so
    // another program's path must not stay in it.
    m_strLockPath.Empty();
    // The existence of the lock file is what counts; if its content could not be read, user and
    // email are empty.
    if (opened)
        m_pHost->ReportFileLocked(GetDisplayPath(), user, email);
}

// Turns the file just read into the document's file: the read path becomes the document path and,
// if the lock was obtained, a handle and a lock file are kept.
void CktDocumentStorage::FinishOpen(bool lockHandling, bool& ok)
{
    CloseDocumentFiles(true);
    m_strDocumentPath = m_strReadPath;
    if (lockHandling) {
        // Duplicated while the read file is still open, as it is closed a few lines further down.
        m_pDocumentFile.reset(m_pReadFile->Duplicate());
        WriteOwnLock();
    }
    // CloseReadFile empties the member, so its text is saved across the call.
    const CString readPath = m_strReadPath;
    CloseReadFile(true);
    // The display path stays for the reports that follow the read.
    m_strReadPath = readPath;
    ok = true;
}

// Makes the lock file for m_strDocumentPath, which must be set before. If it cannot be made, the
// document stays open with its handle alone, and no error is raised.
void CktDocumentStorage::WriteOwnLock()
{
    m_strLockPath = LockPathForDocument(m_strDocumentPath);
    auto lockFile = std::make_unique<CktStorageFile>();
    // Made afresh: a stale lock or a planted link is removed, never followed.
    const bool made = lockFile->OpenNew(m_strLockPath.GetUTF16Ptr(), kFlagsCreateWriteDenyWrite);
    // Moved into the member before the content is written, because WriteLockFile writes through
    // that member.
    m_pLockFile = std::move(lockFile);
    if (made) {
        CFileStatus status;
        // The status is read first so that the hidden bit is added to the attributes already
        // there.
        if (CFile::GetStatus(m_strLockPath, status)) {
            status.m_attributes |= CFileStatus::hidden;
            CFile::SetStatus(m_strLockPath.GetUTF16Ptr(), status);
        }
        CktApplicationOptions* options = CktDocumentStorageNames::Options();
        WriteLockFile(options != nullptr ? options->GetUserName() : CString(),
                      options != nullptr ? options->GetUserEMail() : CString());
        // Only the file is closed. The object stays, since a non-null m_pLockFile tells
        // RemoveOwnLock that there is a lock file of ours to delete.
        m_pLockFile->Close();
    } else {
        m_strLockPath.Empty();
        CktDocumentStorageNames::DisposeFile(m_pLockFile, false);
    }
}

// Writes the owner's name and address in the elements and namespace that
// CktDocumentStorageContentHandler looks for. Errors are reported but not returned: the lock file
// stays, and its presence alone already marks the document as in use.
void CktDocumentStorage::WriteLockFile(const CString& user, const CString& email)
{
    using namespace CktDocumentStorageNames;
    std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(LockNamespaceUri));
    try {
        writer->StartWriteToFile(m_pLockFile.get(), XmlUtf8Encoding, false);
        writer->StartDocument();
        writer->StartElement(LockXmlName(u"Lock"), nullptr);
        CktXmlSimpleAttributeMap attributes;
        attributes.SetAt(LockXmlName(u"UserName"), user);
        attributes.SetAt(LockXmlName(u"UserEmail"), email);
        writer->StartElement(LockXmlName(u"LockOwner"), &attributes);
        writer->EndElement(LockXmlName(u"LockOwner"));
        writer->EndElement(LockXmlName(u"Lock"));
        writer->EndDocument();
        writer->EndWriteToFile();
    } catch (const CktXmlException& e) {
        // LockAfterSaveAs can lead here outside Open and Store, when no host is attached.
        if (m_pHost != nullptr)
            m_pHost->ReportXmlError(GetDisplayPath(), e);
    } catch (CFileException* e) {
        if (m_pHost != nullptr)
            m_pHost->ReportFileError(GetDisplayPath(), e);
        e->Delete();
    }
}

// True when nothing is at the path any more, including when nothing was there to begin with. lstat
// and unlink act on a symbolic link itself, not on the file it points to.
bool CktDocumentStorage::DeleteFileQuietly(const CString& path)
{
    struct stat info;
    const std::string utf8 = path.GetUTF8();
    if (lstat(utf8.c_str(), &info) != 0)
        return true;
    return unlink(utf8.c_str()) == 0;
}

void CktDocumentStorage::RemoveOwnLock()
{
    // Null means that no lock file of ours exists, so whatever lies at the lock path belongs to
    // someone else and is left there.
    if (m_pLockFile == nullptr)
        return;
    CktDocumentStorageNames::DisposeFile(m_pLockFile, true);
    for (int attempt = 0; attempt < CktDocumentStorageNames::kFileTries; ++attempt) {
        if (DeleteFileQuietly(m_strLockPath))
            break;
    }
    m_strLockPath.Empty();
}

void CktDocumentStorage::CloseDocumentFiles(bool release)
{
    // An empty path means that nothing is held, so a repeated call has no effect.
    if (m_strDocumentPath.IsEmpty())
        return;
    RemoveOwnLock();
    CktDocumentStorageNames::DisposeFile(m_pDocumentFile, release);
    m_strDocumentPath.Empty();
}

// Gives up the handle and the lock file but, unlike CloseDocumentFiles, keeps the document path.
void CktDocumentStorage::ReleaseLock()
{
    if (m_pDocumentFile != nullptr)
        m_pDocumentFile->Close();
    RemoveOwnLock();
}

void CktDocumentStorage::CloseLockedDocumentFile()
{
    // The closed object is kept on purpose: ReopenLockedDocumentFile takes a non-null pointer as
    // the sign that the document had a handle.
    if (m_pDocumentFile != nullptr)
        m_pDocumentFile->Close();
}

void CktDocumentStorage::ReopenLockedDocumentFile()
{
    // A document opened without a lock never had a handle, so none is made for it here.
    if (m_pDocumentFile == nullptr)
        return;
    // The kept handle may be a plain copy of the read file: a storage file takes its place.
    m_pDocumentFile.reset();
    OpenDocumentFile();
}

// Opens m_strDocumentPath with the same flags that OpenWithLock uses to obtain the lock. If all
// tries fail, the member is null again and nothing is reported.
void CktDocumentStorage::OpenDocumentFile()
{
    m_pDocumentFile = std::make_unique<CktStorageFile>();
    if (!OpenFileWithRetries(m_pDocumentFile.get(), m_strDocumentPath, kFlagsReadWriteDenyWrite))
        CktDocumentStorageNames::DisposeFile(m_pDocumentFile, false);
}

void CktDocumentStorage::LockAfterSaveAs(const CString& path)
{
    // The old path's lock file and handle go first, as before any other new path.
    CloseDocumentFiles(true);
    // Set after the close, which empties this member, and before the next two calls, which both
    // read it.
    m_strDocumentPath = path;
    OpenDocumentFile();
    WriteOwnLock();
    m_nOpenMode = kOpenModeLocked;
}

// Protection.

void CktDocumentStorage::SetPassword(const CString& password)
{
    m_bEncrypted = 1;
    m_strPassword = password;
    // The old key no longer fits. The next archive store derives a new one and, as the carried
    // parts still point to the old object, decrypts and encrypts them again.
    m_pCrypto.reset();
}

void CktDocumentStorage::ClearPassword()
{
    m_bEncrypted = 0;
    m_strPassword.Empty();
    // With no key, the next archive store finds the carried parts' key different from its own and
    // writes them decrypted.
    m_pCrypto.reset();
}

// Changes the modify password through a command in the document and then remembers the hash the
// document ended up with. An empty password removes the protection.
void CktDocumentStorage::SetModifyPassword(const CString& password)
{
    CktDocumentGroupProperty* group = m_pDocument->GetDocumentGroupProperty();
    if (group != nullptr)
        group->GetModifiedProtectedProperty()->EmitSettingRollbackDelta();
    CktDocumentPropertyCommand command(m_pDocument, true);
    command.SetModifyPassword(password);
    CktCommand::ProcessInDocument(&command);
    // What the document now holds: the salted hash, never the password.
    group = m_pDocument->GetDocumentGroupProperty();
    const CString stored = password.IsEmpty() || group == nullptr ? CString()
                                                                  : group->GetModifiedProtectedProperty()->m_password.GetValue();
    CktCommandProcessor* processor = m_pDocument->GetCommandProcessor();
    // While the processor is busy, a callback gets both the old and the new hash. It is made
    // before the member changes below, or the old hash would be gone.
    if (processor != nullptr && processor->IsBusy())
        processor->AddCallback(new CktModifyPasswordCallback(m_pDocument, m_strModifyPasswordHash, stored));
    m_strModifyPasswordHash = stored;
}

void CktDocumentStorage::ClearModifyPassword()
{
    // The empty text leaves both the remembered hash and the password given to the command empty.
    SetModifyPassword(CString());
}

bool CktDocumentStorage::IsOpenPassword(const CString& text) const
{
    // For a document without protection only the empty text is right.
    return m_bEncrypted == 1 ? text == m_strPassword : text.IsEmpty();
}

bool CktDocumentStorage::IsModifyPassword(const CString& text) const
{
    // Empty agrees only with empty: no password set and none given is a match, and one without the
    // other is not.
    if (text.IsEmpty() || m_strModifyPasswordHash.IsEmpty())
        return text.IsEmpty() && m_strModifyPasswordHash.IsEmpty();
    // A document written before passwords were hashed holds its password as it was typed.
    return CktPasswordHash::IsHash(m_strModifyPasswordHash) ? CktPasswordHash::Verify(m_strModifyPasswordHash, text)
                                                            : m_strModifyPasswordHash == text;
}

// Sets the remembered hash alone; the property inside the document is not touched.
void CktDocumentStorage::RestoreModifyPasswordHash(const CString& hash)
{
    m_strModifyPasswordHash = hash;
}
