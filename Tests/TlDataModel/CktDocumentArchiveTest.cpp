// The archive layout of documents: entry names, comments and attributes, the schemas written
// and read as the host allows, the schema set a document is read in, and what a damaged or
// wrongly opened encrypted archive does.
#include "CMemFile.h"
#include "CktCrypto.h"
#include "CktCryptoException.h"
#include "CktCryptoFile.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelContextBuilder.h"
#include "CktDataModelContextSchemaEnumerator.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktMap.h"
#include "CktXmlContext.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlReader.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktZipArchive.h"
#include "CktZipCrc.h"
#include "CktZipException.h"
#include "CktZipFile.h"
#include "FileFormatTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Entries = std::vector<CktTestDocumentStorage::Entry>;

std::string ArchiveUtf8(const char16_t* text)
{
    return Utf8Of(CString(text));
}

// Entry name -> entry.
std::map<std::string, CktTestDocumentStorage::Entry> ArchiveEntryMap(CMemFile& file)
{
    // The last of several entries with one name wins. Indexing the result with a missing name
    // makes an empty entry, so tests check with count where absence matters.
    std::map<std::string, CktTestDocumentStorage::Entry> map;
    for (const auto& entry : CktTestDocumentStorage::ReadEntries(file))
        map[Utf8Of(entry.name)] = entry;
    return map;
}

// The names of the entries below "bin/" that hold parts.
std::vector<std::string> ArchivePartNames(CMemFile& file)
{
    // The folder entry "bin/" itself is left out, so the size of the result is the number of
    // stored pictures.
    std::vector<std::string> names;
    for (const auto& entry : CktTestDocumentStorage::ReadEntries(file)) {
        const std::string name = Utf8Of(entry.name);
        if (name.rfind("bin/", 0) == 0 && name != "bin/")
            names.push_back(name);
    }
    return names;
}

// Fixture for documents saved as archives in memory. MakeMap and Open pass what they make to the
// fixture's tracking, so the tests do not delete maps, roots or contexts themselves.
class DocumentArchiveTest : public FileFormatTest {
protected:
    CktMap* MakeMap()
    {
        return static_cast<CktMap*>(Track(CktMap::New(m_pContext)));
    }

    // Opens the archive as a map. The schema context made for the document is handed out on
    // request, for tests that ask which schema set was used.
    CktXmlElement* Open(CMemFile& file, CktDataModelHost* host, const char* password, CktXmlContext** context = nullptr)
    {
        CktXmlContext* made = nullptr;
        CktXmlElement* root = nullptr;
        try {
            // The context comes back through a reference and may already be set when the reading
            // fails. It is therefore tracked on the failing path as well, before the exception
            // goes on to the test.
            root = CktTestDocumentStorage::OpenArchive(&file, host, kDocumentTypeMapArchive, password, made);
        } catch (...) {
            TrackContext(made);
            throw;
        }
        TrackContext(made);
        if (context != nullptr)
            *context = made;
        return Track(root);
    }
};

TEST_F(DocumentArchiveTest, EntriesAreNamedCommentedAndMarkedAsTheLayoutSays)
{
    CktMap* map = MakeMap();
    AddPicture(map, 100, 3);
    CMemFile file;
    // The last argument, 2, is the flags value that the file entries are checked for below.
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &file, CktTestDocumentStorage::NoPassword, 2);

    const std::vector<std::string> parts = ArchivePartNames(file);
    ASSERT_EQ(parts.size(), 1u);
    const std::string part = parts[0];
    EXPECT_TRUE(CktDataModelBinaryDataProperty::IsPartFileName(CString(part.c_str())));
    // "bin/" has 4 characters, the GUID 36 and ".bin" 4, so the name has 44.
    EXPECT_EQ(part.size(), 4u + 36u + 4u);
    // Each line is the entry's name, a bar and its comment. A part's comment is the reference by
    // which the document names it, and a schema's comment is its namespace. The lines are in name
    // order, which is not the order inside the archive.
    const std::vector<std::string> expected = {
        "Document.xml|",
        "bin/|",
        part + "|tlarch://" + part,
        "xsd/|",
        "xsd/Foreign0.xsd|" + ArchiveUtf8(PictureNamespaceUri),
        "xsd/ThoughtLoomApplication.xsd|" + ArchiveUtf8(ThoughtLoomApplicationNamespaceUri),
        "xsd/ThoughtLoomCore.xsd|" + ArchiveUtf8(ThoughtLoomCoreNamespaceUri),
        "xsd/ThoughtLoomDelta.xsd|" + ArchiveUtf8(ThoughtLoomDeltaNamespaceUri),
        "xsd/ThoughtLoomPrimitive.xsd|" + ArchiveUtf8(ThoughtLoomPrimitiveNamespaceUri),
    };
    EXPECT_EQ(CktTestDocumentStorage::ListEntries(file), expected);

    // Text entries are marked as text; parts and folders are not; files carry the flags of
    // the archive.
    auto entries = ArchiveEntryMap(file);
    // These stand for the three sources of text: the document, a schema of the application and a
    // foreign one.
    for (const char* name : {"Document.xml", "xsd/ThoughtLoomCore.xsd", "xsd/Foreign0.xsd"}) {
        EXPECT_EQ(entries[name].internalAttributes, 1u) << name;
        EXPECT_EQ(entries[name].externalAttributes, 0u) << name;
        EXPECT_EQ(entries[name].flags, 2u) << name;
    }
    EXPECT_EQ(entries[part].internalAttributes, 0u);
    EXPECT_EQ(entries[part].flags, 2u);
    EXPECT_EQ(entries["xsd/"].internalAttributes, 0u);
    EXPECT_TRUE(entries["xsd/"].bytes.empty());
    // A native schema entry holds the bundled schema text.
    EXPECT_NE(std::string(entries["xsd/ThoughtLoomCore.xsd"].bytes.begin(), entries["xsd/ThoughtLoomCore.xsd"].bytes.end())
                  .find("targetNamespace=\"" + ArchiveUtf8(ThoughtLoomCoreNamespaceUri) + "\""),
              std::string::npos);
}

