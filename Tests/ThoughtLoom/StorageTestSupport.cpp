/*
 * Supplies the storage tests with a host and a password prompt that record what they are asked and
 * answer from values the test sets, with a reader for the entries of an archive, and with a
 * fixture that owns its documents. The host turns each call into a short text in m_calls, so tests
 * can compare plain strings in order. SetUp installs the prompt and TearDown removes it; documents
 * made in between are deleted at the end unless the test did so earlier.
 */
#include "StorageTestSupport.h"

#include "ApplicationTestSupport.h"
#include "CFileException.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCryptoException.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktTopic.h"
#include "CktXmlException.h"
#include "CFile.h"
#include "CktZipArchive.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipException.h"
#include "CktZipFile.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "PasswordDialog.h"
#include "Security/CktKeychain.h"

#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ThoughtLoomTest {

CString CktRecordingStorageHost::GetPassword(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest,
                                             bool& accepted)
{
    m_calls.push_back("password " + Utf8(path));
    // An empty password stands for a user who gives none, and then the key test is not run. The
    // password is returned in both cases, so the caller has to go by accepted.
    accepted = !m_password.IsEmpty() && keyTest->Test(m_password);
    return m_password;
}

CString CktRecordingStorageHost::GetModifyPermission(const CString&, CktDocumentStorageProtectionKeyTest* keyTest,
                                                     int32_t& result, const CString& modifyPassword)
{
    m_calls.push_back(modifyPassword.IsEmpty() ? "modify unprotected" : "modify protected");
    // The verdict of the key test is only recorded. The result handed back is the one the test
    // chose, which lets a wrong answer be paired with any result.
    m_lastModifyKeyTest = keyTest->Test(m_modifyAnswer);
    result = m_modifyResult;
    return m_modifyAnswer;
}

void CktRecordingStorageHost::ReportXmlError(const CString& path, const CktXmlException&)
{
    m_calls.push_back("xml");
    m_paths.push_back(Utf8(path));
}

void CktRecordingStorageHost::ReportZipError(const CString& path, const CktZipException& e)
{
    m_calls.push_back("zip " + std::to_string(e.m_code));
    m_paths.push_back(Utf8(path));
}

void CktRecordingStorageHost::ReportCryptoError(const CString& path, const CktCryptoException& e)
{
    m_calls.push_back("crypto " + std::to_string(e.m_mode));
    m_paths.push_back(Utf8(path));
}

void CktRecordingStorageHost::ReportDataModelError(const CString& path, const CString&)
{
    m_calls.push_back("data model");
    m_paths.push_back(Utf8(path));
}

void CktRecordingStorageHost::ReportFileError(const CString& path, CFileException* e)
{
    m_calls.push_back("file " + std::to_string(e->m_cause));
    m_paths.push_back(Utf8(path));
    // The system error is kept in a list of its own, so the recorded text depends on the cause
    // alone.
    m_osErrors.push_back(e->m_osError);
}

void CktRecordingStorageHost::ReportStorageError(const CString& path, int32_t code, int32_t)
{
    m_calls.push_back("storage " + std::to_string(code));
    m_paths.push_back(Utf8(path));
}

void CktRecordingStorageHost::ReportFileLocked(const CString& path, const CString& user, const CString& email)
{
    m_calls.push_back("locked " + Utf8(user) + "|" + Utf8(email));
    m_paths.push_back(Utf8(path));
}

void CktRecordingStorageHost::OnDocumentOpened(const CString&, CktDocument*)
{
    m_calls.push_back("opened");
}

bool CktRecordingStorageHost::OnBeginOperation()
{
    // Begin and end each move the depth by one, so it returns to its starting value once every
    // operation is closed.
    ++m_depth;
    m_calls.push_back("begin");
    return true;
}

bool CktRecordingStorageHost::OnEndOperation()
{
    --m_depth;
    m_calls.push_back("end");
    return true;
}

// Leaves the error and lock reports in the order they came, so a test need not list the routine
// calls around them. Searching backwards from position 0 can match only at the start, so "password
// /a.tlap" is dropped whatever path follows.
std::vector<std::string> CktRecordingStorageHost::Reports() const
{
    std::vector<std::string> reports;
    for (const std::string& call : m_calls) {
        if (call == "begin" || call == "end" || call == "opened" || call.rfind("password", 0) == 0 ||
            call.rfind("modify", 0) == 0)
            continue;
        reports.push_back(call);
    }
    return reports;
}

// Offers the attempts in order and stops at the first one the dialog accepts. If none fits, it
// returns 0 and leaves password and remember as they came. The run count goes up once per prompt,
// not once per attempt.
int CktRecordingPrompt::Run(PasswordDialog& dialog, CString& password, bool& remember)
{
    ++m_runs;
    m_paths.push_back(Utf8(dialog.GetPath()));
    for (const std::string& attempt : m_tries) {
        if (dialog.TestPassword(CString(attempt.c_str()))) {
            password = CString(attempt.c_str());
            remember = m_remember;
            return 1;
        }
    }
    return 0;
}

