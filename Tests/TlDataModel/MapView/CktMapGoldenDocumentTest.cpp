// The whole map of MapViewTest::BuildWholeMap, checked in as written by the program: a map
// archive and the same map as plain XML (Tests/Fixtures/Documents/WholeMap.*). Each opens and
// is written back as it was, so files users saved keep opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='MapGoldenDocumentTest.*'
// and check in what it wrote.
#include "MapView/GoldenDocumentTestSupport.h"

namespace TlDataModelTest {
namespace {

const char WholeMapArchiveName[] = "Documents/WholeMap.tlap";
const char WholeMapXmlName[] = "Documents/WholeMap.xtlap";

class MapGoldenDocumentTest : public GoldenDocumentTest {};

TEST_F(MapGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildWholeMap().map, WholeMapArchiveName, WholeMapXmlName);
}

TEST_F(MapGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(WholeMapXmlName);
}

TEST_F(MapGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(WholeMapArchiveName, BuildWholeMap().map);
}

}  // namespace
}  // namespace TlDataModelTest