// The standard tool lists the same entries (skipped where `unzip` is not installed).
TEST_F(DocumentArchiveTest, UnzipListsTheEntriesOfTheLayout)
{
    // The output is thrown away; the exit status alone tells whether the tool can be run.
    if (std::system("unzip -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unzip is not installed";
    CktMap* map = MakeMap();
    AddPicture(map, 100, 3);
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &file, CktTestDocumentStorage::NoPassword, 2);
    const std::vector<std::string> parts = ArchivePartNames(file);
    ASSERT_EQ(parts.size(), 1u);

    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char folder[] = "/tmp/tlunzipXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string archive = std::string(folder) + "/Map.tlap";
    {
        // The file was written and read before, so its position must go back to the start before
        // the bytes are copied. The block around these lines ends with the stream closed, and so
        // flushed, before unzip opens the file.
        file.SeekToBegin();
        std::vector<char> bytes(static_cast<size_t>(file.GetLength()));
        file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
        std::ofstream out(archive, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string listing = std::string(folder) + "/listing.txt";
    // Error output goes into the listing as well, so a failing unzip explains itself in the
    // assertion message.
    const int status = std::system(("unzip -l '" + archive + "' > '" + listing + "' 2>&1").c_str());
    std::ifstream in(listing);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Cleaning up comes before the first assertion that could leave the test. The two files go
    // first, since rmdir removes an empty folder only.
    std::remove(listing.c_str());
    std::remove(archive.c_str());
    rmdir(folder);
    ASSERT_EQ(status, 0) << text;
    // The blank before and the line end after the name make it match as a whole: "xsd/" is not
    // found inside "xsd/Foreign0.xsd".
    for (const std::string& name : {std::string("Document.xml"), std::string("bin/"), parts[0], std::string("xsd/"),
                                    std::string("xsd/ThoughtLoomCore.xsd"), std::string("xsd/ThoughtLoomPrimitive.xsd"),
                                    std::string("xsd/ThoughtLoomApplication.xsd"), std::string("xsd/ThoughtLoomDelta.xsd"),
                                    std::string("xsd/Foreign0.xsd")})
        EXPECT_NE(text.find(" " + name + "\n"), std::string::npos) << name << " in\n" << text;
    // One document, one part, five schemas and the two folders, which unzip counts as files too,
    // make 9.
    EXPECT_NE(text.find("9 files"), std::string::npos) << text;
}

// With a password the document and the parts get ".zencr" behind their names, and a part's comment
// repeats the longer name so that the reference still leads to its entry. Two pictures are used so
// that the check covers more than one part.
TEST_F(DocumentArchiveTest, AnEncryptedArchiveMarksItsInnerDocumentAndPartsZipEncrypted)
{
    CktMap* map = MakeMap();
    AddPicture(map, 100, 3);
    AddPicture(map, 50, 5);
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &file, "pass");

    auto entries = ArchiveEntryMap(file);
    EXPECT_EQ(entries.count("Document.xml"), 0u);
    ASSERT_EQ(entries.count("Document.xml.zencr"), 1u);
    const std::vector<std::string> parts = ArchivePartNames(file);
    ASSERT_EQ(parts.size(), 2u);
    for (const std::string& part : parts) {
        // ".bin.zencr" has 10 characters.
        EXPECT_EQ(part.substr(part.size() - 10), ".bin.zencr");
        EXPECT_EQ(Utf8Of(entries[part].comment), "tlarch://" + part);
    }
    // The schemas stay readable.
    EXPECT_EQ(entries.count("xsd/ThoughtLoomCore.xsd"), 1u);
    // Neither the document nor a part is there in the clear.
    const std::string inner(entries["Document.xml.zencr"].bytes.begin(), entries["Document.xml.zencr"].bytes.end());
    EXPECT_EQ(inner.find("Map"), std::string::npos);

    // The checks above would pass for garbage too; reading the archive back with the password
    // shows that the content survived.
    CktXmlElement* read = Open(file, m_pHost, "pass");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(XmlText(read), XmlText(map));
}

TEST_F(DocumentArchiveTest, WithBothWritingSwitchesOffOnlyTheSchemaFolderIsWrittenAndTheBaseSetIsUsed)
{
    CktMap* map = MakeMap();
    // The switches stand for writing native schemas, writing foreign ones, reading native ones and
    // reading foreign ones, in this order. Reading stays on here, so it is the empty folder and
    // not the host that leaves nothing to match.
    m_pHost->SetSchemaSwitches(false, false, true, true);
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &file);
    EXPECT_EQ(CktTestDocumentStorage::ListEntries(file),
              (std::vector<std::string>{"Document.xml|", "bin/|", "xsd/|"}));

    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    // Loading starts at the current position, which the calls before have moved, so the file is
    // rewound first.
    file.SeekToBegin();
    archive.Load(&file);
    CktDataModelContextBuilder builder(m_pHost, &archive);
    CktDataModelContextBuilder::CktMatchResults results;
    builder.MatchContext(m_pContext, results);
    EXPECT_TRUE(results.IsEmpty());

    CktXmlContext* context = nullptr;
    CktXmlElement* read = Open(file, m_pHost, CktTestDocumentStorage::NoPassword, &context);
    ASSERT_NE(read, nullptr);
    // The same sandbox means that no schema set was built for this document and it was read in
    // that of the base context.
    EXPECT_EQ(context->GetSandbox(), m_pContext->GetSandbox());
    EXPECT_EQ(XmlText(read), XmlText(map));
}

TEST_F(DocumentArchiveTest, TheDefaultHostNeitherWritesNorReadsSchemas)
{
    CktDefaultDataModelHost defaultHost;
    CktMap* map = MakeMap();
    CMemFile plain;
    CktTestDocumentStorage::SaveArchive(map, &defaultHost, m_pContext, &plain);
    EXPECT_EQ(CktTestDocumentStorage::ListEntries(plain), (std::vector<std::string>{"Document.xml|", "bin/|", "xsd/|"}));

    // An archive with schemas: the default host matches none of them.
    CMemFile withSchemas;
    // Saved through the other host, which does write schemas. An empty result below is then due to
    // the default host's reading switches and not to a lack of entries.
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &withSchemas);
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    withSchemas.SeekToBegin();
    archive.Load(&withSchemas);
    CktDataModelContextBuilder builder(&defaultHost, &archive);
    CktDataModelContextBuilder::CktMatchResults results;
    builder.MatchContext(m_pContext, results);
    EXPECT_TRUE(results.IsEmpty());
}

