// A small map of topic content, checked in as written by the program: a map archive and the
// same map as plain XML (Tests/Fixtures/Documents/MapContent.*), and the same map with a
// free-floating topic (MapContentFloating.*). Each opens and is written back as it was, so files
// users saved keep opening.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='MapContentGoldenDocumentTest.*'
// and check in what it wrote.
#include "CktAlternateImageDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktMap.h"
#include "CktNotesDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktTopic.h"
#include "CktTextProperty.h"
#include "CktTopicProperty.h"
#include "CktXmlByteArray.h"
#include "MapModel/MapContentTestSupport.h"
#include "MapView/GoldenDocumentTestSupport.h"

namespace TlDataModelTest {
namespace {

const char MapContentArchiveName[] = "Documents/MapContent.tlap";
const char MapContentXmlName[] = "Documents/MapContent.xtlap";
const char FloatingArchiveName[] = "Documents/MapContentFloating.tlap";
const char FloatingXmlName[] = "Documents/MapContentFloating.xtlap";

class MapContentGoldenDocumentTest : public GoldenDocumentTest {
protected:
    // Formatted text, a task and a hyperlink; a relationship with a callout from a topic to a
    // boundary that has a summary topic; an image with an alternate; notes with two pictures,
    // one with a second rendition; an attachment and an ink sketch.
    CktMap* BuildMapContent()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        CktTopic* central = map->GetTopicProperty()->GetTopic();
        CktTopic* first = central->AddSubTopic(nullptr);
        CktTopic* second = central->AddSubTopic(nullptr);
        FillTestTopicText(central, first, second);

        CktBoundary* boundary = second->GetBoundaryProperty()->AddBoundary(nullptr);
        boundary->AddSummaryTopic(nullptr);
        CktRelationship* relationship = CktRelationship::New(m_pViewContext, first, boundary);
        EXPECT_TRUE(map->GetRelationshipsProperty()->TryToAddTail(relationship));
        relationship->AddFloatingTopic(nullptr);

        CktImage* image = first->GetImageProperty()->AddImage(nullptr);
        CktXmlByteArray bytes;
        FillTestBytes(bytes, "PIC full 9 6.5");
        image->GetImageDataProperty()->SetData(bytes);
        CktImageDataProperty* alternate = image->GetAlternateImageDataProperty()->GetAlternateImage(0, true);
        FillTestBytes(bytes, "PIC alternate 1 1");
        alternate->SetData(bytes);
        alternate->m_imageType.SetValue(kImageTypeMetafileImage);

        FillTestNotes(first->GetNotesGroupProperty());
        CktImageDataProperty* rendition = first->GetNotesGroupProperty()->GetNotesDataProperty(1)->GetAlternateImage(0, true);
        FillTestBytes(bytes, "PIC rendition 2 2");
        rendition->SetData(bytes);
        rendition->m_imageType.SetValue(kImageTypePngImage);
        AddTestAttachment(second->GetAttachmentGroupProperty(), u"plan.txt", "attached");
        FillTestInk(second);
        return map;
    }

    // The same map with a free-floating topic beside the central one, placed by its offset.
    CktMap* BuildMapContentFloating()
    {
        CktMap* map = BuildMapContent();
        CktTopic* floating = map->GetTopicProperty()->GetTopic()->AddFloatingTopic(nullptr);
        floating->GetTextProperty()->SetPlainText(CString(u"Floating"));
        floating->GetOffsetProperty()->SetOffset(0.0f, 60.0f);
        return map;
    }
};

TEST_F(MapContentGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildMapContent(), MapContentArchiveName, MapContentXmlName);
    WriteGolden(BuildMapContentFloating(), FloatingArchiveName, FloatingXmlName);
}

TEST_F(MapContentGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(MapContentXmlName);
    ExpectPlainXmlWrittenBack(FloatingXmlName);
}

TEST_F(MapContentGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(MapContentArchiveName, BuildMapContent());
}

TEST_F(MapContentGoldenDocumentTest, TheArchiveWithAFloatingTopicOpensAndIsWrittenBackWithTheSameDocument)
{
    ExpectArchiveWrittenBack(FloatingArchiveName, BuildMapContentFloating());
}

}  // namespace
}  // namespace TlDataModelTest
