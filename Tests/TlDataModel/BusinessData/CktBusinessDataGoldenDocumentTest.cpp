// Business data other than tables, checked in as written by the program: a map archive and the
// same map as plain XML (Tests/Fixtures/Documents/BusinessDataAttributes.*): an attribute box
// with nested groups and a value of every format, custom business data with its picture, and
// chart options with a preview picture. Each opens and is written back as it was.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='BusinessDataGoldenDocumentTest.*'
// and check in what it wrote.
#include "AttributeBoxTestSupport.h"
#include "CMemFile.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapModelTestSupport.h"
#include "MapView/GoldenDocumentTestSupport.h"

#include <string>

namespace TlDataModelTest {
namespace {

const char BusinessDataArchiveName[] = "Documents/BusinessDataAttributes.tlap";
const char BusinessDataXmlName[] = "Documents/BusinessDataAttributes.xtlap";

class BusinessDataGoldenDocumentTest : public GoldenDocumentTest {
protected:
    CktMap* BuildBusinessData()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        CktTopic* central = map->GetTopicProperty()->GetTopic();
        CktTopic* first = central->AddSubTopic(nullptr);
        FillTestBusinessData(first, central->AddSubTopic(nullptr));
        return map;
    }
};

TEST_F(BusinessDataGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildBusinessData(), BusinessDataArchiveName, BusinessDataXmlName);
}

TEST_F(BusinessDataGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(BusinessDataXmlName);
}

TEST_F(BusinessDataGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(BusinessDataArchiveName, BuildBusinessData());
}

class BusinessDataDocumentTest : public UtcMapModelTest {};

TEST_F(BusinessDataDocumentTest, UndoThenRedoOfTheBusinessDataGivesTheSameXml)
{
    CktMap* map = MakeDocumentMap();
    CktTopic* first = Central(map)->AddSubTopic(nullptr);
    CktTopic* second = Central(map)->AddSubTopic(nullptr);
    ExpectUndoAndRedo(map, [&] { FillTestBusinessData(first, second); });
}

TEST_F(BusinessDataDocumentTest, ThePicturesArePartsOfTheArchiveAndTheArchivePassesItsSchemas)
{
    CktMap* map = MakeDocumentMap();
    CktTopic* first = Central(map)->AddSubTopic(nullptr);
    FillTestBusinessData(first, Central(map)->AddSubTopic(nullptr));
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pMapHost, m_pMapContext, &archive);
    size_t parts = 0;
    std::string document;
    for (const auto& entry : CktTestDocumentStorage::ReadEntries(archive)) {
        const std::string name = Utf8Of(entry.name);
        if (name.rfind("bin/", 0) == 0 && name.size() > 4)
            ++parts;
        if (name.rfind("Document.", 0) == 0)
            document.assign(entry.bytes.begin(), entry.bytes.end());
    }
    EXPECT_EQ(2u, parts);
    const size_t custom = document.find("<ap:CustomBusinessDataImage");
    const size_t preview = document.find("<ap:ChartPreviewImage");
    ASSERT_NE(std::string::npos, custom);
    ASSERT_NE(std::string::npos, preview);
    EXPECT_NE(std::string::npos, document.find("tlarch://bin/", custom));
    EXPECT_NE(std::string::npos, document.find("tlarch://bin/", preview));
    EXPECT_EQ(std::string::npos, document.find("<cor:Base64>"));
    ExpectSameMapFromArchive(map);
}

}  // namespace
}  // namespace TlDataModelTest