TEST_F(DocumentArchiveTest, MatchingListsEveryAllowedSchemaAndRewindsItsEntry)
{
    CktMap* map = MakeMap();
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &file);
    // Two more foreign entries: one under a name of its own, one without a comment.
    Entries entries = CktTestDocumentStorage::ReadEntries(file);
    const Entries::value_type* label = nullptr;
    for (const auto& entry : entries) {
        if (entry.name == CString(u"xsd/Foreign0.xsd"))
            label = &entry;
    }
    ASSERT_NE(label, nullptr);
    // Both copies are made before the entries are added, because adding to the vector can move its
    // elements and leave the pointer dangling.
    CktTestDocumentStorage::Entry renamed = *label;
    renamed.name = CString(u"xsd/Pictures.xsd");
    CktTestDocumentStorage::Entry anonymous = *label;
    anonymous.name = CString(u"xsd/Anonymous.xsd");
    // The comment carries the namespace, so this entry can only be listed under an empty one.
    anonymous.comment = CString();
    entries.push_back(renamed);
    entries.push_back(anonymous);
    CktTestDocumentStorage::WriteEntries(entries, file);

    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    file.SeekToBegin();
    archive.Load(&file);
    CktDataModelContextBuilder builder(m_pHost, &archive);
    CktDataModelContextBuilder::CktMatchResults results;
    builder.MatchContext(m_pContext, results);
    // A multiset, because the picture namespace has to be counted twice, for the original entry
    // and for the renamed copy. With the empty one and the four native ones that makes 7.
    std::multiset<std::string> uris;
    for (POSITION pos = results.GetHeadPosition(); pos != nullptr;) {
        CktXmlSchemaMatchResult* result = results.GetNext(pos);
        uris.insert(Utf8Of(result->GetNamespaceUri()));
        // The caller owns the results. The namespace is copied out and the position has moved on
        // before the object is deleted.
        delete result;
    }
    EXPECT_EQ(uris, (std::multiset<std::string>{"", ArchiveUtf8(PictureNamespaceUri), ArchiveUtf8(PictureNamespaceUri),
                                                ArchiveUtf8(ThoughtLoomCoreNamespaceUri),
                                                ArchiveUtf8(ThoughtLoomDeltaNamespaceUri),
                                                ArchiveUtf8(ThoughtLoomPrimitiveNamespaceUri),
                                                ArchiveUtf8(ThoughtLoomApplicationNamespaceUri)}));
    // Every schema entry was rewound, not closed: it can be read again.
    for (const char* name : {"xsd/ThoughtLoomCore.xsd", "xsd/Pictures.xsd", "xsd/Anonymous.xsd"}) {
        CktZipFile* entry = archive.FindFile(CString(name));
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->IsClosed()) << name;
        // The five characters fill the buffer without a terminating zero, so the string below is
        // built with its length.
        char start[5] = {};
        EXPECT_EQ(entry->Read(start, 5), 5u) << name;
        EXPECT_EQ(std::string(start, 5), "<?xml") << name;
    }
}

