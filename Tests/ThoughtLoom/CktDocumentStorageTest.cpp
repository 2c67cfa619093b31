/*
 * Exercises a document's storage object against real files in a test folder: creating, storing,
 * opening, converting, templating and locking maps, together with the commands, the clipboard and
 * the dialog host that work with it. Many tests follow one path: build a map, store it, inspect
 * the bytes or archive entries, open the file in an empty document and compare the contents.
 * Outcomes are read from several sides, such as the boolean result, the report strings gathered by
 * a recording host, the event ids the document publishes, and the names left in the folder. Some
 * tests change application-wide state, such as options, the host application or the general
 * pasteboard, so the order of setting and resetting it matters.
 */
#include "ApplicationTestSupport.h"
#include "CFile.h"
#include "CMemFile.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentStorage.h"
#include "CktClipStream.h"
#include "CktClipboard.h"
#include "CktDataSource.h"
#include "CktMemoryPasteboard.h"
#include "CFileException.h"
#include "CTime.h"
#include "CktCryptoException.h"
#include "CktNewOpenCommandDocumentStorageHost.h"
#include "CktXmlException.h"
#include "CktZipException.h"
#include "CktOpenDocumentCommand.h"
#include "CktStoreDocumentCommand.h"
#include "CktCommandProcessor.h"
#include "CktDateTimeStampsProperty.h"
#include "CktTopicCollection.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "CktXmlContext.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "StorageTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <tuple>
#include <algorithm>

namespace ThoughtLoomTest {

namespace {

// Writes the entries again as an archive, keeping the inner document's block; added entries
// are appended.
void StorageTestRewrite(const std::string& path, const std::map<std::string, CktArchiveTestEntry>& entries)
{
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    for (const auto& [name, entry] : entries) {
        // A trailing slash marks a folder entry such as "bin/", which has no bytes and is added by
        // another call. The empty test has to come first, because back() on an empty string is
        // undefined.
        if (!name.empty() && name.back() == '/') {
            archive.AddFolder(CString(name.c_str()), CString(), 0, 0)->Close();
            continue;
        }
        // The extra bytes are passed on unchanged because they hold the schema version block that
        // belongs to the inner document. Their length is 16 bits wide in the zip format, hence the
        // cast, and length 0 goes with a null pointer.
        CktZipFile* file = archive.AddFile(CString(name.c_str()), CString(), entry.internalAttributes, 0,
                                           static_cast<uint16_t>(entry.extra.size()),
                                           entry.extra.empty() ? nullptr : entry.extra.data());
        if (!entry.bytes.empty())
            file->Write(entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        file->Close();
    }
    // The output file is created only after the entries are collected, and modeCreate empties a
    // file that exists. Callers therefore read the old archive into the map first and may then
    // pass the same path.
    CFile out;
    ASSERT_TRUE(out.Open(CString(path.c_str()).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite));
    archive.Save(&out);
}

// The major number serves as the revision count: 0 in a new map, 1 after its first store and one
// more for each further store. Storing as another kind leaves it alone.
uint32_t StorageTestMajor(CktDocument* document)
{
    return document->GetDocumentGroupProperty()->GetVersionProperty()->m_major.GetValue();
}

}  // namespace

using DocumentStorageTest = StorageTest;

TEST_F(DocumentStorageTest, ANewDocumentIsAMapArchiveWithItsCentralTopicSelectedAndTheUserAsCreatorAndAuthor)
{
    CktDocument* document = EmptyDocument();
    CktEventRecorder events(document->GetEventPublisher());
    bool ok = false;
    // With kDocumentTypeNone the caller names no type, and the storage settles on a map archive by
    // itself.
    document->GetStorage()->NewDocument(kDocumentTypeNone, ok, &m_host);
    ASSERT_TRUE(ok);
    EXPECT_EQ(kDocumentTypeMapArchive, document->GetStorage()->GetDocumentType());
    EXPECT_TRUE(document->IsMapDocument());
    // Open mode 1 is what a newly made map has. The other tests show 2 for an open that holds the
    // lock and 3 for one that is read-only.
    EXPECT_EQ(1u, document->GetStorage()->GetOpenMode());
    // The recorder returns only the ids asked for, in the order they came. Asking for the open
    // event too, and not getting it, shows that making a map does not pass for an open.
    EXPECT_EQ((std::vector<uint32_t>{kEventDocumentNewBegin, kEventDocumentNewEnd}),
              events.Ids({kEventDocumentNewBegin, kEventDocumentNewEnd, kEventDocumentOpenBegin}));
    CktMap* map = document->GetMap();
    CktSelectionProperty* selection = map->GetViewGroupProperty(0, false)->GetSelectionProperty();
    ASSERT_NE(nullptr, selection);
    EXPECT_TRUE(selection->HasDataModelObject(CentralTopic(document)));
    CktDocumentGroupProperty* group = document->GetDocumentGroupProperty();
    EXPECT_EQ("Ann Owner", Utf8(group->GetCreatorProperty()->m_userName.GetValue()));
    EXPECT_EQ("ann@example.org", Utf8(group->GetAuthorProperty()->m_userEmail.GetValue()));
    EXPECT_EQ(0u, StorageTestMajor(document));
    // A depth of 0 means that the host has been detached as often as it was attached.
    EXPECT_EQ(0, m_host.m_depth);
}

TEST_F(DocumentStorageTest, AMapIsSavedAsAnArchiveWithBlockSchemasAndPartsFolderAndReopenedEqual)
{
    const std::string path = Path("Plan.tlap");
    CktDocument* saved = StoredMap(path);
    EXPECT_TRUE(m_host.Reports().empty());
    EXPECT_EQ(1u, StorageTestMajor(saved));

    const auto entries = ReadArchiveEntries(path);
    ASSERT_EQ(1u, entries.count("Document.xml"));
    EXPECT_EQ(1u, entries.count("bin/"));
    const CktArchiveTestEntry& inner = entries.at("Document.xml");
    // In the zip format, bit 0 of the internal attributes says that the entry holds text.
    EXPECT_EQ(1, inner.internalAttributes);
    const int schemas = saved->GetContext()->GetSchemasCount();
    // The block has an 8-byte header, made of the mark and a 32-bit count, and one record per
    // schema: 2 bytes of length, 255 of name and 8 of version, 265 together. Ten schemas, for
    // example, would give 8 + 2650 = 2658 bytes.
    EXPECT_EQ(8u + 265u * static_cast<unsigned>(schemas), inner.extra.size());
    EXPECT_EQ("KTHI", inner.extra.substr(0, 4));
    int schemaEntries = 0;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    for (const auto& [name, entry] : entries)
        schemaEntries += name.rfind("xsd/", 0) == 0 ? 1 : 0;
    EXPECT_GE(schemaEntries, 4);

    CktDocument* reopened = EmptyDocument();
    CktEventRecorder events(reopened->GetEventPublisher());
    m_host.Clear();
    // The last argument asks for the lock. Without it the map opens read-only, which is why mode 3
    // is expected below.
    ASSERT_TRUE(Open(reopened, path, false));
    EXPECT_TRUE(m_host.Reports().empty());
    EXPECT_EQ(ContentOf(saved), ContentOf(reopened));
    EXPECT_EQ(kDocumentTypeMapArchive, reopened->GetStorage()->GetDocumentType());
    EXPECT_EQ(3u, reopened->GetStorage()->GetOpenMode());
    // A successful open publishes all four ids in this order. A failed one goes from 10 to 13
    // without 12, as the test of damaged files checks.
    EXPECT_EQ((std::vector<uint32_t>{10, 11, 12, 13}), events.Ids({10, 11, 12, 13}));

    // Each store counts one more revision.
    ASSERT_TRUE(Store(reopened, path));
    ASSERT_TRUE(Store(reopened, path));
    // The file was written with revision 1 and the reopened document starts from that number, so
    // two more stores make 3.
    EXPECT_EQ(3u, StorageTestMajor(reopened));
}

TEST_F(DocumentStorageTest, PlainXmlAndUnknownExtensionsAreWrittenAndReadAsRawMaps)
{
    struct Case {
        const char* name;
        EktDocumentType reopenedType;
    };
    // The extension decides the form: .xtlap and .xml ask for plain XML, and an extension that
    // means nothing to the storage falls back to the same raw map.
    const Case cases[] = {{"Plan.xtlap", kDocumentTypeMapRaw}, {"Plan.xml", kDocumentTypeMapRaw}, {"Plan.notes", kDocumentTypeMapRaw}};
    CktDocument* source = NewDocument();
    SetText(AddSubTopic(source), u"Only step");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        ASSERT_TRUE(Store(source, path));
        // Position 0 means that the declaration is the very first thing in the file, with neither
        // an archive around it nor a byte order mark before it.
        EXPECT_EQ(0u, ReadBytes(path).find("<?xml"));
        CktDocument* reopened = EmptyDocument();
        ASSERT_TRUE(Open(reopened, path, false));
        EXPECT_EQ(c.reopenedType, reopened->GetStorage()->GetDocumentType());
        EXPECT_EQ(ContentOf(source), ContentOf(reopened));
    }
}

TEST_F(DocumentStorageTest, SavingReplacesTheFileWholeAndLeavesNoTemporaryOrStaleBytes)
{
    const std::string path = Path("Plan.xtlap");
    // The old file is much longer than the new map, so writing over it in place without shortening
    // it would leave a tail of x characters behind.
    WriteBytes(path, std::string(200000, 'x'));
    // 0640 differs from 0644 and 0600, which new files commonly get, so finding it again below
    // shows that the replacement took over the permissions of the file it replaced.
    chmod(path.c_str(), 0640);
    CktDocument* document = NewDocument();
    ASSERT_TRUE(Store(document, path));
    const std::string written = ReadBytes(path);
    EXPECT_EQ(std::string::npos, written.find("xxxx"));
    EXPECT_LT(written.size(), 200000u);
    // The whole folder is listed, so a leftover temporary would show up whatever its name.
    EXPECT_EQ((std::vector<std::string>{"Plan.xtlap"}), FolderNames());
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    // The mask keeps the nine permission bits and drops the file type that st_mode holds as well.
    EXPECT_EQ(0640u, info.st_mode & 0777);

    // "DocumentPath" names the target, never the temporary.
    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, path, false));
    EXPECT_EQ(path, Utf8(reopened->GetDocumentGroupProperty()->GetDocumentPathProperty()->m_documentPath.GetValue()));
}

