/*
 * Saves, opens, dissects and rebuilds test documents as zip archives or plain XML, with one
 * process-wide XML domain behind them all. Saving streams the XML tree into an inner entry,
 * through a crypto stream when there is a password; opening finds that entry by name, unpacks it
 * into memory and parses it in a context built for the host and the archive. The entry helpers
 * turn an archive into a sorted list and back, so that a test can alter it between the two. The
 * fixture ties hosts, contexts and roots to one test and releases them in dependency order.
 */
#include "FileFormatTestSupport.h"

#include "CFile.h"
#include "CMemFile.h"
#include "CktCrypto.h"
#include "CktCryptoFile.h"
#include "CktCustomProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelContextBuilder.h"
#include "CktDataModelContextSchemaEnumerator.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlResurrectionCollector.h"
#include "CktXmlSchemaCache.h"
#include "CktZipArchive.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipFile.h"
#include "DataModelTestSupport.h"
#include "TestFixtures.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <vector>

namespace TlDataModelTest {

const char16_t PictureNamespaceUri[] = u"http://example.org/TestPicture/1";
const char16_t LabelNamespaceUri[] = u"http://example.org/TestLabel/1";

CktXmlName PictureName(const char16_t* local)
{
    return CktXmlName(CString(PictureNamespaceUri), CString(local));
}

std::string Utf8Of(const CString& text)
{
    return text.GetUTF8();
}

CktXmlDomain* FileFormatDomain()
{
    // The static initialiser runs on the first call alone, and later calls answer the same
    // pointer. The domain is not deleted here, so contexts of different tests can share its schema
    // set.
    static CktXmlDomain* domain = [] {
        // The hand-made content models of the framework tests go in first, so that the schemas
        // never meet a model installed over theirs.
        InstallContentModels();
        // Called for its effect alone; the answer is dropped.
        SharedDomain();
        auto* made = new CktXmlDomain();
        made->Startup();
        // The base schema set is built with the first context.
        CktDefaultDataModelHost host;
        CktDataModelContextBuilder builder(&host);
        CktXmlContext* context = made->CreateContext(&host, &builder);
        // The application adds the schemas of the outside vocabularies it knows.
        AddFixtureSchema(context, PictureNamespaceUri, "Documents/TestPicture.xsd");
        // The host and the builder are locals of this lambda, so the context made with them goes
        // before they do.
        delete context;
        return made;
    }();
    return domain;
}

// Tests call this once their roots are deleted, since node memory is given up here. It runs at
// both ends of a test: in SetUp against leftovers of earlier tests, in TearDown before the
// contexts are deleted.
void FreeFileFormatNodeMemory()
{
    // A class's pool answers to the first domain that fed it; shutting this domain's collector
    // down empties the pools it holds and lets them go, so that the other tests' domain purges
    // them from now on.
    FileFormatDomain()->GetResurrectionCollector()->Shutdown();
    FileFormatDomain()->FreeAllGrabage();
    FreeNodeMemory();
}

std::string FixturePath(const char* relative)
{
    return TestFixturesDir() + "/" + relative;
}

// Throws a CktXmlException carrying the full path when the fixture can't be opened, so a missing
// file shows up as such and not as a later validation error.
void AddFixtureSchema(CktXmlContext* context, const char16_t* namespaceUri, const char* relative)
{
    CFile file;
    const CString path(FixturePath(relative).c_str());
    if (!file.Open(path.GetUTF16Ptr(), CFile::modeRead))
        throw CktXmlException(path);
    context->GetSchemaCache()->AddSchemaFromFile(CString(XmlUtf8Encoding), CString(namespaceUri), &file, false);
}

void FillTestBytes(CktXmlByteArray& bytes, unsigned count, unsigned char step)
{
    // Earlier content is dropped first, so the array ends with exactly count bytes. The cast keeps
    // the low eight bits: with step 100 the bytes run 0, 100, 200, 44, since 300 - 256 = 44.
    bytes.RemoveAll();
    for (unsigned i = 0; i < count; ++i)
        bytes.Add(static_cast<unsigned char>(i * step));
}

bool HoldsTestBytes(const CktXmlByteArray& bytes, unsigned count, unsigned char step)
{
    // The count is compared first, which also keeps the index below within the array. A count of 0
    // matches only an empty array.
    if (bytes.GetCount() != count)
        return false;
    for (unsigned i = 0; i < count; ++i) {
        if (bytes[i] != static_cast<unsigned char>(i * step))
            return false;
    }
    return true;
}

CktCustomProperty* PictureCustomProperty(CktXmlElement* root)
{
    // GetNextChild moves pos on while answering the current child, so the loop has no step of its
    // own. The class alone decides the match; the namespace URI comes into play only when a new
    // property has to be made.
    for (POSITION pos = root->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = root->GetNextChild(pos);
        if (node->IsKindOf(&CktCustomProperty::classCktCustomProperty))
            return static_cast<CktCustomProperty*>(node);
    }
    CktCustomProperty* custom = CktCustomProperty::New(root->GetContext(), CString(PictureNamespaceUri));
    custom->SetArrayIndex(0);
    root->AddElement(custom);
    return custom;
}

CktDataModelBinaryDataProperty* AddPicture(CktXmlElement* root, unsigned count, unsigned char step)
{
    // Pictures added to the same root one after another share one custom property, because the
    // second call finds the one that the first call made.
    CktCustomProperty* custom = PictureCustomProperty(root);
    auto* picture = CktDataModelBinaryDataProperty::NewAndAdd(custom, PictureName(u"Picture"));
    CktXmlByteArray bytes;
    FillTestBytes(bytes, count, step);
    picture->SetData(bytes);
    return picture;
}

std::string XmlText(CktXmlElement* root)
{
    return Utf8Of(root->WriteToXmlString(false, nullptr));
}

// Storage.

namespace {

std::unique_ptr<CktCrypto> CktTestCrypto(const char* password)
{
    // A null password means no encryption and gives a null object, which callers test to choose
    // the plain path. An empty password is not null and does give a crypto object. The minimum
    // limits keep the key derivation cheap for tests.
    if (password == nullptr)
        return nullptr;
    return std::make_unique<CktCrypto>(CString(password), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
}

CString CktTestInnerName(const CString& extension)
{
    // The format holds a "%s" that is replaced as text, not by a printf call. Saving and finding
    // both build their names here, so the two can't drift apart.
    CString name(ThoughtLoomInnerDocumentFileNameFormat);
    name.Replace(CString(u"%s"), extension);
    return name;
}

void CktTestCopyAll(CFile* from, CFile* to)
{
    // Copies from the current position until a read answers 0, so a short read doesn't end the
    // loop early. If the reads come back full, 40000 bytes go over as 16384, 16384 and 7232.
    unsigned char chunk[0x4000];
    for (unsigned read; (read = from->Read(chunk, sizeof(chunk))) != 0;)
        to->Write(chunk, read);
}

}  // namespace

void CktTestDocumentStorage::SaveArchive(CktXmlElement* root, CktDataModelHost* host, CktXmlContext* context, CFile* file,
                                         const char* password, uint16_t zipFlags)
{
    CktZipArchive archive(CString(), zipFlags, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    std::unique_ptr<CktCrypto> crypto = CktTestCrypto(password);
    const bool encrypted = crypto != nullptr;
    // Both encryption flags follow the password, and the crypto stream below is likewise given
    // true as its last argument. Opening takes that same argument from the suffix of the entry's
    // name, so name and stream must agree.
    const CString innerName = CktTestInnerName(
        CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(kDocumentTypeRaw, encrypted, encrypted));
    // The entry is created before the folder and the schemas but filled after them. It stays open
    // meanwhile and is closed only once the XML is written.
    CktZipFile* inner = archive.AddFile(innerName, CString(), 1, 0, 0, nullptr);
    archive.AddFolder(CString(CktDataModelBinaryDataProperty::BinaryFileName), CString(), 0, 0)->Close();
    CktDataModelContextSchemaEnumerator enumerator(host, &archive, zipFlags);
    context->EnumerateSchemas(&enumerator);
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    // The binary-data properties reach the archive and the crypto object through this context
    // while the root is being written, so both must be set before WriteToFile.
    storage.SetArchive(&archive);
    storage.SetCrypto(crypto.get());
    if (crypto != nullptr) {
        CktCryptoFile encrypting(CktCryptoFile::encrypting, crypto.get(), inner, true);
        root->WriteToFile(&encrypting, XmlUtf8Encoding, false, &storage);
        // The crypto stream is closed before the entry below it, so that what it still has to
        // write finds the entry open.
        encrypting.Close();
    } else {
        root->WriteToFile(inner, XmlUtf8Encoding, false, &storage);
    }
    inner->Close();
    file->SeekToBegin();
    archive.Save(file);
}

CString CktTestDocumentStorage::FindInnerDocumentName(const CktZipArchive& archive, EktDocumentType type, bool& encrypted,
                                                      bool& zipEncrypted)
{
    // Candidates are tried in table order and the first entry present wins, plain names before
    // encrypted ones. Each row carries the flags that its suffix stands for. The two output flags
    // are written only on a match, so callers set them beforehand; an empty name means that
    // nothing matched.
    const CString xml(DocumentExtensionRaw);
    const CString raw = CktDataModelLibUtilities::GetDocumentExtensionFromDocumentType(
        CktDataModelLibUtilities::GetInnerDocumentTypeFromArchiveDocumentType(type), false, false);
    const CString zencr(DocumentExtensionZipEncryptedSuffix);
    const CString encr(DocumentExtensionEncryptedSuffix);
    const struct {
        CString extension;
        bool encrypted;
        bool zipEncrypted;
    } tries[] = {{xml, false, false}, {raw, false, false}, {xml + zencr, true, true}, {xml + encr, true, false},
                 {raw + encr, true, false}};
    for (const auto& attempt : tries) {
        const CString name = CktTestInnerName(attempt.extension);
        if (archive.FindFile(name) != nullptr) {
            encrypted = attempt.encrypted;
            zipEncrypted = attempt.zipEncrypted;
            return name;
        }
    }
    return CString();
}

CktXmlElement* CktTestDocumentStorage::OpenArchive(CFile* file, CktDataModelHost* host, EktDocumentType type,
                                                   const char* password, CktXmlContext*& context)
{
    // Cleared first, so that a throw before the context exists leaves the caller with null. Once
    // CreateContext has answered, the caller holds the context even if reading then fails, and has
    // to release it.
    context = nullptr;
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    file->SeekToBegin();
    archive.Load(file);
    bool encrypted = false;
    bool zipEncrypted = false;
    const CString innerName = FindInnerDocumentName(archive, type, encrypted, zipEncrypted);
    if (innerName.IsEmpty())
        throw CktXmlException(CString(u"no inner document"));
    CktZipFile* inner = archive.FindFile(innerName);
    // The entry's name decides whether to decrypt, not the password. A missing password is passed
    // on as an empty one, because null would give no crypto object and the encrypted bytes would
    // go to the parser as they are. A password given for a plain document is ignored.
    std::unique_ptr<CktCrypto> crypto = encrypted ? CktTestCrypto(password != nullptr ? password : "") : nullptr;
    // Every part must use the inner document's key: one key derivation per open.
    if (crypto != nullptr)
        crypto->RequireOneReadingKey();

    // The whole inner document is decrypted, and so authenticated, before it is parsed.
    CMemFile plain;
    if (crypto != nullptr) {
        CktCryptoFile decrypting(CktCryptoFile::decrypting, crypto.get(), inner, zipEncrypted);
        CktTestCopyAll(&decrypting, &plain);
        decrypting.Close();
    } else {
        CktTestCopyAll(inner, &plain);
    }
    inner->Close();
    // Copying left the position at the end, where the parser would find nothing to read.
    plain.SeekToBegin();

    CktDataModelContextBuilder builder(host, &archive);
    context = FileFormatDomain()->CreateContext(host, &builder);
    if (auto* defaultHost = dynamic_cast<CktDefaultDataModelHost*>(host))
        defaultHost->InitializeContext(context);
    CktDataModelReadingWritingContext storage(&archive, crypto.get());
    CktXmlElement* root =
        CktXmlElement::ReadFromFile(context, &plain, CString(XmlAutoEncoding), SchemaValidationFullChecking, &storage);
    // A part that fails to read is noted in the storage context and may still leave a root behind,
    // so a non-null root alone doesn't mean success. The root is deleted before the throw because
    // the caller never receives it.
    if (storage.HasPartReadFailure()) {
        if (root != nullptr)
            root->Delete();
        throw CktXmlException(storage.GetFailedPartName());
    }
    return root;
}

void CktTestDocumentStorage::SaveRaw(CktXmlElement* root, CFile* file)
{
    // With neither archive nor crypto object in the context there is nowhere to put separate
    // parts, so binary data stays inside the XML.
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    file->SeekToBegin();
    root->WriteToFile(file, XmlUtf8Encoding, false, &storage);
}

CktXmlElement* CktTestDocumentStorage::OpenRaw(CFile* file, CktDataModelHost* host, CktXmlContext*& context)
{
    // The builder gets the host alone, as there is no archive to take schemas from. The new
    // context goes to the caller, who releases it after the root.
    CktDataModelContextBuilder builder(host);
    context = FileFormatDomain()->CreateContext(host, &builder);
    if (auto* defaultHost = dynamic_cast<CktDefaultDataModelHost*>(host))
        defaultHost->InitializeContext(context);
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    file->SeekToBegin();
    return CktXmlElement::ReadFromFile(context, file, CString(XmlAutoEncoding), SchemaValidationFullChecking, &storage);
}

std::vector<CktTestDocumentStorage::Entry> CktTestDocumentStorage::ReadEntries(CMemFile& file)
{
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    file.SeekToBegin();
    archive.Load(&file);
    std::vector<Entry> entries;
    const CktZipArchive::CktZipFileMap& files = archive.GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        CktZipFile* zipFile = pair->m_value;
        Entry entry;
        entry.name = pair->m_key;
        entry.comment = zipFile->GetComment();
        // An entry without a directory record keeps the zero defaults of its attributes and flags.
        if (const CktZipDirectoryFileHeaderRecord* record = zipFile->GetDirectoryFileHeaderRecord()) {
            entry.internalAttributes = record->m_internalAttributes;
            entry.externalAttributes = record->m_externalAttributes;
            entry.flags = record->m_flags;
        }
        unsigned char chunk[0x4000];
        for (unsigned read; (read = zipFile->Read(chunk, sizeof(chunk))) != 0;)
            entry.bytes.insert(entry.bytes.end(), chunk, chunk + read);
        zipFile->Close();
        entries.push_back(entry);
    }
    // The map's iteration order isn't one to rely on; sorting by name lets tests compare lists and
    // address entries by position.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

void CktTestDocumentStorage::WriteEntries(const std::vector<Entry>& entries, CMemFile& file)
{
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    for (const Entry& entry : entries) {
        const int length = entry.name.GetLength();
        // The length test comes first because an empty name has no last character to look at. A
        // folder is closed at once, and any bytes its entry carries are not written.
        if (length != 0 && entry.name[length - 1] == u'/') {
            archive.AddFolder(entry.name, entry.comment, entry.internalAttributes, entry.externalAttributes)->Close();
            continue;
        }
        CktZipFile* zipFile =
            archive.AddFile(entry.name, entry.comment, entry.internalAttributes, entry.externalAttributes, 0, nullptr);
        if (!entry.bytes.empty())
            zipFile->Write(entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        zipFile->Close();
    }
    // Emptying the file first keeps the tail of a longer, older archive from staying behind the
    // new one.
    file.SetLength(0);
    file.SeekToBegin();
    archive.Save(&file);
}

std::vector<std::string> CktTestDocumentStorage::ListEntries(CMemFile& file)
{
    std::vector<std::string> names;
    for (const Entry& entry : ReadEntries(file))
        names.push_back(Utf8Of(entry.name) + "|" + Utf8Of(entry.comment));
    return names;
}

std::vector<unsigned char> CktTestDocumentStorage::ArchiveBytes(const std::vector<Entry>& entries)
{
    CMemFile file;
    WriteEntries(entries, file);
    // The length is known only after the archive is written; the writing also moved the position,
    // hence the seek before the read.
    std::vector<unsigned char> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

int CktTestDocumentStorage::DeclareEntry(std::vector<unsigned char>& archive, const std::string& name, uint32_t size,
                                         uint32_t crc)
{
    int changed = 0;
    // Scans the bytes for zip header signatures instead of following the directory. The bound
    // leaves room for the longer, central header (46 bytes) plus the name, so each access below
    // stays inside the vector. An entry normally gives 2: its local header and its central one.
    for (size_t at = 0; at + 46 + name.size() <= archive.size(); ++at) {
        const bool local = archive[at] == 'P' && archive[at + 1] == 'K' && archive[at + 2] == 3 && archive[at + 3] == 4;
        const bool central = archive[at] == 'P' && archive[at + 1] == 'K' && archive[at + 2] == 1 && archive[at + 3] == 2;
        if (!local && !central)
            continue;
        // The name follows the fixed part of the header, which is 30 bytes long in a local header
        // and 46 in a central one.
        const auto nameAt = archive.begin() + static_cast<std::ptrdiff_t>(at + (local ? 30 : 46));
        if (!std::equal(name.begin(), name.end(), nameAt))
            continue;
        // Both fields are stored lowest byte first: a size of 0x1234 is written as 34 12 00 00.
        // The entry's data and its compressed size stay untouched, so the declared values may
        // contradict the content.
        for (int i = 0; i < 4; ++i) {
            archive[at + (local ? 14 : 16) + i] = static_cast<unsigned char>(crc >> (8 * i));
            archive[at + (local ? 22 : 24) + i] = static_cast<unsigned char>(size >> (8 * i));
        }
        ++changed;
    }
    return changed;
}

// Fixture.

void FileFormatTest::SetUp()
{
    // Replaces a time zone already set in the environment, so results that involve local time
    // don't depend on the machine.
    setenv("TZ", "UTC", 1);
    FileFormatDomain();
    FreeFileFormatNodeMemory();
    m_pHost = new CktFileFormatHost();
    m_pContext = MakeContext(m_pHost);
}

CktXmlContext* FileFormatTest::MakeContext(CktDataModelHost* host)
{
    CktDataModelContextBuilder builder(host);
    CktXmlContext* context = FileFormatDomain()->CreateContext(host, &builder);
    // InitializeContext belongs to the default host class; a host of another kind gets its context
    // without that step.
    if (auto* defaultHost = dynamic_cast<CktDefaultDataModelHost*>(host))
        defaultHost->InitializeContext(context);
    return TrackContext(context);
}

CktFileFormatHost* FileFormatTest::MakeHost()
{
    // The host goes on the fixture's list at once, so the test must not delete it.
    m_hosts.push_back(new CktFileFormatHost());
    return m_hosts.back();
}

CktXmlElement* FileFormatTest::Track(CktXmlElement* root)
{
    // The roots form a set, so tracking the same root twice is harmless. Contexts are kept in a
    // plain list instead and must be tracked once only, or TearDown would delete them twice.
    if (root != nullptr)
        m_roots.insert(root);
    return root;
}

CktXmlContext* FileFormatTest::TrackContext(CktXmlContext* context)
{
    if (context != nullptr)
        m_contexts.push_back(context);
    return context;
}

void FileFormatTest::TearDown()
{
    // Skips roots that the test deleted or put under a parent, which are no longer its own to
    // delete. IsDeleted is asked of deleted roots too, so this loop has to run before the node
    // memory is freed.
    for (CktXmlElement* root : m_roots) {
        if (!root->IsDeleted() && root->GetParentElement() == nullptr)
            root->Delete();
    }
    m_roots.clear();
    FreeFileFormatNodeMemory();
    for (CktXmlContext* context : m_contexts)
        delete context;
    m_contexts.clear();
    // Only cleared, not deleted: MakeContext tracked this context, so the loop above has already
    // released it. The hosts come last because the contexts were created with them.
    m_pContext = nullptr;
    delete m_pHost;
    m_pHost = nullptr;
    for (CktFileFormatHost* host : m_hosts)
        delete host;
    m_hosts.clear();
}

bool ValidatesWithItsOwnSchemas(CMemFile& archive, std::string& report)
{
    char folder[] = "/tmp/tlxsdXXXXXX";
    if (mkdtemp(folder) == nullptr)
        return false;
    const std::string root(folder);
    mkdir((root + "/xsd").c_str(), 0700);
    std::vector<std::string> written;
    for (const CktTestDocumentStorage::Entry& entry : CktTestDocumentStorage::ReadEntries(archive)) {
        // Only the document and the files below "xsd/" are unpacked; the bare folder entry "xsd/"
        // is skipped, as the directory was made above. An entry such as "bin/1" is left out.
        const std::string name = Utf8Of(entry.name);
        if (name != "Document.xml" && (name.rfind("xsd/", 0) != 0 || name == "xsd/"))
            continue;
        std::ofstream(root + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(entry.bytes.data()), static_cast<std::streamsize>(entry.bytes.size()));
        written.push_back(root + "/" + name);
    }
    const std::string output = root + "/output.txt";
    // Running inside the folder lets the relative schema path resolve against the unpacked files,
    // and --nonet keeps xmllint from fetching a schema that the archive lacks.
    const int status = std::system(
        ("cd '" + root + "' && xmllint --nonet --noout --schema xsd/ThoughtLoomApplication.xsd Document.xml > '" + output + "' 2>&1")
            .c_str());
    std::ifstream in(output);
    report.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The files go first, since rmdir removes only empty directories.
    for (const std::string& path : written)
        std::remove(path.c_str());
    std::remove(output.c_str());
    rmdir((root + "/xsd").c_str());
    rmdir(folder);
    // Five files are the document and at least four schemas, so an archive that left out some of
    // its native schemas doesn't pass on xmllint's word alone.
    return status == 0 && written.size() >= 5;
}

}  // namespace TlDataModelTest