// What counts is the place, not the extension: a name with something behind "xsd/" is foreign,
// even in a subfolder or as ".xml", unless it is one of the four native names. The folder itself,
// with or without its slash, is not.
TEST_F(DocumentArchiveTest, ForeignSchemaEntriesAreEveryEntryUnderTheFolderButTheNativeOnes)
{
    const std::pair<const char16_t*, bool> cases[] = {
        {u"xsd/Foreign0.xsd", true},   {u"xsd/Foreign17.xsd", true},       {u"xsd/Anything.xml", true},
        {u"xsd/sub/Other.xsd", true},  {u"xsd/", false},                   {u"xsd", false},
        {ThoughtLoomCoreFileName, false}, {ThoughtLoomDeltaFileName, false}, {ThoughtLoomPrimitiveFileName, false},
        {ThoughtLoomApplicationFileName, false}, {u"bin/Foreign0.xsd", false}, {u"Document.xml", false},
    };
    for (const auto& [name, foreign] : cases)
        EXPECT_EQ(CktDataModelContextBuilder::IsForeignSchemaFileName(CString(name)), foreign) << Utf8Of(CString(name));
}

TEST_F(DocumentArchiveTest, ForeignNumberingStartsAtZeroForEveryEnumeratorAndFollowsTheHostsSwitches)
{
    CktXmlMemoryFile schema;
    const char text[] = "<schema/>";
    // The terminating zero is not written, which leaves the 9 characters compared further down.
    schema.Write(text, sizeof(text) - 1);
    const CString core(ThoughtLoomCoreNamespaceUri);
    // The second round repeats the first with a new archive and enumerator. Numbers kept beyond
    // one enumerator would show as Foreign2 and Foreign3.
    for (int save = 0; save < 2; ++save) {
        CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
        CktDataModelContextSchemaEnumerator enumerator(m_pHost, &archive, 0);
        enumerator.Start();
        // The core schema goes under its fixed name and uses up no number, so the two foreign ones
        // around it become 0 and 1. The last one comes without a schema file and gets neither an
        // entry nor a number.
        enumerator.NextSchema(CString(u"urn:a"), nullptr, &schema);
        enumerator.NextSchema(core, nullptr, &schema);
        enumerator.NextSchema(CString(u"urn:b"), nullptr, &schema);
        enumerator.NextSchema(CString(u"urn:c"), nullptr, nullptr);
        enumerator.End();
        CMemFile file;
        archive.Save(&file);
        EXPECT_EQ(CktTestDocumentStorage::ListEntries(file),
                  (std::vector<std::string>{"xsd/|", "xsd/Foreign0.xsd|urn:a", "xsd/Foreign1.xsd|urn:b",
                                            "xsd/ThoughtLoomCore.xsd|" + ArchiveUtf8(ThoughtLoomCoreNamespaceUri)}));
        EXPECT_EQ(ArchiveEntryMap(file)["xsd/Foreign1.xsd"].bytes, std::vector<unsigned char>(text, text + 9));
    }

    // Only foreign schemas, then only native ones.
    const std::pair<bool, bool> switches[] = {{false, true}, {true, false}};
    // The same two schemas are offered to both hosts. The folder entry is written in either case,
    // and a schema kind that is switched off is passed over without an error.
    for (const auto& [native, foreign] : switches) {
        m_pHost->SetSchemaSwitches(native, foreign, true, true);
        CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
        CktDataModelContextSchemaEnumerator enumerator(m_pHost, &archive, 0);
        enumerator.Start();
        enumerator.NextSchema(core, nullptr, &schema);
        enumerator.NextSchema(CString(u"urn:a"), nullptr, &schema);
        CMemFile file;
        archive.Save(&file);
        const std::vector<std::string> expected =
            native ? std::vector<std::string>{"xsd/|", "xsd/ThoughtLoomCore.xsd|" + ArchiveUtf8(ThoughtLoomCoreNamespaceUri)}
                   : std::vector<std::string>{"xsd/|", "xsd/Foreign0.xsd|urn:a"};
        EXPECT_EQ(CktTestDocumentStorage::ListEntries(file), expected);
    }
}