TEST_F(DocumentStorageTest, ASavePastTheFileSizeLimitFailsAndLeavesTheOldFileWhole)
{
    const std::string path = Path("Plan.tlap");
    CktDocument* document = StoredMap(path);
    const std::string before = ReadBytes(path);
    // The added topics have to bring the archive above the 4096 bytes the child may write. If it
    // stayed below, the store would succeed and the child would exit with 0 instead of 3.
    for (int i = 0; i < 40; ++i)
        SetText(AddSubTopic(document), u"A step with a rather long text so that the archive grows");
    // A child stores with files limited to 4 KiB. Its exit status: 0 stored, 3 failed with
    // one file error and the host detached, 4 failed otherwise.
    auto storeLimited = [&](void (*onSignal)(int)) {
        // Output still buffered at the fork would be copied into the child and could be printed
        // twice, so it is flushed first.
        fflush(nullptr);
        // File size limit and signal handling belong to the process, and an ordinary process
        // cannot raise a hard limit again once it is lowered. Setting them in a child leaves the
        // test program itself unlimited for the tests that follow.
        const pid_t child = fork();
        if (child == 0) {
            struct rlimit limit = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            // By default SIGXFSZ ends a process that writes past its limit; when it is ignored,
            // the write returns an error instead. The store has to come back with a failure under
            // both settings.
            signal(SIGXFSZ, onSignal);
            bool ok = false;
            CktRecordingStorageHost host;
            document->GetStorage()->Store(CString(path.c_str()), ok, &host);
            const std::vector<std::string> reports = host.Reports();
            const bool fileError = reports.size() == 1 && reports[0].rfind("file ", 0) == 0;
            // The child leaves with _exit so that it runs none of the exit handlers and stream
            // flushing inherited from the test program. The expression reads as: 0 if stored,
            // otherwise 3 if there was one file error and the depth is 0, otherwise 4.
            _exit(ok ? 0 : fileError && host.m_depth == 0 ? 3 : 4);
        }
        // If the fork fails, the status stays -1. Its low seven bits are set, so WIFEXITED is
        // false and the test stops there instead of taking a made-up exit code for a result.
        int status = -1;
        if (child > 0)
            waitpid(child, &status, 0);
        return status;
    };
    // Whether the signal is left to end the program or ignored, the write past the limit fails
    // instead: reported, and the old file whole.
    for (void (*onSignal)(int) : {SIG_DFL, SIG_IGN}) {
        const int status = storeLimited(onSignal);
        ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(3, WEXITSTATUS(status));
        EXPECT_EQ(before, ReadBytes(path));
    }

    // The next save succeeds and leaves nothing of the failed ones (once the file system's
    // clock has moved past their last write).
    usleep(50000);
    ASSERT_TRUE(Store(document, path));
    EXPECT_EQ((std::vector<std::string>{"Plan.tlap"}), FolderNames());
}

TEST_F(DocumentStorageTest, ASaveThatCannotWriteReportsAFileErrorAndAlwaysDetachesItsHost)
{
    CktDocument* document = NewDocument();
    // The folder is never made, so nothing can be created in it. The report joins "file" with the
    // cause of the exception, and 3 is the cause that the dialog host words as a folder that does
    // not exist.
    const std::string missingFolder = Path("missing/Plan.tlap");
    EXPECT_FALSE(Store(document, missingFolder));
    EXPECT_EQ((std::vector<std::string>{"file 3"}), m_host.Reports());
    // The host is told the path that was asked for, not the name of some temporary file.
    EXPECT_EQ((std::vector<std::string>{missingFolder}), m_host.m_paths);
    EXPECT_EQ(0, m_host.m_depth);

    const std::string readOnlyFolder = Path("locked");
    // Mode 0500 lets the owner enter and list the folder but not create files in it.
    mkdir(readOnlyFolder.c_str(), 0500);
    m_host.Clear();
    // Root is not held back by permission bits, so the refusal can be expected only from an
    // ordinary user.
    if (geteuid() != 0) {
        EXPECT_FALSE(Store(document, readOnlyFolder + "/Plan.tlap"));
        EXPECT_EQ(1u, m_host.Reports().size());
    }
    EXPECT_EQ(0, m_host.m_depth);
    chmod(readOnlyFolder.c_str(), 0700);
}

