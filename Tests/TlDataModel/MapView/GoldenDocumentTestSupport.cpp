/*
 * Checks that stored documents are read and written back unchanged, both as archives and as plain
 * XML, and can write those stored files anew from a map. A stored file is loaded as bytes, put
 * into a memory file, opened through the test storage, saved again and compared with the bytes it
 * came from. Plain XML must match byte for byte, while an archive is compared entry by entry,
 * because some of its contents change with every save. The fixture fixes the time zone for the
 * length of each test.
 */
#include "MapView/GoldenDocumentTestSupport.h"

#include "CMemFile.h"
#include "CktMap.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <utility>

namespace TlDataModelTest {

namespace GoldenDocumentSupport {

std::vector<unsigned char> BytesOf(CMemFile& file)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(file.GetLength()));
    // The position may stand at the end after writing, so it is moved to the start before reading.
    // An empty file is not read at all and gives an empty vector.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

// A file that is missing or cannot be opened gives an empty vector and no error, so the callers
// assert that the result is not empty.
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fill(CMemFile& file, const std::vector<unsigned char>& bytes)
{
    file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    // Writing leaves the position at the end. Without going back, the next reader would find
    // nothing.
    file.SeekToBegin();
}

}  // namespace GoldenDocumentSupport

void GoldenDocumentTest::SetUp()
{
    MapReadBackTest::SetUp();
    // Local times come out the same on every machine when the zone is fixed. The C library takes
    // over a changed TZ only for certain when tzset is called.
    setenv("TZ", "UTC", 1);
    tzset();
}

void GoldenDocumentTest::TearDown()
{
    MapReadBackTest::TearDown();
    unsetenv("TZ");
    tzset();
}

bool GoldenDocumentTest::WritingAsked()
{
    // Unset, empty and "0" mean no; any other value means yes, so "1" and "no" both ask for
    // writing.
    const char* value = std::getenv("TL_WRITE_GOLDEN_DOCUMENTS");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

CktXmlElement* GoldenDocumentTest::OpenArchive(const std::vector<unsigned char>& bytes, CktXmlContext*& context)
{
    CMemFile file;
    GoldenDocumentSupport::Fill(file, bytes);
    // The context is handed back to the caller, who needs it to save the same document again. It
    // is set to null first, so it has a defined value if opening fails.
    context = nullptr;
    CktXmlElement* read = CktTestDocumentStorage::OpenArchive(&file, m_pReadHost, kDocumentTypeMapArchive,
                                                               CktTestDocumentStorage::NoPassword, context);
    TrackContext(context);
    return Track(read);
}

CktXmlElement* GoldenDocumentTest::OpenRaw(const std::vector<unsigned char>& bytes)
{
    CMemFile file;
    GoldenDocumentSupport::Fill(file, bytes);
    // The context is not handed back here, because saving as plain XML takes only the element.
    CktXmlContext* context = nullptr;
    CktXmlElement* read = CktTestDocumentStorage::OpenRaw(&file, m_pReadHost, context);
    TrackContext(context);
    return Track(read);
}

void GoldenDocumentTest::WriteGolden(CktMap* map, const char* archiveName, const char* xmlName)
{
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pViewHost, m_pViewContext, &archive);
    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    // Both forms are made in memory before a file is touched. Each file is opened with trunc, so a
    // shorter document leaves no rest of the old one, and the first failed write ends the
    // function.
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::vector<unsigned char>>{archiveName, GoldenDocumentSupport::BytesOf(archive)},
          std::pair<std::string, std::vector<unsigned char>>{xmlName, GoldenDocumentSupport::BytesOf(raw)}}) {
        std::ofstream out(FixturePath(name.c_str()), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }
}

void GoldenDocumentTest::ExpectPlainXmlWrittenBack(const char* xmlName)
{
    const std::vector<unsigned char> golden = GoldenDocumentSupport::ReadFile(FixturePath(xmlName));
    ASSERT_FALSE(golden.empty()) << xmlName;
    CktXmlElement* read = OpenRaw(golden);
    ASSERT_NE(nullptr, read);
    // The exact class is asked for, so a map read as some general element would fail here and not
    // pass by chance on equal bytes.
    ASSERT_EQ(&CktMap::classCktMap, read->GetRuntimeClass());
    CMemFile written;
    CktTestDocumentStorage::SaveRaw(read, &written);
    const std::vector<unsigned char> again = GoldenDocumentSupport::BytesOf(written);
    // The bytes are compared as a whole and shown as text on failure, which is easier to read than
    // a list of differing numbers.
    EXPECT_TRUE(golden == again) << std::string(golden.begin(), golden.end()) << "\n"
                                 << std::string(again.begin(), again.end());
}