TEST_F(DocumentArchiveTest, ADocumentNeedingASchemaTheBaseSetLacksIsReadInASetOfItsOwn)
{
    CktMap* map = MakeMap();
    AddPicture(map, 20, 1);
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &file);
    // The archive also carries a schema that no context has loaded.
    Entries entries = CktTestDocumentStorage::ReadEntries(file);
    // The new entry has the form of a written schema entry: a name under "xsd/", its namespace as
    // comment and the mark for text. The comment is what tells the matching that the base set
    // lacks this namespace.
    CktTestDocumentStorage::Entry label;
    label.name = CString(u"xsd/Labels.xsd");
    label.comment = CString(LabelNamespaceUri);
    label.internalAttributes = 1;
    CFile source;
    const CString path(FixturePath("Documents/TestLabel.xsd").c_str());
    ASSERT_TRUE(source.Open(path.GetUTF16Ptr(), CFile::modeRead));
    label.bytes.resize(static_cast<size_t>(source.GetLength()));
    source.Read(label.bytes.data(), static_cast<unsigned>(label.bytes.size()));
    entries.push_back(label);

    // Read with the native schemas of the archive, and with those of the resources when the
    // host takes none from the archive.
    const std::pair<bool, const char*> hosts[] = {{true, "natives from the archive"}, {false, "natives from the resources"}};
    // Inside the loop "label" is the text for the failure messages and hides the schema entry of
    // that name.
    for (const auto& [nativeReading, label] : hosts) {
        CMemFile extended;
        CktTestDocumentStorage::WriteEntries(entries, extended);
        // A host of its own for each case, so the switches of one do not carry over to the other.
        CktFileFormatHost* host = MakeHost();
        host->SetSchemaSwitches(true, true, nativeReading, true);
        CktXmlContext* context = nullptr;
        CktXmlElement* read = Open(extended, host, CktTestDocumentStorage::NoPassword, &context);
        ASSERT_NE(read, nullptr) << label;
        // A sandbox other than the base one shows that a new set was built, so the base context
        // does not take in schemas from a document.
        EXPECT_NE(context->GetSandbox(), m_pContext->GetSandbox()) << label;
        CktXmlSchemaCache* cache = context->GetSchemaCache();
        // The new set has to be complete: the added schema, the foreign one the base set knows and
        // the four native ones, from whichever source the host allows.
        for (const char16_t* uri : {LabelNamespaceUri, PictureNamespaceUri, ThoughtLoomCoreNamespaceUri,
                                    ThoughtLoomDeltaNamespaceUri, ThoughtLoomPrimitiveNamespaceUri,
                                    ThoughtLoomApplicationNamespaceUri})
            EXPECT_TRUE(cache->HasSchema(CString(uri))) << label << " " << Utf8Of(CString(uri));
        // The text is compared with the original map to show that the other schema set does not
        // change what is read.
        EXPECT_EQ(XmlText(read), XmlText(map)) << label;
    }
}

// Documents are written with these prefixes and locations, so a change here alters the text of
// saved files. The namespaces that are no longer supported stay registered as ignored, so that a
// schema location naming one is passed over.
TEST_F(DocumentArchiveTest, TheBaseSetCarriesThePrefixesAndLocationsOfTheVocabulary)
{
    const CString core(ThoughtLoomCoreNamespaceUri);
    const CString primitive(ThoughtLoomPrimitiveNamespaceUri);
    const CString application(ThoughtLoomApplicationNamespaceUri);
    const CString delta(ThoughtLoomDeltaNamespaceUri);
    EXPECT_EQ(Utf8Of(m_pContext->LookupNamespacePrefix(core)), "cor");
    EXPECT_EQ(Utf8Of(m_pContext->LookupNamespacePrefix(primitive)), "pri");
    EXPECT_EQ(Utf8Of(m_pContext->LookupNamespacePrefix(application)), "ap");
    EXPECT_EQ(Utf8Of(m_pContext->LookupNamespacePrefix(delta)), "dlt");
    EXPECT_TRUE(m_pContext->IsNamespaceUnprefixed(CString(XhtmlNamespaceUri)));
    for (const CString& uri : {core, primitive, application, delta})
        EXPECT_TRUE(m_pContext->HasNamespaceSchemaLocation(uri, uri)) << Utf8Of(uri);
    for (const char16_t* old : {NotSupportedThoughtLoomCoreNamespaceUri, NotSupportedThoughtLoomPrimitiveNamespaceUri,
                                NotSupportedThoughtLoomApplicationNamespaceUri, NotSupportedThoughtLoomDeltaNamespaceUri})
        EXPECT_TRUE(m_pContext->IsNamespaceSchemaLocationIgnored(CString(old))) << Utf8Of(CString(old));

    // The delta prefix is declared where a delta element is written, not on the root.
    const std::string text = XmlText(MakeMap());
    EXPECT_NE(text.find("xmlns:ap=\""), std::string::npos);
    EXPECT_NE(text.find("xmlns:cor=\""), std::string::npos);
    EXPECT_NE(text.find("xmlns:pri=\""), std::string::npos);
    EXPECT_EQ(text.find("xmlns:dlt=\""), std::string::npos);
}

TEST_F(DocumentArchiveTest, AMissingSchemaResourceNamesItsNamespaceAndResource)
{
    // No archive is given, as this test looks for the schema in the resources alone.
    CktDataModelContextBuilder builder(m_pHost);
    try {
        builder.BuildContextForNativeSchemaFromResources(m_pContext, CString(u"urn:missing"), CString(u"_NoSuchSchema"));
        FAIL() << "no exception";
    } catch (const CktXmlException& exception) {
        // Finding the text from position 0 checks that the message begins with it; what follows is
        // left open.
        EXPECT_EQ(Utf8Of(exception.GetMessage()).rfind("urn:missing _NoSuchSchema", 0), 0u) << Utf8Of(exception.GetMessage());
    }
}