TEST_F(DocumentStorageTest, DamagedArchivesForeignRootsAndInvalidDocumentsFailWithAReportAndKeepTheMap)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> reports;
    };
    const std::string foreign = "<?xml version=\"1.0\"?><Note xmlns=\"urn:example:notes\"/>";
    // The root element is the right one, but its child is unknown to the schema. This XML is well
    // formed, so the case reaches the check of the document's validity and not just the parser.
    const std::string unknownChild =
        "<?xml version=\"1.0\"?><ap:Map xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\">"
        "<ap:FromANewerVersion/></ap:Map>";
    // The extension picks the reader. Bytes that are no archive, under .tlap, give a zip report
    // followed by the general storage report 1, while the plain files give a single XML report.
    const Case cases[] = {
        {"garbage.tlap", std::string(300, 'z'), {"zip 5", "storage 1"}},
        {"empty.tlap", std::string(), {"zip 5", "storage 1"}},
        {"foreign.xtlap", foreign, {"xml"}},
        {"newer.xtlap", unknownChild, {"xml"}},
        {"text.xtlap", "not xml at all", {"xml"}},
    };
    // The document already holds a map with content of its own, so each failing open below must
    // leave text, context and type as they were: an open takes effect entirely or not at all.
    CktDocument* document = NewDocument();
    SetText(AddSubTopic(document), u"Kept");
    const std::string kept = ContentOf(document);
    // The map stays in the context it was made in.
    CktXmlContext* context = document->GetContext();
    CktEventRecorder events(document->GetEventPublisher());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        WriteBytes(path, c.bytes);
        m_host.Clear();
        // The lock is asked for here, so a failed open must also give it back. The listing after
        // the loop looks for "~$", which begins the name of a lock file.
        EXPECT_FALSE(Open(document, path, true));
        EXPECT_EQ(c.reports, m_host.Reports());
        EXPECT_EQ(kept, ContentOf(document));
        EXPECT_EQ(context, document->GetContext());
        EXPECT_EQ(kDocumentTypeMapArchive, document->GetStorage()->GetDocumentType());
        EXPECT_EQ(c.bytes, ReadBytes(path));
        EXPECT_EQ(0, m_host.m_depth);
        // An open that fails still ends with its end event.
        EXPECT_EQ((std::vector<uint32_t>{10, 13}), events.Ids({10, 12, 13}));
        // One recorder serves the whole loop; without clearing, the ids of one case would be
        // counted in the next.
        events.Clear();
    }
    // Nothing is left behind: no lock file, no temporary.
    const std::vector<std::string> names = FolderNames();
    for (const std::string& name : names)
        EXPECT_EQ(std::string::npos, name.find("~$")) << name;
}

TEST_F(DocumentStorageTest, AnArchiveWithoutInnerDocumentIsReportedAsSuch)
{
    const std::string path = Path("Plan.tlap");
    StoredMap(path);
    auto entries = ReadArchiveEntries(path);
    // The inner document stays in the archive under another name. The archive itself is therefore
    // sound, no zip report is expected, and only the lookup of the name fails.
    entries["Other.xml"] = entries.at("Document.xml");
    entries.erase("Document.xml");
    StorageTestRewrite(path, entries);
    m_host.Clear();
    EXPECT_FALSE(Open(EmptyDocument(), path, false));
    EXPECT_EQ((std::vector<std::string>{"storage 1"}), m_host.Reports());
}

