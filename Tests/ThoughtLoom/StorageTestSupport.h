// Shared pieces of the document storage tests: a storage host and a password prompt that
// record what they were asked, a fixture with a folder of its own, and file helpers.
#pragma once

#include "CString.h"
#include "CktDocumentStorageHost.h"
#include "CktPasswordPrompt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CktDocument;
class CktTopic;

namespace ThoughtLoomTest {

// Records every call as a line, e.g. "zip 5", "storage 1", "locked Ann|ann@example.org".
class CktRecordingStorageHost : public CktDocumentStorageHost {
public:
    CString GetPassword(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest, bool& accepted) override;
    CString GetModifyPermission(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest, int32_t& result,
                                const CString& modifyPassword) override;
    CString GetText() override { return CString(); }
    bool IsDocumentPathStored() override { return m_storePath; }
    void ReportXmlError(const CString& path, const CktXmlException& e) override;
    void ReportZipError(const CString& path, const CktZipException& e) override;
    void ReportCryptoError(const CString& path, const CktCryptoException& e) override;
    void ReportDataModelError(const CString& path, const CString& what) override;
    void ReportFileError(const CString& path, CFileException* e) override;
    void ReportStorageError(const CString& path, int32_t code, int32_t osError) override;
    void ReportFileLocked(const CString& path, const CString& user, const CString& email) override;
    void OnDocumentOpened(const CString& path, CktDocument* document) override;
    bool OnBeginOperation() override;
    bool OnEndOperation() override;
    CktApplicationTransformationTemplate* ChooseTransformationTemplate(const CktTransformationTemplateList&) override
    {
        return nullptr;
    }

    // The reports only (no passwords, permissions, begin or end).
    std::vector<std::string> Reports() const;
    void Clear() { m_calls.clear(); }

    std::vector<std::string> m_calls;
    std::vector<std::string> m_paths;  // of every report
    std::vector<int32_t> m_osErrors;   // of every file error
    CString m_password;                // answered to GetPassword; accepted when the key test takes it
    int32_t m_modifyResult = 2;
    CString m_modifyAnswer;
    bool m_storePath = true;
    int m_depth = 0;  // begin minus end
    bool m_lastModifyKeyTest = false;  // what the modify key test said of m_modifyAnswer
};

// Answers with the first password the dialog accepts from its list, or cancels.
class CktRecordingPrompt : public CktPasswordPrompt {
public:
    int Run(PasswordDialog& dialog, CString& password, bool& remember) override;

    std::vector<std::string> m_tries;
    bool m_remember = false;
    int m_runs = 0;
    std::vector<std::string> m_paths;
};

// One entry of an archive file, as read back.
struct CktArchiveTestEntry {
    std::string bytes;
    std::string extra;  // of the local header
    uint16_t internalAttributes = 0;
    uint16_t flags = 0;  // general-purpose flags of the central header
};
// The entries of an archive file by name; none when it cannot be opened.
std::map<std::string, CktArchiveTestEntry> ReadArchiveEntries(const std::string& path);

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty map document through the storage; the fixture deletes it.
    CktDocument* NewDocument();
    // A document without a map yet; the fixture deletes it.
    CktDocument* EmptyDocument();
    // A map with two named sub-topics, stored at the path.
    CktDocument* StoredMap(const std::string& path);
    bool Store(CktDocument* document, const std::string& path, CktRecordingStorageHost* host = nullptr);
    bool Open(CktDocument* document, const std::string& path, bool lock, CktRecordingStorageHost* host = nullptr);
    // The central topic's XML (with ids), which a reopened map must repeat.
    static std::string ContentOf(CktDocument* document);
    void Delete(CktDocument* document);

    std::string Path(const char* name) const { return m_folder + "/" + name; }
    static std::string ReadBytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::string& bytes);
    std::vector<std::string> FolderNames() const;

    std::string m_folder;
    CktRecordingStorageHost m_host;
    CktRecordingPrompt m_prompt;
    std::vector<CktDocument*> m_documents;
};

}  // namespace ThoughtLoomTest
