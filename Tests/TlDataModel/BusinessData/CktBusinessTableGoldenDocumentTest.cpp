// A map with a topic table, checked in as written by the program: a map archive and the same
// map as plain XML (Tests/Fixtures/Documents/BusinessTable.*). Each opens and is written back as
// it was, so files users saved keep opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='BusinessTableGoldenDocumentTest.*'
// and check in what it wrote.
#include "CktBusinessDataGroupProperty.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "MapView/GoldenDocumentTestSupport.h"
#include "TableTestSupport.h"

namespace TlDataModelTest {
namespace {

const char BusinessTableArchiveName[] = "Documents/BusinessTable.tlap";
const char BusinessTableXmlName[] = "Documents/BusinessTable.xtlap";

class BusinessTableGoldenDocumentTest : public GoldenDocumentTest {
protected:
    // A sub-topic with a table: texts, numbers, a comment and formulas, every kind of format
    // range, chart ranges and view data.
    CktMap* BuildBusinessTable()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        CktTopic* topic = map->GetTopicProperty()->GetTopic()->AddSubTopic(nullptr);
        FillTestTable(topic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty());
        return map;
    }
};

TEST_F(BusinessTableGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildBusinessTable(), BusinessTableArchiveName, BusinessTableXmlName);
}

TEST_F(BusinessTableGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(BusinessTableXmlName);
}

TEST_F(BusinessTableGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(BusinessTableArchiveName, BuildBusinessTable());
}

}  // namespace
}  // namespace TlDataModelTest