TEST_F(DocumentStorageTest, OpeningBuildsAfreshWhateverTheStorageBuiltBefore)
{
    const std::string raw = Path("Raw.xtlap");
    CktDocument* source = NewDocument();
    SetText(AddSubTopic(source), u"Raw step");
    ASSERT_TRUE(Store(source, raw));
    // A storage that made a new map opens a file as that file's type, not as a template.
    CktDocument* document = NewDocument();
    // The storage's type was map archive after the new map was made. It now has to come from the
    // file, and the content and root element have to be the file's too.
    ASSERT_TRUE(Open(document, raw, false));
    EXPECT_EQ(kDocumentTypeMapRaw, document->GetStorage()->GetDocumentType());
    EXPECT_EQ(ContentOf(source), ContentOf(document));
    EXPECT_EQ(CString(MapElementName), document->GetMap()->GetName().GetLocalName());
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

namespace {

// A block of the given records: (uri, version, stored record length), with the stated count.
std::string StorageTestBlock(uint32_t count, const std::vector<std::tuple<std::string, uint64_t, uint16_t>>& records)
{
    std::string block = "KTHI";
    // The count is written lowest byte first in 32 bits, so 2 becomes 02 00 00 00.
    for (int i = 0; i < 4; ++i)
        block += static_cast<char>(count >> (8 * i));
    for (const auto& [uri, version, length] : records) {
        // The record gets at least 265 bytes even when its stated length is 0 or 264. That keeps
        // the fixed offsets below inside the buffer and lets a record state a wrong size. A length
        // of 300 gives 300 bytes, the last 35 of them zero.
        std::string record(std::max<size_t>(length, 265), '\0');
        // The length comes first, low byte before high byte: 265 is stored as 09 01.
        record[0] = static_cast<char>(length & 0xff);
        record[1] = static_cast<char>(length >> 8);
        // The name field starts at byte 2 and holds 255 bytes. A shorter name is ended by the
        // zeros already there; one of exactly 255 bytes runs right up to the version with no zero
        // between them.
        std::memcpy(&record[2], uri.data(), std::min<size_t>(uri.size(), 255));
        // The version fills bytes 257 to 264, lowest byte first, and so ends exactly where a
        // 265-byte record ends.
        for (int i = 0; i < 8; ++i)
            record[257 + i] = static_cast<char>(version >> (8 * i));
        block += record.substr(0, std::max<size_t>(length, 265));
    }
    return block;
}

}  // namespace

TEST_F(DocumentStorageTest, TheSchemaVersionBlockIsReadOnlyInsideItsFieldAndTellsHowFarTheDocumentIsKnown)
{
    CktDocument* document = NewDocument();
    CktDocumentStorage* storage = document->GetStorage();
    CktXmlContext* context = document->GetContext();
    // The first namespace in the context supplies a name and version that are certain to match.
    // The cases below vary them one at a time.
    POSITION pos = context->GetFirstSchemaNamespaceUri();
    const CString first = context->GetNextSchemaNamespaceUri(pos);
    const std::string uri = Utf8(first);
    const uint64_t basic = context->GetSchemaBasicVersion(first);

    // What this program writes, it reads back as its own.
    uint16_t length = 0;
    // The block is written in two calls: with a null buffer only the length is returned, and the
    // second call fills a buffer of exactly that size.
    storage->WriteSchemaVersionBlock(nullptr, length);
    EXPECT_EQ(8u + 265u * static_cast<unsigned>(context->GetSchemasCount()), length);
    std::vector<unsigned char> written(length);
    storage->WriteSchemaVersionBlock(written.data(), length);

    struct Case {
        const char* name;
        std::string block;
        bool originated, known, same;
    };
    std::string cut = StorageTestBlock(1, {{uri, basic, 265}});
    // 272 of 273 bytes remain. The mark, count and name are complete and only the last byte of the
    // version is missing.
    cut.resize(cut.size() - 1);
    std::string longName(255, 'u');
    // The three answers build on each other: originated needs the mark and a whole header, known
    // also needs records that fit the field and name known schemas, and same also needs equal
    // versions. In the case of the longer record the second one starts at byte 8 + 300 = 308;
    // stepping by a fixed 265 would land in the zero fill. In the case of length 400 only 300
    // bytes follow the header, so the record may not be read.
    const Case cases[] = {
        {"written", std::string(written.begin(), written.end()), true, true, true},
        {"no records", StorageTestBlock(0, {}), true, true, true},
        {"wrong magic", "KTHX" + StorageTestBlock(0, {}).substr(4), false, false, false},
        {"shorter than its header", "KTHI", false, false, false},
        {"other versions", StorageTestBlock(1, {{uri, basic + 1, 265}}), true, true, false},
        {"unknown namespace", StorageTestBlock(2, {{"urn:not:ours", 1, 265}, {uri, basic, 265}}), true, false, false},
        {"longer record skipped by its length", StorageTestBlock(2, {{uri, basic, 300}, {uri, basic, 265}}), true, true,
         true},
        {"count past the field", StorageTestBlock(2, {{uri, basic, 265}}), true, false, false},
        {"record cut by the field", cut, true, false, false},
        {"record length 0", StorageTestBlock(1, {{uri, basic, 0}}), true, false, false},
        {"record length 264", StorageTestBlock(1, {{uri, basic, 264}}), true, false, false},
        {"record length past the field", StorageTestBlock(1, {{uri, basic, 400}}).substr(0, 8 + 300), true, false, false},
        {"255-byte name without zero", StorageTestBlock(1, {{longName, basic, 265}}), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact copy, so that a read past the end is caught by the sanitizers and tools.
        std::vector<unsigned char> bytes(c.block.begin(), c.block.end());
        bool originated = false, known = false, same = false;
        storage->CheckSchemaVersionBlock(bytes.data(), static_cast<uint32_t>(bytes.size()), originated, known, same);
        EXPECT_EQ(c.originated, originated);
        EXPECT_EQ(c.known, known);
        EXPECT_EQ(c.same, same);
    }
}

TEST_F(DocumentStorageTest, LockPathsSitBesideTheDocument)
{
    // The lock name puts "~$" before the file name and ".~$lock" after it and leaves the folder
    // alone. The cases cover a file in folders, one directly under the root, and a bare name,
    // which must not gain a slash.
    const std::pair<const char*, const char*> cases[] = {
        {"/Users/a/Maps/Plan.tlap", "/Users/a/Maps/~$Plan.tlap.~$lock"},
        {"/Plan.tlap", "/~$Plan.tlap.~$lock"},
        {"Plan.tlap", "~$Plan.tlap.~$lock"},
    };
    for (const auto& [document, lock] : cases)
        EXPECT_EQ(lock, Utf8(CktDocumentStorage::LockPathForDocument(CString(document)))) << document;
}

TEST_F(DocumentStorageTest, ASecondOpenerGetsReadOnlyAndTheOwnersNameUntilTheOwnerCloses)
{
    const std::string path = Path("Plan.tlap");
    // The document that wrote the file is deleted first, so the owner opened below is the only one
    // with a hold on it.
    Delete(StoredMap(path));
    const std::string lockPath = Path("~$Plan.tlap.~$lock");

    CktDocument* owner = EmptyDocument();
    ASSERT_TRUE(Open(owner, path, true));
    // Mode 2 says that this document holds the lock and may save in place.
    EXPECT_EQ(2u, owner->GetStorage()->GetOpenMode());
    const std::string lockXml = ReadBytes(lockPath);
    EXPECT_NE(std::string::npos, lockXml.find("Ann Owner"));
    EXPECT_NE(std::string::npos, lockXml.find("ann@example.org"));
    EXPECT_NE(std::string::npos, lockXml.find("http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003"));

    // Another user opens the same file in the same process.
    CktApplication::GetOptions()->SetString(kOptionStringUserName, CString(u"Bob Second"));
    CktDocument* second = EmptyDocument();
    CktRecordingStorageHost host;
    // A held file does not make the open fail. It succeeds read-only and tells the host the
    // owner's name and e-mail address, joined by a bar.
    ASSERT_TRUE(Open(second, path, true, &host));
    EXPECT_EQ(3u, second->GetStorage()->GetOpenMode());
    EXPECT_EQ((std::vector<std::string>{"locked Ann Owner|ann@example.org"}), host.Reports());
    EXPECT_EQ(ContentOf(owner), ContentOf(second));
    // The second opener writes no lock of its own.
    EXPECT_NE(std::string::npos, ReadBytes(lockPath).find("Ann Owner"));

    // Saving over a file another open holds is refused and leaves it as it was.
    const std::string before = ReadBytes(path);
    host.Clear();
    EXPECT_FALSE(Store(second, path, &host));
    EXPECT_EQ((std::vector<std::string>{"file 11"}), host.Reports());
    EXPECT_EQ(before, ReadBytes(path));

    // Saving in place keeps the file held: the lock moves to the file that replaced it.
    ASSERT_TRUE(Store(owner, path));
    CktRecordingStorageHost afterSave;
    CktDocument* fourth = EmptyDocument();
    ASSERT_TRUE(Open(fourth, path, true, &afterSave));
    // Mode 3 shows that the hold outlived the replacement of the file. A lock tied only to the old
    // file would let this opener have mode 2.
    EXPECT_EQ(3u, fourth->GetStorage()->GetOpenMode());

    // Deleting the owner gives up the lock. The second and fourth documents are still open but
    // hold nothing, so they do not keep the third from getting mode 2.
    Delete(owner);
    struct stat info;
    // lstat fails only if there is no entry at the path at all; unlike stat, it would also find a
    // link that leads nowhere.
    EXPECT_NE(0, lstat(lockPath.c_str(), &info));
    CktDocument* third = EmptyDocument();
    ASSERT_TRUE(Open(third, path, true));
    EXPECT_EQ(2u, third->GetStorage()->GetOpenMode());
    EXPECT_NE(std::string::npos, ReadBytes(lockPath).find("Bob Second"));
}

TEST_F(DocumentStorageTest, ForeignLockFilesAreReadAsOutsideInput)
{
    const std::string path = Path("Plan.tlap");
    Delete(StoredMap(path));
    const std::string lockPath = Path("~$Plan.tlap.~$lock");
    struct Case {
        const char* name;
        std::string xml;
        std::vector<std::string> reports;
    };
    const std::string ns = "http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003";
    // Whatever the lock file contains, the document itself opens. A readable lock gives one report
    // with its owner, where a missing address stays empty after the bar; an unreadable one gives
    // an XML report and then a lock report without an owner. The entity case must end that way
    // too, so nothing from the file it points to appears as a name.
    const Case cases[] = {
        {"without e-mail", "<?xml version=\"1.0\"?><l:Lock xmlns:l=\"" + ns + "\"><l:LockOwner l:UserName=\"Cy\"/></l:Lock>",
         {"locked Cy|"}},
        {"damaged", "<l:Lock", {"xml", "locked |"}},
        {"with an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><l:Lock xmlns:l=\"" + ns +
             "\"><l:LockOwner l:UserName=\"&e;\"/></l:Lock>",
         {"xml", "locked |"}},
        {"too large", std::string(70000, ' '), {"xml", "locked |"}},
    };
    // The holder keeps the file; its lock file is replaced by the case's.
    CktDocument* holder = EmptyDocument();
    // The holder stays open through the whole test, because its hold on the document decides
    // whether the file counts as locked. The lock file only names the owner, so the cases can
    // overwrite it and finally remove it without freeing the document.
    ASSERT_TRUE(Open(holder, path, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(lockPath, c.xml);
        // Each reader gets its own host, so the reports compared below belong to this case alone.
        CktRecordingStorageHost host;
        CktDocument* reader = EmptyDocument();
        ASSERT_TRUE(Open(reader, path, true, &host));
        EXPECT_EQ(c.reports, host.Reports());
        Delete(reader);
    }
    // Held but without a lock file: read-only, nothing reported.
    unlink(lockPath.c_str());
    CktRecordingStorageHost host;
    CktDocument* reader = EmptyDocument();
    ASSERT_TRUE(Open(reader, path, true, &host));
    EXPECT_EQ(3u, reader->GetStorage()->GetOpenMode());
    EXPECT_TRUE(host.Reports().empty());
}

TEST_F(DocumentStorageTest, ALinkPlantedAtTheLockPathIsReplacedNeverFollowed)
{
    const std::string path = Path("Plan.tlap");
    Delete(StoredMap(path));
    const std::string victim = Path("victim.txt");
    WriteBytes(victim, "keep me");
    const std::string lockPath = Path("~$Plan.tlap.~$lock");
    // The link is there before the first open. Writing the lock file through it would overwrite
    // victim.txt, whose text is compared afterwards.
    ASSERT_EQ(0, symlink(victim.c_str(), lockPath.c_str()));

    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, path, true));
    EXPECT_EQ("keep me", ReadBytes(victim));
    struct stat info;
    // lstat describes the entry itself. stat would follow a link and report the regular file
    // behind it even if the link were still in place.
    ASSERT_EQ(0, lstat(lockPath.c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_NE(std::string::npos, ReadBytes(lockPath).find("Ann Owner"));

    // A link as the document itself is not opened through.
    const std::string linked = Path("Linked.tlap");
    ASSERT_EQ(0, symlink(path.c_str(), linked.c_str()));
    EXPECT_FALSE(Open(EmptyDocument(), linked, true));
}

TEST_F(DocumentStorageTest, LockAfterSaveAsMovesTheLockToTheNewPath)
{
    const std::string path = Path("Plan.tlap");
    Delete(StoredMap(path));
    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, path, true));
    CktDocumentStorage* storage = document->GetStorage();
    const std::string copy = Path("Copy.tlap");
    ASSERT_TRUE(Store(document, copy));
    // The call comes after the store, when the copy exists. It gives up the lock on the old path,
    // removes that lock file and takes the lock on the new path, while the open mode stays 2.
    storage->LockAfterSaveAs(CString(copy.c_str()));
    EXPECT_EQ(2u, storage->GetOpenMode());
    struct stat info;
    EXPECT_NE(0, lstat(Path("~$Plan.tlap.~$lock").c_str(), &info));
    EXPECT_EQ(0, lstat(Path("~$Copy.tlap.~$lock").c_str(), &info));
    // The old file is free, the new one held.
    CktRecordingStorageHost host;
    CktDocument* other = EmptyDocument();
    // Getting mode 2 on the old path is the real proof that it is free. A missing lock file would
    // not be enough, since a document can be held without one.
    ASSERT_TRUE(Open(other, path, true, &host));
    EXPECT_EQ(2u, other->GetStorage()->GetOpenMode());
    CktDocument* third = EmptyDocument();
    ASSERT_TRUE(Open(third, copy, true, &host));
    EXPECT_EQ(3u, third->GetStorage()->GetOpenMode());

    // Around the platform document's own writing the handle is let go and taken again.
    storage->CloseLockedDocumentFile();
    storage->ReopenLockedDocumentFile();
    // The lock is given up here without deleting the document. The lock file must go even though
    // the handle was closed and reopened in between.
    storage->ReleaseLock();
    EXPECT_NE(0, lstat(Path("~$Copy.tlap.~$lock").c_str(), &info));
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

TEST_F(DocumentStorageTest, StoringAsAnotherKindWritesThatRootAndReopensAsThatKind)
{
    struct Case {
        const char* name;
        const char* root;  // the inner document's root element
        EktDocumentType reopened;
        int selected;  // 0 nothing, 1 central topic, 2 last sub-topic
    };
    // The extension alone selects the kind to store. A map part comes back with its last sub-topic
    // selected, a style with its central topic and a markers set with neither; -1 skips the
    // selection check for the template.
    const Case cases[] = {
        {"Plan.tlat", "MapTemplate", kDocumentTypeMapTemplateArchive, -1},
        {"Plan.tlmp", "MapPart", kDocumentTypeMapPartArchive, 2},
        {"Plan.tlas", "Style", kDocumentTypeStyleArchive, 1},
        {"Plan.tlms", "MarkersSet", kDocumentTypeMarkersSetArchive, 0},
    };
    CktDocument* source = StoredMap(Path("Plan.tlap"));
    const uint32_t major = StorageTestMajor(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        ASSERT_TRUE(Store(source, path));
        // A conversion neither renames the document's own root nor counts a revision.
        EXPECT_EQ(CString(MapElementName), source->GetMap()->GetName().GetLocalName());
        EXPECT_EQ(major, StorageTestMajor(source));
        const std::string xml = ReadArchiveEntries(path).at("Document.xml").bytes;
        // The name is searched with a colon before it and a space after it. Any namespace prefix
        // is accepted, while ":MapPart " cannot match a longer name that begins the same way.
        EXPECT_NE(std::string::npos, xml.find(std::string(":") + c.root + " ")) << xml.substr(0, 200);

        CktDocument* reopened = EmptyDocument();
        ASSERT_TRUE(Open(reopened, path, false));
        EXPECT_EQ(c.reopened, reopened->GetStorage()->GetDocumentType());
        if (c.selected < 0)
            continue;
        CktMapViewGroupProperty* view = reopened->GetMap()->GetViewGroupProperty(0, false);
        // Without a view group there is no selection to ask, and null then counts as nothing
        // selected, which is a valid result for a markers set.
        CktSelectionProperty* selection = view != nullptr ? view->GetSelectionProperty() : nullptr;
        CktTopic* central = CentralTopic(reopened);
        const bool centralSelected = selection != nullptr && selection->HasDataModelObject(central);
        // The last sub-topic is asked for only once the list is known to exist and to hold
        // something; the order of these conditions protects GetTail.
        const bool lastSelected = selection != nullptr && central->GetSubTopics() != nullptr &&
                                  !central->GetSubTopics()->IsEmpty() &&
                                  selection->HasDataModelObject(central->GetSubTopics()->GetTail());
        EXPECT_EQ(c.selected == 1, centralSelected);
        EXPECT_EQ(c.selected == 2, lastSelected);
    }
}

// A map part is copied whole: its first main topic (the central topic when it has none) as the
// clip, and its file instead of outlines and pictures; a map that is no map part offers no file.
TEST_F(DocumentStorageTest, AMapPartIsCopiedWholeWithItsFile)
{
    CktMemoryPasteboard pasteboard;
    // Copies go to whatever is installed as the general pasteboard, so one in memory keeps the
    // test away from the user's own. It is a local object and has to be taken out again before the
    // function returns.
    CktPasteboard::InstallGeneral(&pasteboard);
    struct Case {
        const char* name;  // none: never saved
        bool withSubTopics;
        bool offersFile;
    };
    const Case cases[] = {{"Part.tlmp", true, true}, {"Plan.tlap", true, false}, {nullptr, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "unsaved");
        const std::string path = c.name != nullptr ? Path(c.name) : std::string();
        CktDocument* document = NewDocument();
        if (c.name != nullptr) {
            // The extension decides what the sample map becomes: .tlmp makes a map part, .tlap
            // another plain map. Storing leaves the source document's own kind as it was, so the
            // file has to be opened to get a document of the new kind.
            ASSERT_TRUE(Store(StoredMap(Path("Source.tlap")), path));
            document = EmptyDocument();
            ASSERT_TRUE(Open(document, path, false));
        }
        CktTopic* central = CentralTopic(document);
        // The sample map has main topics, whereas a new map has only its central topic. The topic
        // expected in the clip depends on this, so it is checked first.
        ASSERT_EQ(central->GetSubTopics()->IsEmpty(), !c.withSubTopics);
        CktTopic* expected = c.withSubTopics ? central->GetSubTopics()->GetHead() : central;

        CktClipboard clipboard(document, nullptr, false);
        ASSERT_TRUE(clipboard.CopyMapPart(false));
        std::vector<std::string> types;
        for (const CktPasteboardItem& item : pasteboard.GetItems())
            types.push_back(item.type);
        // The list is compared whole and in order: the file name, if offered, comes before the
        // internal clip. That also shows that no text or picture type was added.
        std::vector<std::string> wanted;
        if (c.offersFile)
            wanted.push_back(CktPasteboard::TypeFileNames);
        wanted.push_back(CktDataSource::InternalClipName);
        EXPECT_EQ(types, wanted);
        std::vector<CString> names;
        EXPECT_EQ(pasteboard.ReadFileNames(names), c.offersFile);
        if (c.offersFile) {
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(names[0].GetUTF8(), path);
        }
        std::vector<unsigned char> stream;
        ASSERT_TRUE(pasteboard.ReadData(CktDataSource::InternalClipName, stream));
        CktClipStream header;
        size_t payload = 0;
        // The internal clip starts with a header naming its kind and the copied topics, so the
        // header alone tells which topic was taken.
        ASSERT_EQ(header.Read(stream.data(), stream.size(), payload), CktClipStream::kReadOk);
        EXPECT_EQ(header.kind, CktClipStream::KindTopics);
        ASSERT_EQ(header.parents.size(), 1u);
        EXPECT_EQ(header.parents[0].first, expected->GetObjectId());
        EXPECT_TRUE(header.renewals.empty());

        // The clipboard's next copy is an ordinary one again: outlines, no file.
        clipboard.CopyObject(expected, true, false);
        // Where there are sub-topics, the first main topic is copied and gives text. In the
        // unsaved case the bare central topic is copied and no text is expected.
        EXPECT_EQ(pasteboard.HasType(CktPasteboard::TypeString), c.withSubTopics);
        EXPECT_FALSE(pasteboard.HasType(CktPasteboard::TypeFileNames));
    }
    // Removes the pointer to the local pasteboard before that object is destroyed.
    CktPasteboard::InstallGeneral(nullptr);
}

TEST_F(DocumentStorageTest, ATemplateGivesANewMapWithFreshIdsTheCurrentCreatorAndItsOwnAuthor)
{
    const std::string path = Path("Meeting.tlat");
    CktDocument* source = StoredMap(Path("Meeting.tlap"));
    // The author is set before the template is stored and so travels inside the file.
    source->GetDocumentGroupProperty()->GetAuthorProperty()->m_userName.SetValue(CString(u"Template Author"));
    ASSERT_TRUE(Store(source, path));

    // The user changes only after the template is written. Author and creator then have different
    // names, which shows that one is taken from the file and the other from the current options.
    CktApplication::GetOptions()->SetString(kOptionStringUserName, CString(u"Cy Current"));
    CktDocument* document = EmptyDocument();
    CktEventRecorder events(document->GetEventPublisher());
    bool ok = false;
    document->GetStorage()->NewDocumentFromTemplate(CString(path.c_str()), kDocumentTypeNone, ok, &m_host);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(m_host.Reports().empty());
    EXPECT_EQ(kDocumentTypeMapArchive, document->GetStorage()->GetDocumentType());
    EXPECT_EQ(1u, document->GetStorage()->GetOpenMode());
    EXPECT_EQ(CString(MapElementName), document->GetMap()->GetName().GetLocalName());
    // The ids must not be those of the map behind the template; otherwise maps made from one
    // template would share the identity of their topics.
    EXPECT_FALSE(CentralTopic(document)->GetObjectId() == CentralTopic(source)->GetObjectId());
    CktDocumentGroupProperty* group = document->GetDocumentGroupProperty();
    EXPECT_EQ("Template Author", Utf8(group->GetAuthorProperty()->m_userName.GetValue()));
    EXPECT_EQ("Cy Current", Utf8(group->GetCreatorProperty()->m_userName.GetValue()));
    // The template's revision count and last change are not inherited: the map counts from 0 like
    // any new one and has no modification time.
    EXPECT_EQ(0u, StorageTestMajor(document));
    EXPECT_TRUE(group->GetDateTimeStampsProperty()->m_lastModified.IsNull());
    // Of the four ids of an open only the inner two appear, because building from a template is
    // not announced as the opening of a document.
    EXPECT_EQ((std::vector<uint32_t>{11, 12}), events.Ids({10, 11, 12, 13}));
    // No lock is taken for a template.
    EXPECT_EQ(std::string::npos, [&] {
        std::string all;
        for (const std::string& name : FolderNames())
            all += name;
        return all;
    }().find("~$"));
}

TEST_F(DocumentStorageTest, AMissingTemplateStillGivesAnEmptyMapButSaysSo)
{
    CktDocument* document = EmptyDocument();
    bool ok = false;
    document->GetStorage()->NewDocumentFromTemplate(CString(Path("Gone.tlat").c_str()), kDocumentTypeNone, ok, &m_host);
    // Unlike a failed open, a missing template still counts as success, because the document ends
    // up with a usable empty map. Storage report 3 is the only sign that the template was not
    // found.
    EXPECT_TRUE(ok);
    EXPECT_NE(nullptr, CentralTopic(document));
    EXPECT_EQ(kDocumentTypeMapArchive, document->GetStorage()->GetDocumentType());
    EXPECT_EQ((std::vector<std::string>{"storage 3"}), m_host.Reports());
    EXPECT_EQ(0, m_host.m_depth);
}

TEST_F(DocumentStorageTest, APlainTemplateWhoseRootIsAMapBuildsAsATemplate)
{
    const std::string map = Path("Plan.xtlap");
    Delete(StoredMap(map));
    const std::string path = Path("Plan.xtlat");
    // The same bytes now stand under a template's extension, so root element and file name
    // disagree. The name decides the type, and the root element is renamed to match it on opening.
    WriteBytes(path, ReadBytes(map));
    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, path, false));
    EXPECT_EQ(kDocumentTypeMapTemplateRaw, document->GetStorage()->GetDocumentType());
    EXPECT_EQ(CString(MapTemplateElementName), document->GetMap()->GetName().GetLocalName());
}