namespace GoldenDocumentSupport {

// An entry holding a binary part; the writer names parts afresh on every save.
bool IsPart(const CktTestDocumentStorage::Entry& entry)
{
    const std::string name = Utf8Of(entry.name);
    // The prefix and the suffix take 4 characters each, so more than 8 means at least one
    // character between them: "bin/a.bin" is a part, "bin/.bin" is not.
    return name.size() > 8 && name.rfind("bin/", 0) == 0 && name.compare(name.size() - 4, 4, ".bin") == 0;
}

// The document with each part reference replaced by the bytes of the part it names.
std::string WithPartsInline(const std::vector<unsigned char>& document, const std::vector<CktTestDocumentStorage::Entry>& entries)
{
    std::string text(document.begin(), document.end());
    for (const CktTestDocumentStorage::Entry& entry : entries) {
        if (!IsPart(entry))
            continue;
        const std::string reference = "tlarch://" + Utf8Of(entry.name);
        const std::string inline_ = "tlarch:[" + std::string(entry.bytes.begin(), entry.bytes.end()) + "]";
        // The search goes on behind the inserted text, so bytes of a part that happen to contain
        // the same reference are not replaced again, which could go on without end.
        for (size_t at = text.find(reference); at != std::string::npos; at = text.find(reference, at + inline_.size()))
            text.replace(at, reference.size(), inline_);
    }
    return text;
}

// The parts as (bytes, attributes, flags), sorted, each expected to be named by its comment.
std::vector<std::string> PartsOf(const std::vector<CktTestDocumentStorage::Entry>& entries)
{
    std::vector<std::string> parts;
    for (const CktTestDocumentStorage::Entry& entry : entries) {
        if (!IsPart(entry))
            continue;
        EXPECT_EQ("tlarch://" + Utf8Of(entry.name), Utf8Of(entry.comment));
        parts.push_back(std::string(entry.bytes.begin(), entry.bytes.end()) + "|" + std::to_string(entry.internalAttributes) +
                        "|" + std::to_string(entry.externalAttributes) + "|" + std::to_string(entry.flags));
    }
    // Parts get new names on each save, so their order in the archive says nothing. Sorting makes
    // the lists comparable, and parts with equal contents still count separately.
    std::sort(parts.begin(), parts.end());
    return parts;
}

// The order of the remaining entries is kept, since the comparison below pairs them by position.
std::vector<CktTestDocumentStorage::Entry> WithoutParts(const std::vector<CktTestDocumentStorage::Entry>& entries)
{
    std::vector<CktTestDocumentStorage::Entry> kept;
    for (const CktTestDocumentStorage::Entry& entry : entries)
        if (!IsPart(entry))
            kept.push_back(entry);
    return kept;
}

}  // namespace GoldenDocumentSupport

// Folder entries carry the time of the save and are compared by name only. Binary parts are
// named afresh on every save: they are compared by their bytes, and the document with each
// reference replaced by the bytes of its part.
void GoldenDocumentTest::ExpectArchiveWrittenBack(const char* archiveName, CktMap* current)
{
    const std::vector<unsigned char> golden = GoldenDocumentSupport::ReadFile(FixturePath(archiveName));
    ASSERT_FALSE(golden.empty()) << archiveName;
    CktXmlContext* context = nullptr;
    CktXmlElement* read = OpenArchive(golden, context);
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(&CktMap::classCktMap, read->GetRuntimeClass());
    CMemFile written;
    // Saved with the context the archive was opened with, so the read document is written back
    // under the conditions it was read in.
    CktTestDocumentStorage::SaveArchive(read, m_pReadHost, context, &written);
    CMemFile goldenFile;
    GoldenDocumentSupport::Fill(goldenFile, golden);
    const std::vector<CktTestDocumentStorage::Entry> allBefore = CktTestDocumentStorage::ReadEntries(goldenFile);
    const std::vector<CktTestDocumentStorage::Entry> allAfter = CktTestDocumentStorage::ReadEntries(written);
    EXPECT_EQ(GoldenDocumentSupport::PartsOf(allBefore), GoldenDocumentSupport::PartsOf(allAfter));

    CMemFile fresh;
    // The map as built now is saved as well, to supply the current schema files for the
    // comparison.
    CktTestDocumentStorage::SaveArchive(current, m_pViewHost, m_pViewContext, &fresh);
    const std::vector<CktTestDocumentStorage::Entry> today =
        GoldenDocumentSupport::WithoutParts(CktTestDocumentStorage::ReadEntries(fresh));
    const std::vector<CktTestDocumentStorage::Entry> before = GoldenDocumentSupport::WithoutParts(allBefore);
    const std::vector<CktTestDocumentStorage::Entry> after = GoldenDocumentSupport::WithoutParts(allAfter);

    // The loop uses one index for all three lists, so their sizes must agree before it starts. An
    // entry that moved fails the name check.
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(today.size(), after.size());
    bool sawDocument = false;
    for (size_t i = 0; i < before.size(); ++i) {
        const std::string name = Utf8Of(before[i].name);
        EXPECT_EQ(name, Utf8Of(after[i].name));
        EXPECT_EQ(Utf8Of(before[i].comment), Utf8Of(after[i].comment)) << name;
        EXPECT_EQ(before[i].internalAttributes, after[i].internalAttributes) << name;
        EXPECT_EQ(before[i].externalAttributes, after[i].externalAttributes) << name;
        EXPECT_EQ(before[i].flags, after[i].flags) << name;
        if (name.rfind("xsd/", 0) == 0) {
            // A schema entry may hold either what the current save writes or what the stored
            // archive held; anything else fails.
            EXPECT_TRUE(after[i].bytes == today[i].bytes || after[i].bytes == before[i].bytes) << name;
        } else if (name == "Document.xml") {
            sawDocument = true;
            // Each document is resolved with the entries of its own archive, because the same part
            // has a different name in the two.
            EXPECT_EQ(GoldenDocumentSupport::WithPartsInline(before[i].bytes, allBefore),
                      GoldenDocumentSupport::WithPartsInline(after[i].bytes, allAfter));
        } else {
            EXPECT_TRUE(before[i].bytes == after[i].bytes)
                << name << "\n"
                << std::string(before[i].bytes.begin(), before[i].bytes.end()) << "\n"
                << std::string(after[i].bytes.begin(), after[i].bytes.end());
        }
    }
    // Without this an archive that lacked the document on both sides would pass with its main
    // content never compared.
    EXPECT_TRUE(sawDocument);
}

}  // namespace TlDataModelTest
