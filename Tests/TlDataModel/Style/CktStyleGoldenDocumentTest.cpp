// A small styled map, checked in as written by the program: a map archive and the same map as
// plain XML (Tests/Fixtures/Documents/StyledMap.*). Its style sheet is the default style with
// changes to groups and appearance; its topics, boundary and relationship carry formatting of
// their own. Each opens and is written back as it was.
//
// To write the documents again (after a deliberate change of the format), run
//   TL_WRITE_GOLDEN_DOCUMENTS=1 TlDataModelTests --gtest_filter='StyleGoldenDocumentTest.*'
// and check in what it wrote.
#include "CktAutoRouteProperty.h"
#include "CktBackgroundFillProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktNotesDefaultFontProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipsProperty.h"
#include "CktSpacingStretchFactorsProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktThreeDLookProperty.h"
#include "CktTopic.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "MapView/GoldenDocumentTestSupport.h"

namespace TlDataModelTest {
namespace {

// The writing test and the two reading tests share these names, so a pair that has been written
// again is what the next run opens.
const char StyledMapArchiveName[] = "Documents/StyledMap.tlap";
const char StyledMapXmlName[] = "Documents/StyledMap.xtlap";

// Keeps the recipe for the map in one place, for both the writing test and the archive test.
class StyleGoldenDocumentTest : public GoldenDocumentTest {
protected:
    // Builds the map from nothing on each call and returns it. The steps depend on one another:
    // the style sheet is attached before it is edited, and topics exist before the relationship
    // that joins them. A change here also calls for writing the golden documents again.
    CktMap* BuildStyledMap()
    {
        CktMap* map = NewDocumentMap();
        m_pViewHost->SetValidViewCount(2);
        map->SetStyleGroupProperty(ReadDefaultStyleGroup(m_pViewContext));
        // The group is fetched back from the map, so the edits below go to the sheet the map
        // holds.
        CktStyleGroupProperty* style = map->GetStyleGroupProperty();
        // Level 1 is fetched with the plain getter and used at once, so the default style has to
        // contain that group. Level 5 goes through CreateOrGet, which works whether or not the
        // default style has it.
        style->GetRootSubTopicDefaultsGroupProperty(1)->GetDefaultColorProperty()->m_fillColor.SetValue(0xFFEEDDCCu);
        style->CreateOrGetRootSubTopicDefaultsGroupProperty(5)->GetDefaultTopicLayoutProperty()->m_width.SetValue(30.0f);
        style->GetStructureProperty()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionRight);
        style->GetThreeDLookProperty()->m_alpha.SetValue(0.5f);
        style->GetBackgroundFillProperty()->m_fillColor.SetValue(0xFFFAFAF0u);
        style->GetNotesDefaultFontProperty()->m_size.SetValue(11.0f);
        // 1.25, like the 0.5 above and the -12.5 below, is exact in binary floating point and fits
        // in six decimals, so its text reads back as the same value.
        style->GetSpacingStretchFactorsProperty()->m_horizontalSpacingStretchFactor.SetValue(1.25f);

        CktTopic* central = map->GetTopicProperty()->GetTopic();
        central->GetColorProperty()->m_fillColor.SetValue(0xFF336699u);
        central->GetSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeHexagon);
        central->GetTopicLayoutProperty()->m_width.SetValue(70.0f);
        CktTopic* main = central->AddSubTopic(nullptr);
        main->GetOffsetProperty()->SetOffset(40.0f, -12.5f);
        // 0 counts as a priority that is set, so the document carries it.
        main->GetOffsetProperty()->SetOffsetPriority(0);
        main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        main->GetSubTopicsShapeProperty()->m_subTopicsDepth.SetValue(2);
        main->GetSubTopicsShapeProperty()->m_verticalSubTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleRoundedElbow);
        CktTopic* child = main->AddSubTopic(nullptr);
        // The vertical shape and margin are fields apart from m_subTopicShape, which the central
        // topic sets, so both kinds reach the document.
        child->GetSubTopicShapeProperty()->m_verticalSubTopicShape.SetValue(kSubTopicShapeCircle);
        child->GetSubTopicShapeProperty()->m_verticalLeftMargin.SetValue(3.0f);
        // The two floating topics hang from different parents, the label from the central topic
        // and the callout from the main topic, and each sets the shape property of its own kind.
        CktTopic* label = central->AddFloatingTopic(nullptr);
        label->GetLabelFloatingTopicShapeProperty()->m_labelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeHighlight);
        CktTopic* callout = main->AddFloatingTopic(nullptr);
        callout->GetCalloutFloatingTopicShapeProperty()->m_calloutFloatingTopicShape.SetValue(kCalloutFloatingTopicShapeThoughtBubble);

        CktBoundary* boundary = main->GetBoundaryProperty()->AddBoundary(nullptr);
        boundary->GetLineStyleProperty()->m_lineDashStyle.SetValue(kLineDashStyleDash);
        boundary->GetBoundaryShapeProperty()->m_boundaryShape.SetValue(kBoundaryShapeScallops);
        boundary->GetColorProperty()->m_lineColor.SetValue(0xFF884422u);

        // A relationship is made on its own from two existing topics and belongs to the map only
        // once it is added to the relationships below.
        CktRelationship* relationship = CktRelationship::New(m_pViewContext, child, label);
        // EXPECT is used because ASSERT returns without a value and will not compile in a function
        // that returns a map. If adding fails, the test is marked failed but the building goes on.
        EXPECT_TRUE(map->GetRelationshipsProperty()->TryToAddTail(relationship));
        // Only the second end gets an arrow here; the first connection group is left as it was
        // made.
        relationship->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.SetValue(
            kConnectionShapeStealthArrow);
        relationship->GetRelationshipLineShapeProperty()->m_lineShape.SetValue(kLineShapeAngled);
        relationship->GetLineStyleProperty()->m_lineWidth.SetValue(2.0f);
        relationship->SetAutoRoute(false);
        return map;
    }
};

TEST_F(StyleGoldenDocumentTest, WritesTheGoldenDocumentsWhenAsked)
{
    // GTEST_SKIP returns from the test, so an ordinary run never reaches the writing below and
    // reports the test as skipped.
    if (!WritingAsked())
        GTEST_SKIP() << "set TL_WRITE_GOLDEN_DOCUMENTS=1 to write the golden documents";
    WriteGolden(BuildStyledMap(), StyledMapArchiveName, StyledMapXmlName);
}

// Needs only the checked-in file, so it does not depend on BuildStyledMap.
TEST_F(StyleGoldenDocumentTest, ThePlainXmlOpensAndIsWrittenBackByteForByte)
{
    ExpectPlainXmlWrittenBack(StyledMapXmlName);
}

TEST_F(StyleGoldenDocumentTest, TheArchiveOpensAndIsWrittenBackWithTheSameDocument)
{
    // Besides the archive name, this check takes a newly built map, so BuildStyledMap runs here
    // even when no writing was asked for.
    ExpectArchiveWrittenBack(StyledMapArchiveName, BuildStyledMap());
}

}  // namespace
}  // namespace TlDataModelTest