TEST_F(DocumentStorageTest, TheStoreCommandWritesTheDocumentPathOnlyWhenAskedAndLeavesNoUndo)
{
    CktDocument* document = NewDocument();
    // The round with the path comes first, so the second round also shows that a path written
    // earlier does not slip into a file stored without one.
    for (const bool storePath : {true, false}) {
        SCOPED_TRACE(storePath);
        const std::string path = Path(storePath ? "With.tlap" : "Without.tlap");
        CktEventRecorder events(document->GetEventPublisher());
        CktStoreDocumentCommand command(document, CString(path.c_str()), false, true, storePath);
        CktCommand::ProcessInDocument(&command);
        EXPECT_TRUE(command.GetResult());
        EXPECT_EQ((std::vector<uint32_t>{3, 4}), events.Ids({3, 4}));
        // Storing raises the document's revision count, yet that change must not become a step the
        // user could undo.
        EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
        CktDocument* reopened = EmptyDocument();
        ASSERT_TRUE(Open(reopened, path, false));
        EXPECT_EQ(storePath ? path : std::string(),
                  Utf8(reopened->GetDocumentGroupProperty()->GetDocumentPathProperty()->m_documentPath.GetValue()));
    }
}

TEST_F(DocumentStorageTest, TheOpenCommandRunsTheStorageWithItsHost)
{
    const std::string path = Path("Plan.tlap");
    CktDocument* source = StoredMap(path);
    CktDocument* document = EmptyDocument();
    CktOpenDocumentCommand command(document, CString(path.c_str()), &m_host, true);
    CktCommand::ProcessInDocument(&command);
    EXPECT_TRUE(command.GetResult());
    EXPECT_EQ(ContentOf(source), ContentOf(document));
    EXPECT_EQ(2u, document->GetStorage()->GetOpenMode());
    // "opened" is expected as the last host call but one, with one more call after it. The index
    // therefore needs at least two recorded calls.
    EXPECT_EQ("opened", m_host.m_calls[m_host.m_calls.size() - 2]);
}