std::map<std::string, CktArchiveTestEntry> ReadArchiveEntries(const std::string& path)
{
    std::map<std::string, CktArchiveTestEntry> entries;
    CFile file;
    // A file that cannot be opened gives an empty map, so a test should look for an entry it
    // expects.
    if (!file.Open(CString(path.c_str()).GetUTF16Ptr(), CFile::modeRead))
        return entries;
    // Declared after the file, so the archive is destroyed first, while the file it was loaded
    // from still exists.
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    archive.Load(&file);
    const CktZipArchive::CktZipFileMap& files = archive.GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        CktArchiveTestEntry entry;
        CktZipFile* zipFile = pair->m_value;
        char chunk[4096];
        // A read of 0 bytes marks the end of the entry. One of 10000 bytes takes at least three
        // rounds with this buffer.
        for (unsigned read; (read = zipFile->Read(chunk, sizeof(chunk))) != 0;)
            entry.bytes.append(chunk, read);
        if (const CktZipLocalFileHeaderRecord* local = zipFile->GetLocalFileHeaderRecord())
            entry.extra.assign(reinterpret_cast<const char*>(local->m_extra), local->m_extraLength);
        if (const CktZipDirectoryFileHeaderRecord* central = zipFile->GetDirectoryFileHeaderRecord()) {
            entry.internalAttributes = central->m_internalAttributes;
            entry.flags = central->m_flags;
        }
        zipFile->Close();
        entries[pair->m_key.GetUTF8()] = entry;
    }
    return entries;
}

void StorageTest::SetUp()
{
    // Keeps passwords out of the user's real keychain, and the reset drops those left by an
    // earlier test.
    setenv("TL_KEYCHAIN", "memory", 1);
    CktKeychain::ResetMemoryStore();
    m_folder = MakeTestFolder("storage");
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Fixed values keep the tests independent of who runs them. TearDown leaves these options as
    // they are set here.
    options->SetString(kOptionStringUserName, CString(u"Ann Owner"));
    options->SetString(kOptionStringUserEMail, CString(u"ann@example.org"));
    options->SetNumber(kOptionNumberCompressionOnSave, 0);
    PasswordDialog::SetPrompt(&m_prompt);
}

void StorageTest::TearDown()
{
    for (auto it = m_documents.rbegin(); it != m_documents.rend(); ++it)
        delete *it;
    m_documents.clear();
    // The prompt is a member of the fixture and goes away with it, so the pointer to it must not
    // stay behind.
    PasswordDialog::SetPrompt(nullptr);
}

CktDocument* StorageTest::EmptyDocument()
{
    // The list owns the document from here on. To end it early, call the fixture's Delete, not a
    // plain delete.
    m_documents.push_back(new CktDocument(nullptr, false));
    return m_documents.back();
}

CktDocument* StorageTest::NewDocument()
{
    CktDocument* document = EmptyDocument();
    bool ok = false;
    // A host of its own takes these calls, so they do not show up in the record of m_host.
    CktRecordingStorageHost host;
    document->GetStorage()->NewDocument(kDocumentTypeNone, ok, &host);
    EXPECT_TRUE(ok);
    return document;
}

void StorageTest::Delete(CktDocument* document)
{
    // Taking the document off the list first keeps TearDown from deleting it a second time. One
    // that is not listed is deleted all the same.
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        if (*it == document) {
            m_documents.erase(it);
            break;
        }
    }
    delete document;
}

CktDocument* StorageTest::StoredMap(const std::string& path)
{
    CktDocument* document = NewDocument();
    SetText(CentralTopic(document), u"Plan");
    SetText(AddSubTopic(document), u"First step");
    SetText(AddSubTopic(document), u"Second step");
    // This goes through m_host, so a test that counts calls afterwards has to clear the record
    // first.
    EXPECT_TRUE(Store(document, path));
    return document;
}

bool StorageTest::Store(CktDocument* document, const std::string& path, CktRecordingStorageHost* host)
{
    // Starting from false makes a call that never sets the flag count as a failure.
    bool ok = false;
    document->GetStorage()->Store(CString(path.c_str()), ok, host != nullptr ? host : &m_host);
    return ok;
}

bool StorageTest::Open(CktDocument* document, const std::string& path, bool lock, CktRecordingStorageHost* host)
{
    bool ok = false;
    bool transformed = false;
    document->GetStorage()->Open(CString(path.c_str()), lock, ok, transformed, host != nullptr ? host : &m_host);
    return ok;
}

std::string StorageTest::ContentOf(CktDocument* document)
{
    // Covers what the central topic writes and not the whole document, so two documents can be
    // compared by their topics.
    CktTopic* central = CentralTopic(document);
    return central != nullptr ? Utf8(central->WriteToXmlString(false, nullptr)) : std::string();
}

std::string StorageTest::ReadBytes(const std::string& path)
{
    // A missing file gives an empty string just as an empty one does, so callers that need the
    // file check for that.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void StorageTest::WriteBytes(const std::string& path, const std::string& bytes)
{
    // Truncating drops the old content, so a shorter text leaves no tail of it. The file is closed
    // on return.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> StorageTest::FolderNames() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    // The system lists a folder in no fixed order; sorting lets tests compare with a written list.
    // Hidden files stay in, and a folder that cannot be opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ThoughtLoomTest