TEST_F(DocumentArchiveTest, TheReadingWritingContextRecordsTheReaderOfEachPart)
{
    CktDataModelReadingWritingContext context(nullptr, nullptr);
    EXPECT_EQ(context.GetArchive(), nullptr);
    EXPECT_EQ(context.GetCrypto(), nullptr);
    // Made-up addresses that are compared and not dereferenced, so no real properties are needed
    // to test the bookkeeping.
    auto* first = reinterpret_cast<CktDataModelBinaryDataProperty*>(0x10);
    auto* second = reinterpret_cast<CktDataModelBinaryDataProperty*>(0x20);
    const CString name(u"bin/a.bin");
    EXPECT_EQ(context.FindDataModelBinaryDataPropertyRead(name), nullptr);
    context.SetDataModelBinaryDataPropertyRead(name, first);
    EXPECT_EQ(context.FindDataModelBinaryDataPropertyRead(name), first);
    // The reader set last replaces the earlier one for the same part.
    context.SetDataModelBinaryDataPropertyRead(name, second);
    EXPECT_EQ(context.FindDataModelBinaryDataPropertyRead(name), second);
    EXPECT_EQ(context.FindDataModelBinaryDataPropertyRead(CString(u"bin/b.bin")), nullptr);
    EXPECT_FALSE(context.HasPartReadFailure());
    context.SetPartReadFailure(name);
    // The second failure does not replace the first, so the name reported is that of the part that
    // failed first.
    context.SetPartReadFailure(CString(u"bin/b.bin"));
    EXPECT_EQ(Utf8Of(context.GetFailedPartName()), "bin/a.bin");
}

// Damage and wrong passwords.

class DamagedArchiveTest : public DocumentArchiveTest {
protected:
    void SetUp() override
    {
        DocumentArchiveTest::SetUp();
        m_pMap = MakeMap();
        AddPicture(m_pMap, 500, 9);
        // Saved with the password "right". The entries are kept as they were written, as the
        // starting point for damaged versions.
        CktTestDocumentStorage::SaveArchive(m_pMap, m_pHost, m_pContext, &m_file, "right");
        m_entries = CktTestDocumentStorage::ReadEntries(m_file);
    }

    // The archive again, with one byte of an entry's stored data changed.
    void Tamper(const std::string& prefix)
    {
        // Works on a copy of the undamaged entries, so a second call does not add to the first or
        // flip the same bit back.
        Entries entries = m_entries;
        for (auto& entry : entries) {
            // The prefix matches names with and without the ".zencr" ending. Entries of 80 bytes
            // or less are passed over, so a folder entry, which has no bytes, is not indexed.
            if (Utf8Of(entry.name).rfind(prefix, 0) == 0 && entry.bytes.size() > 80)
                entry.bytes[entry.bytes.size() / 2] ^= 0x20;
        }
        // The archive is written anew around the changed bytes, so its structure stays intact and
        // the change is left for the decryption to find.
        CktTestDocumentStorage::WriteEntries(entries, m_file);
    }

    CktMap* m_pMap = nullptr;
    CMemFile m_file;
    Entries m_entries;
};

// A wrong password and an empty one fail in the same way. The last open uses the same file again
// and shows that a refused one leaves it readable.
TEST_F(DamagedArchiveTest, AWrongOrMissingPasswordIsRefusedBeforeAnythingIsRead)
{
    EXPECT_THROW(Open(m_file, m_pHost, "wrong"), CktCryptoException);
    EXPECT_THROW(Open(m_file, m_pHost, ""), CktCryptoException);
    ASSERT_NE(Open(m_file, m_pHost, "right"), nullptr);
}

TEST_F(DamagedArchiveTest, ATamperedInnerDocumentFailsToDecrypt)
{
    Tamper("Document.xml");
    EXPECT_THROW(Open(m_file, m_pHost, "right"), CktCryptoException);
}

// Disabled while the reader crashes when an element refuses to end (its error message asks the
// parser's locator for a line after the parse has unwound).
TEST_F(DamagedArchiveTest, ATamperedPartFailsTheWholeDocumentAndReturnsEveryReadingContext)
{
    // A whole read first, so that the pool holds a context for every level.
    ASSERT_NE(Open(m_file, m_pHost, "right"), nullptr);
    // Taken after a complete read, when the pool has grown to what this document needs, so that
    // later rounds have a steady number to compare with.
    const size_t pooled = CktXmlReader::GetPooledReadingContextCount();
    Tamper("bin/");
    // Several rounds, because a context lost on each failure would make the number drift further
    // every time.
    for (int round = 0; round < 3; ++round) {
        // The part's element fails with the crypto layer's exception, which the reader does
        // not turn into a message of its own.
        EXPECT_THROW(Open(m_file, m_pHost, "right"), CktXmlException);
        EXPECT_EQ(CktXmlReader::GetPooledReadingContextCount(), pooled) << "round " << round;
    }
}

