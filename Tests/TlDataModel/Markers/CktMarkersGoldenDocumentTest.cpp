// A small map of markers, checked in as written by the program: a map archive and the same map
// as plain XML (Tests/Fixtures/Documents/Markers.*). Each opens and is written back as it was,
// so files users saved keep opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='MarkersGoldenDocumentTest.*'
// and check in what it wrote.
#include "CktCustomIconImageDataProperty.h"
#include "CktIconsGroupProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "MapView/GoldenDocumentTestSupport.h"
#include "Markers/MarkerTestSupport.h"

namespace TlDataModelTest {
namespace {

const char MarkersArchiveName[] = "Documents/Markers.tlap";
const char MarkersXmlName[] = "Documents/Markers.xtlap";

class MarkersGoldenDocumentTest : public GoldenDocumentTest {
protected:
    // A legend of every kind, with sets, options and names; topics with stock and custom icons
    // (one picture on two topics) and text labels.
    CktMap* BuildMarkers()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        CktFakePicture starPicture("star", 3.0f, 3.0f);
        CktFakePicture moonPicture("moon", 2.0f, 2.0f);
        FillTestLegend(map->GetMarkersSetGroupProperty(), moonPicture, starPicture, false);

        const CktIconSignature star = SignatureOf(starPicture);
        const CktIconSignature moon = SignatureOf(moonPicture);
        CktTopic* central = map->GetTopicProperty()->GetTopic();
        CktTopic* first = central->AddSubTopic(nullptr);
        CktTopic* second = central->AddSubTopic(nullptr);
        first->GetIconsProperty()->AddStockIcon(kIconTypeFlagRed, false, 0);
        first->GetIconsProperty()->AddCustomIconImageObject(star, kImageTypePngImage, nullptr, false, 0);
        second->GetIconsProperty()->AddCustomIconImageObject(star, kImageTypePngImage, nullptr, false, 0);
        second->GetIconsProperty()->AddCustomIconImageObject(moon, kImageTypePngImage, nullptr, true, 0);
        GiveTestPicture(first->GetIconsGroupProperty()->FindCustomIconImageData(star), starPicture);
        GiveTestPicture(second->GetIconsGroupProperty()->FindCustomIconImageData(star), starPicture);
        GiveTestPicture(second->GetIconsGroupProperty()->FindCustomIconImageData(moon), moonPicture);
        first->GetTextLabelsProperty()->AddTextLabel(CString(u"open"), false, 0);
        second->GetTextLabelsProperty()->AddTextLabel(CString(u"closed"), false, 0);
        second->GetTextLabelsProperty()->AddTextLabel(CString(u"later"), true, 0);
        return map;
    }
};

TEST_F(MarkersGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildMarkers(), MarkersArchiveName, MarkersXmlName);
}

TEST_F(MarkersGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(MarkersXmlName);
}

TEST_F(MarkersGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(MarkersArchiveName, BuildMarkers());
}

}  // namespace
}  // namespace TlDataModelTest