TEST_F(DocumentStorageTest, AResourceHoldingAStyleOpensAsARawStyleShownAsAMap)
{
    CktDocument* document = EmptyDocument();
    CktEventRecorder events(document->GetEventPublisher());
    bool ok = false;
    document->GetStorage()->OpenFromResource(CString(u"DefaultStyle"), ok, &m_host);
    ASSERT_TRUE(ok);
    EXPECT_EQ(kDocumentTypeStyleRaw, document->GetStorage()->GetDocumentType());
    EXPECT_TRUE(document->IsStyleDocument());
    // An open from a resource announces itself with the same four events as one from a file.
    EXPECT_EQ((std::vector<uint32_t>{10, 11, 12, 13}), events.Ids({10, 11, 12, 13}));
    CktSelectionProperty* selection = document->GetMap()->GetViewGroupProperty(0, false)->GetSelectionProperty();
    EXPECT_TRUE(selection->HasDataModelObject(CentralTopic(document)));

    CktDocument* missing = EmptyDocument();
    document->GetStorage();
    // ok is still true from the open above, so the false expected below has to be written by this
    // call.
    missing->GetStorage()->OpenFromResource(CString(u"NoSuchResource"), ok, &m_host);
    EXPECT_FALSE(ok);
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

namespace {

// Records each message box instead of showing one, as the text and the flags joined by a bar, so
// one comparison checks both. It answers 0 at once, and a test never waits for a user.
class StorageTestMessages : public CktTestHostApplication {
public:
    int32_t MessageBox(const CString& text, uint32_t flags) override
    {
        m_messages.push_back(Utf8(text) + "|" + std::to_string(flags));
        return 0;
    }
    std::vector<std::string> m_messages;
};

}  // namespace

TEST_F(DocumentStorageTest, TheCommandHostShowsWhatItIsToldToAndTheLockMessageOnlyWhenInteractive)
{
    StorageTestMessages application;
    // Dialogs and messages go to this local object from here on, so it has to be removed again
    // before the test ends.
    CktApplication::GetApplication()->SetHostApplication(&application);
    struct Case {
        bool reportErrors;
        bool interactive;
        size_t dialogs;   // of the six reports below
        size_t messages;  // of the lock report
    };
    // That no document was found is not shown after an error of the same open: it contradicts it.
    const Case cases[] = {{true, false, 5, 0}, {false, false, 1, 0}, {false, true, 1, 1}, {true, true, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reportErrors) + std::to_string(c.interactive));
        application.m_dialogs.clear();
        application.m_messages.clear();
        // Each case represents one open and gets its own host, because whether the storage report
        // is shown depends on the errors reported before it.
        CktNewOpenCommandDocumentStorageHost host(c.reportErrors, c.interactive, CString(), true);
        const CString path(u"/maps/Plan.tlap");
        host.ReportXmlError(path, CktXmlException(CString(u"bad")));
        host.ReportZipError(path, CktZipException(5));
        host.ReportCryptoError(path, CktCryptoException(0, "x"));
        host.ReportDataModelError(path, CString());
        CFileException file(CFileException::diskFull, -34, u"Plan.tlap");
        host.ReportFileError(path, &file);
        host.ReportStorageError(path, 1, 0);
        host.ReportFileLocked(path, CString(u"Ann"), CString());
        EXPECT_EQ(c.dialogs, application.m_dialogs.size());
        ASSERT_EQ(c.messages, application.m_messages.size());
        if (c.messages != 0) {
            // A missing e-mail address is put into words, so the message does not show an empty
            // pair of brackets.
            EXPECT_EQ("The document /maps/Plan.tlap is in use by Ann (no e-mail address). It is opened read-only.|48",
                      application.m_messages[0]);
        }
    }
    // Each names the file it is about.
    EXPECT_EQ("Archive error: “Plan.tlap”: The file is not an archive, or its directory is missing.", application.m_dialogs[1]);
    // A file error says what happened in words; a code without words keeps its numbers alone.
    const struct {
        int cause;
        int32_t osError;
        const char* shown;
    } reasons[] = {
        {13, -34, "File error: The file /maps/Plan.tlap could not be read or written (reason 13, system error -34). "
                  "The disk is full."},
        {3, -120, "File error: The file /maps/Plan.tlap could not be read or written (reason 3, system error -120). "
                  "The folder does not exist."},
        {5, -5000, "File error: The file /maps/Plan.tlap could not be read or written (reason 5, system error -5000). "
                   "You do not have permission."},
        {1, -9999, "File error: The file /maps/Plan.tlap could not be read or written (reason 1, system error -9999)."},
    };
    CktNewOpenCommandDocumentStorageHost host(true, false, CString(), true);
    // A storage error with a system error number appends it; encryption codes other than 0
    // and 1 have no words.
    application.m_dialogs.clear();
    host.ReportStorageError(CString(u"/maps/Plan.tlap"), 2, 28);
    // Code 9 has no sentence of its own and gets the general one. A system error of 0 adds nothing
    // to the text.
    host.ReportStorageError(CString(u"/maps/Plan.tlap"), 9, 0);
    for (const int32_t mode : {0, 1, 2, -1})
        host.ReportCryptoError(CString(u"/maps/Plan.tlap"), CktCryptoException(mode, "x"));
    // Two storage and four encryption reports give six dialogs in the order they were made. For
    // modes 2 and -1 the text ends after the file name.
    EXPECT_EQ((std::vector<std::string>{"Document error: “Plan.tlap”: The file could not be replaced. (system error 28)",
                                        "Document error: “Plan.tlap”: The document could not be read or written.",
                                        "Encryption error: “Plan.tlap”: The document could not be decrypted. The password may be wrong, or the file is damaged.",
                                        "Encryption error: “Plan.tlap”: The document could not be encrypted.", "Encryption error: “Plan.tlap”",
                                        "Encryption error: “Plan.tlap”"}),
              application.m_dialogs);
    for (const auto& reason : reasons) {
        application.m_dialogs.clear();
        CFileException file(reason.cause, reason.osError, u"Plan.tlap");
        host.ReportFileError(CString(u"/maps/Plan.tlap"), &file);
        ASSERT_EQ(1u, application.m_dialogs.size());
        EXPECT_EQ(reason.shown, application.m_dialogs[0]);
    }
    CktApplication::GetApplication()->SetHostApplication(nullptr);
}