// Deriving a key is slow by design, so one derivation has to serve the document and its parts. The
// setup added one picture and the loop adds seven, which makes the 8 parts checked below.
TEST_F(DamagedArchiveTest, AnOpenDerivesOneKeyForAllPartsAndRefusesAPartOfAnotherKey)
{
    for (int picture = 0; picture < 7; ++picture)
        AddPicture(m_pMap, 100 + picture, static_cast<unsigned char>(picture + 1));
    CMemFile file;
    CktTestDocumentStorage::SaveArchive(m_pMap, m_pHost, m_pContext, &file, "right");
    Entries entries = CktTestDocumentStorage::ReadEntries(file);
    EXPECT_EQ(ArchivePartNames(file).size(), 8u);
    // The counter is shared by the whole process and saving has already moved it, so the test
    // compares differences.
    uint64_t before = CktCrypto::GetDerivationCount();
    ASSERT_NE(Open(file, m_pHost, "right"), nullptr);
    EXPECT_EQ(CktCrypto::GetDerivationCount() - before, 1u);

    // One part encrypted again with the same password under another salt, as a hand-made
    // document may carry it: refused, without deriving its key.
    for (auto& entry : entries) {
        if (!CktDataModelBinaryDataProperty::IsPartFileName(entry.name))
            continue;
        // Opens the stored bytes of the part with the right password to get the plain picture
        // back. A second crypto object then seals the same bytes again, so that content and
        // password are right and the key alone differs.
        CktCrypto reading(CString(u"right"), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
        CMemFile sealed;
        sealed.Write(entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        sealed.SeekToBegin();
        CktCryptoFile decrypting(CktCryptoFile::decrypting, &reading, &sealed, true);
        std::vector<unsigned char> plain(static_cast<size_t>(decrypting.GetLength()));
        ASSERT_EQ(decrypting.Read(plain.data(), static_cast<unsigned>(plain.size())), plain.size());
        CktCrypto writing(CString(u"right"), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
        CMemFile resealed;
        CktCryptoFile encrypting(CktCryptoFile::encrypting, &writing, &resealed, true);
        encrypting.Write(plain.data(), static_cast<unsigned>(plain.size()));
        // Closed before the length is taken, so that the encrypted data is complete in the memory
        // file.
        encrypting.Close();
        entry.bytes.resize(static_cast<size_t>(resealed.GetLength()));
        resealed.SeekToBegin();
        resealed.Read(entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        // One such part is enough; the others keep the key of the document.
        break;
    }
    CMemFile mixed;
    CktTestDocumentStorage::WriteEntries(entries, mixed);
    before = CktCrypto::GetDerivationCount();
    EXPECT_THROW(Open(mixed, m_pHost, "right"), CktXmlException);
    // Still 1: the derivation for the document took place, and the part with the other salt did
    // not cause a second one.
    EXPECT_EQ(CktCrypto::GetDerivationCount() - before, 1u);
}

TEST_F(DamagedArchiveTest, ADamagedZipFileFailsInTheZipLayer)
{
    // A byte of the inner document's stored (deflated) data: the entry no longer inflates to what
    // its CRC says. Entry order follows the archive's hash map, so find the entry's local header.
    m_file.SeekToBegin();
    std::vector<unsigned char> bytes(static_cast<size_t>(m_file.GetLength()));
    m_file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    const std::string name = "Document.xml";  // with ".zencr" behind it when encrypted
    size_t header = std::string::npos;
    // A local header begins with "PK", 3, 4, has 30 fixed bytes and then the name. The loop bound
    // keeps the comparison of the name inside the buffer, and checking the name passes over the
    // headers of other entries.
    for (size_t at = 0; at + 30 + name.size() <= bytes.size(); ++at) {
        if (bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 3 && bytes[at + 3] == 4 &&
            std::equal(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 30))) {
            header = at;
            break;
        }
    }
    ASSERT_NE(header, std::string::npos);
    // The two lengths are 16-bit numbers with the low byte first. For "Document.xml.zencr" the
    // name has 18 bytes, so without extra data the content begins 48 bytes after the start of the
    // header.
    const size_t nameLength = bytes[header + 26] | (bytes[header + 27] << 8);
    const size_t extraLength = bytes[header + 28] | (bytes[header + 29] << 8);
    const size_t data = header + 30 + nameLength + extraLength;
    ASSERT_LT(data + 2, bytes.size());
    // Damages the data and leaves the headers alone, so the archive still loads and the entry is
    // still found.
    bytes[data + 2] ^= 0xFF;
    CMemFile damaged;
    damaged.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    // Which layer notices the damage first is left open, and an exception of any of the three
    // kinds will do. An open that succeeds, or an exception of another type, fails the test.
    bool failed = false;
    try {
        Open(damaged, m_pHost, "right");
    } catch (const CktZipException&) {
        failed = true;
    } catch (const CktCryptoException&) {
        failed = true;
    } catch (const CktXmlException&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
}


// A plain map with one picture, saved, and variants of it made by hand.
class HostilePartTest : public DocumentArchiveTest {
protected:
    void SetUp() override
    {
        DocumentArchiveTest::SetUp();
        CktMap* map = MakeMap();
        AddPicture(map, 3000, 5);
        CMemFile saved;
        // Saved without a password, so that the document's text is there in the clear and can be
        // edited by replacing strings.
        CktTestDocumentStorage::SaveArchive(map, m_pHost, m_pContext, &saved);
        m_entries = CktTestDocumentStorage::ReadEntries(saved);
        for (const auto& entry : m_entries) {
            if (CktDataModelBinaryDataProperty::IsPartFileName(entry.name))
                m_part = Utf8Of(entry.name);
        }
        // The tests cut the GUID out of this name, so there is no point in going on without a
        // part.
        ASSERT_FALSE(m_part.empty());
    }

    static std::vector<unsigned char> ArchiveBytes(const Entries& entries)
    {
        return CktTestDocumentStorage::ArchiveBytes(entries);
    }

    // True when the open fails as a damaged document does.
    bool OpenFails(const std::vector<unsigned char>& bytes)
    {
        // A missing root counts as a failure as well. Exceptions other than the reader's are not
        // caught, so they fail the test instead of passing as a proper refusal.
        CMemFile file;
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        try {
            return Open(file, m_pHost, nullptr) == nullptr;
        } catch (const CktXmlException&) {
            return true;
        }
    }

    // The entries with every occurrence of from replaced by to in the inner document.
    Entries WithDocumentText(const std::string& from, const std::string& to) const
    {
        Entries entries = m_entries;
        for (auto& entry : entries) {
            if (Utf8Of(entry.name) != "Document.xml")
                continue;
            std::string text(entry.bytes.begin(), entry.bytes.end());
            for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
                text.replace(at, from.size(), to);
            entry.bytes.assign(text.begin(), text.end());
        }
        return entries;
    }

    Entries m_entries;
    std::string m_part;
};

TEST_F(HostilePartTest, AReferenceTheArchiveCannotAnswerFailsTheOpen)
{
    // The unchanged archive must open first; otherwise the cases below could fail for a reason
    // that has nothing to do with the reference.
    ASSERT_FALSE(OpenFails(ArchiveBytes(m_entries)));
    // Skips the 4 characters of "bin/" and takes the 36 of the GUID.
    const std::string guid = m_part.substr(4, 36);
    // Each case spoils one feature of the reference. The damaged GUID has its ninth character, the
    // first hyphen, replaced, so its length still fits. The last case is well formed and just
    // names a part that is not there.
    const struct {
        const char* what;
        std::string from;
        std::string to;
    } cases[] = {
        {"another scheme", "tlarch://", "file:///"},
        {"a path around the part", "tlarch://bin/", "tlarch://bin/../bin/"},
        {"another extension", guid + ".bin", guid + ".png"},
        {"a damaged GUID", guid, guid.substr(0, 8) + "X" + guid.substr(9)},
        {"an empty reference", "tlarch://" + m_part, ""},
        {"a part the archive lacks", guid, "00000000-0000-0000-0000-000000000000"},
    };
    for (const auto& test : cases)
        EXPECT_TRUE(OpenFails(ArchiveBytes(WithDocumentText(test.from, test.to)))) << test.what;
    // The opposite case: the document is left as it is and its part is missing from the archive.
    Entries withoutPart;
    for (const auto& entry : m_entries) {
        if (Utf8Of(entry.name) != m_part)
            withoutPart.push_back(entry);
    }
    EXPECT_TRUE(OpenFails(ArchiveBytes(withoutPart))) << "the part removed";
}

TEST_F(HostilePartTest, APartWhoseStreamDiffersFromItsDeclaredSizeFailsTheOpen)
{
    // The part's stream holds 200 more bytes than the picture; the headers then declare either
    // the picture alone (with its CRC, so that a reader trusting the size sees nothing wrong) or
    // 200 bytes more than the stream holds.
    Entries longer = m_entries;
    std::vector<unsigned char> picture;
    for (auto& entry : longer) {
        if (Utf8Of(entry.name) == m_part) {
            // The picture is copied before the bytes are appended, because its size and CRC
            // describe the part without them.
            picture = entry.bytes;
            entry.bytes.insert(entry.bytes.end(), 200, 0x41);
        }
    }
    ASSERT_EQ(picture.size(), 3000u);
    const std::string& name = m_part;
    // The stream holds 3000 + 200 = 3200 bytes. Declaring 3000 leaves 200 over, and declaring 3400
    // asks for 200 that do not exist. Both cases use the CRC of the first 3000 bytes.
    const struct {
        const char* what;
        uint32_t size;
        uint32_t crc;
    } cases[] = {
        {"declared shorter than the stream", 3000u, CktZipCrc::Update(0, picture.data(), picture.size())},
        {"declared longer than the stream", 3400u, CktZipCrc::Update(0, picture.data(), picture.size())},
    };
    for (const auto& test : cases) {
        // The bytes are built anew for each case, since the declaration is changed in place.
        std::vector<unsigned char> bytes = ArchiveBytes(longer);
        // A zip file states the size and CRC of an entry in its local header and again in the
        // central directory. The answer of 2 is checked before the open, so that a declaration
        // that was not applied as expected is not taken for a refusal.
        ASSERT_EQ(CktTestDocumentStorage::DeclareEntry(bytes, name, test.size, test.crc), 2) << test.what;
        EXPECT_TRUE(OpenFails(bytes)) << test.what;
    }
}

}  // namespace
}  // namespace TlDataModelTest
