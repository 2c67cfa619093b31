// The whole map of MapViewTest::BuildWholeMap, checked in as written by the program: a map
// archive and the same map as plain XML (Tests/Fixtures/Documents/WholeMap.*). Each opens and
// is written back as it was, so files users saved keep opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='MapGoldenDocumentTest.*'
// and check in what it wrote.
#include "CMemFile.h"
#include "CktMap.h"
#include "MapView/MapViewTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

const char GoldenArchiveName[] = "Documents/WholeMap.tlap";
const char GoldenXmlName[] = "Documents/WholeMap.xtlap";

std::vector<unsigned char> GoldenBytesOf(CMemFile& file)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

std::vector<unsigned char> GoldenReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void GoldenFill(CMemFile& file, const std::vector<unsigned char>& bytes)
{
    file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    file.SeekToBegin();
}

bool GoldenWritingAsked()
{
    const char* value = std::getenv("TL_WRITE_GOLDEN_DOCUMENTS");
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

class MapGoldenDocumentTest : public MapReadBackTest {
protected:
    // The document read from the bytes with the reading host; tracked with its context.
    CktXmlElement* OpenArchive(const std::vector<unsigned char>& bytes, CktXmlContext*& context)
    {
        CMemFile file;
        GoldenFill(file, bytes);
        context = nullptr;
        CktXmlElement* read = CktTestDocumentStorage::OpenArchive(&file, m_pReadHost, kDocumentTypeMapArchive,
                                                                   CktTestDocumentStorage::NoPassword, context);
        TrackContext(context);
        return Track(read);
    }
    CktXmlElement* OpenRaw(const std::vector<unsigned char>& bytes)
    {
        CMemFile file;
        GoldenFill(file, bytes);
        CktXmlContext* context = nullptr;
        CktXmlElement* read = CktTestDocumentStorage::OpenRaw(&file, m_pReadHost, context);
        TrackContext(context);
        return Track(read);
    }
};

TEST_F(MapGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!GoldenWritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    CktMap* map = BuildWholeMap().map;
    // Written as the program saves a map: the archive, and the plain XML form.
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pViewHost, m_pViewContext, &archive);
    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::vector<unsigned char>>{GoldenArchiveName, GoldenBytesOf(archive)},
          std::pair<std::string, std::vector<unsigned char>>{GoldenXmlName, GoldenBytesOf(raw)}}) {
        std::ofstream out(FixturePath(name.c_str()), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }
}

TEST_F(MapGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    const std::vector<unsigned char> golden = GoldenReadFile(FixturePath(GoldenXmlName));
    ASSERT_FALSE(golden.empty()) << GoldenXmlName;
    CktXmlElement* read = OpenRaw(golden);
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(&CktMap::classCktMap, read->GetRuntimeClass());
    CMemFile written;
    CktTestDocumentStorage::SaveRaw(read, &written);
    const std::vector<unsigned char> again = GoldenBytesOf(written);
    EXPECT_TRUE(golden == again) << std::string(golden.begin(), golden.end()) << "\n"
                                 << std::string(again.begin(), again.end());
}

// The document entry is written back byte for byte, and every entry keeps its name, comment,
// attributes and flags. A schema entry is the one the document came with or the one the
// program writes with every map today (the bundle's schemas grow with the vocabulary; the
// document does not change with them). Folder entries carry the time of the save and are
// compared by name only.
TEST_F(MapGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    const std::vector<unsigned char> golden = GoldenReadFile(FixturePath(GoldenArchiveName));
    ASSERT_FALSE(golden.empty()) << GoldenArchiveName;
    CktXmlContext* context = nullptr;
    CktXmlElement* read = OpenArchive(golden, context);
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(&CktMap::classCktMap, read->GetRuntimeClass());
    CMemFile written;
    CktTestDocumentStorage::SaveArchive(read, m_pReadHost, context, &written);
    CMemFile goldenFile;
    GoldenFill(goldenFile, golden);
    const std::vector<CktTestDocumentStorage::Entry> before = CktTestDocumentStorage::ReadEntries(goldenFile);
    const std::vector<CktTestDocumentStorage::Entry> after = CktTestDocumentStorage::ReadEntries(written);

    CMemFile fresh;
    CktTestDocumentStorage::SaveArchive(BuildWholeMap().map, m_pViewHost, m_pViewContext, &fresh);
    const std::vector<CktTestDocumentStorage::Entry> current = CktTestDocumentStorage::ReadEntries(fresh);

    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(current.size(), after.size());
    bool sawDocument = false;
    for (size_t i = 0; i < before.size(); ++i) {
        const std::string name = Utf8Of(before[i].name);
        EXPECT_EQ(name, Utf8Of(after[i].name));
        EXPECT_EQ(Utf8Of(before[i].comment), Utf8Of(after[i].comment)) << name;
        EXPECT_EQ(before[i].internalAttributes, after[i].internalAttributes) << name;
        EXPECT_EQ(before[i].externalAttributes, after[i].externalAttributes) << name;
        EXPECT_EQ(before[i].flags, after[i].flags) << name;
        if (name.rfind("xsd/", 0) == 0) {
            EXPECT_TRUE(after[i].bytes == current[i].bytes || after[i].bytes == before[i].bytes) << name;
        } else {
            sawDocument = sawDocument || name == "Document.xml";
            EXPECT_TRUE(before[i].bytes == after[i].bytes)
                << name << "\n"
                << std::string(before[i].bytes.begin(), before[i].bytes.end()) << "\n"
                << std::string(after[i].bytes.begin(), after[i].bytes.end());
        }
    }
    EXPECT_TRUE(sawDocument);
}

}  // namespace
}  // namespace TlDataModelTest