TEST_F(DocumentStorageTest, TheLockMessageCutsNamesFromTheLockFileToOneShortLine)
{
    StorageTestMessages application;
    CktApplication::GetApplication()->SetHostApplication(&application);
    CktNewOpenCommandDocumentStorageHost host(true, true, CString(), true);
    // A name may take 64 UTF-16 units; a longer one is cut to 63 and gets an ellipsis. 64 letters
    // therefore stay whole and 60000 become 63 and the mark. The character outside the basic plane
    // takes two units: after 62 letters it would be split at the cut and is dropped, leaving 62,
    // while after 61 it ends exactly at unit 63 and stays. Line breaks and tabs become spaces, so
    // a name cannot add lines to the message.
    const struct {
        std::u16string user;
        std::string shown;
    } cases[] = {
        {u"Ann", "Ann"},
        {std::u16string(64, u'x'), std::string(64, 'x')},
        {std::u16string(60000, u'x'), std::string(63, 'x') + "\u2026"},
        {u"Ann\nOwner\t(2)", "Ann Owner (2)"},
        // A character outside the basic plane is kept whole or left out whole.
        {std::u16string(62, u'x') + u"\U0001F600" + u"yy", std::string(62, 'x') + "\u2026"},
        {std::u16string(61, u'x') + u"\U0001F600" + u"yy", std::string(61, 'x') + "\U0001F600" + "\u2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        application.m_messages.clear();
        // The same text is passed as name and as address, so one message checks that both are
        // shortened alike.
        host.ReportFileLocked(CString(u"/maps/Plan.tlap"), CString(c.user.c_str()), CString(c.user.c_str()));
        ASSERT_EQ(1u, application.m_messages.size());
        EXPECT_EQ("The document /maps/Plan.tlap is in use by " + c.shown + " (" + c.shown + "). It is opened read-only.|48",
                  application.m_messages[0]);
    }
    CktApplication::GetApplication()->SetHostApplication(nullptr);
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

TEST_F(DocumentStorageTest, TheSaveOptionsChooseTheCompressionFlagsAndTheEncoding)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    CktDocument* document = NewDocument();
    // The accented letter is outside ASCII and is written differently in each encoding: C3 A9 in
    // UTF-8, E9 in ISO-8859-1 and E9 00 in little-endian UTF-16. All three can express it, so the
    // contents must come back equal.
    SetText(AddSubTopic(document), u"Caf\u00e9 step");
    // In the zip format, bits 1 and 2 of an entry's flags record the deflate level. Option values
    // 0 to 3 map to them in order, so the flags are twice the option: 3 gives 6.
    const uint16_t flags[] = {0, 2, 4, 6};
    for (uint32_t compression = 0; compression < 4; ++compression) {
        SCOPED_TRACE(compression);
        options->SetNumber(kOptionNumberCompressionOnSave, compression);
        const std::string path = Path(("Level" + std::to_string(compression) + ".tlap").c_str());
        ASSERT_TRUE(Store(document, path));
        EXPECT_EQ(flags[compression], ReadArchiveEntries(path).at("Document.xml").flags);
    }
    // The options belong to the application and not to the document, so the value goes back to 0
    // before the encodings are tested.
    options->SetNumber(kOptionNumberCompressionOnSave, 0);

    struct Case {
        uint32_t option;
        std::string start;
    };
    // The UTF-16 file begins with the byte order mark FF FE and then "<" in two bytes. The length
    // 4 is given because the text contains a zero byte, at which the string would otherwise end.
    const Case cases[] = {{0, "<?xml version=\"1.0\" encoding=\"UTF-8\""},
                          {1, std::string("\xff\xfe<\0", 4)},
                          {2, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        options->SetNumber(kOptionNumberEncodingOnSave, c.option);
        const std::string path = Path(("Encoded" + std::to_string(c.option) + ".xtlap").c_str());
        ASSERT_TRUE(Store(document, path));
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(c.start, bytes.substr(0, c.start.size()));
        CktDocument* reopened = EmptyDocument();
        ASSERT_TRUE(Open(reopened, path, false));
        EXPECT_EQ(ContentOf(document), ContentOf(reopened));
    }
    options->SetNumber(kOptionNumberEncodingOnSave, 0);
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

TEST_F(DocumentStorageTest, AnArchivedMapWithoutCreationStampIsStampedWhenOpenedAndAPlainOneIsNot)
{
    const std::string archived = Path("Plan.tlap");
    const std::string plain = Path("Plan.xtlap");
    CktDocument* source = StoredMap(archived);
    ASSERT_TRUE(Store(source, plain));
    // Removes the first Created attribute, from the space before it to its closing quote. The
    // search text has 10 characters, so at + 10 is the first character of the value and the search
    // finds the closing quote, not the opening one. With at = 100 and the closing quote at 135,
    // 135 + 1 - 100 = 36 characters go.
    auto withoutCreated = [](std::string xml) {
        const size_t at = xml.find(" Created=\"");
        EXPECT_NE(std::string::npos, at);
        if (at != std::string::npos)
            xml.erase(at, xml.find('"', at + 10) + 1 - at);
        return xml;
    };
    auto entries = ReadArchiveEntries(archived);
    entries.at("Document.xml").bytes = withoutCreated(entries.at("Document.xml").bytes);
    // Only the inner document's text has changed; its extra bytes and the other entries are
    // written back from what was read.
    StorageTestRewrite(archived, entries);
    WriteBytes(plain, withoutCreated(ReadBytes(plain)));

    const double before = CTime::GetCurrentTime().GetTime();
    for (const std::string& path : {archived, plain}) {
        SCOPED_TRACE(path);
        CktDocument* document = EmptyDocument();
        ASSERT_TRUE(Open(document, path, false));
        CktDateTimeStampsProperty* stamps = document->GetDocumentGroupProperty()->GetDateTimeStampsProperty();
        // The null test comes first, so the value is read only if there is one. One second of
        // slack allows for a stamp that was rounded down.
        const bool stamped = !stamps->m_created.IsNull() && stamps->m_created.GetValue().GetTime() >= before - 1;
        // Only the archive is expected to get a stamp; the plain file has to open with the
        // attribute still missing.
        EXPECT_EQ(path == archived, stamped);
        if (stamped) {
            // Both stamps must hold the same moment, so the map does not look as if it had been
            // changed after it was created.
            EXPECT_EQ(stamps->m_created.GetValue().GetTime(), stamps->m_lastModified.GetValue().GetTime());
        }
    }
}

}  // namespace ThoughtLoomTest
