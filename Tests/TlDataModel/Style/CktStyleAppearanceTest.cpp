// The map-wide appearance of the style sheet (structure, visibility, spacing, notes font,
// background, 3-D look) and the topic offset: completion after reading only, texts kept and
// written back, the background image emptied, the offset's priority and dirtiness.
#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktMap.h"
#include "CktNotesDefaultFontProperty.h"
#include "CktOffsetProperty.h"
#include "CktSpacingStretchFactorsProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktThreeDLookProperty.h"
#include "CktTopic.h"
#include "CktVisibilityStyleProperty.h"
#include "Style/StyleTestSupport.h"

namespace TlDataModelTest {
namespace {

// Adds no set-up or state to StyleTest. Each test reads its own style text or makes its own map,
// so the tests can run alone and in any order.
class StyleAppearanceTest : public StyleTest {};

TEST_F(StyleAppearanceTest, ReadElementsAreCompletedAndWrittenBackWithExactlyTheseAttributes)
{
    // The element is a local name without its prefix, the attributes are raw XML text, and
    // expected is the full written list: name=value pairs in alphabetical order, one space apart.
    struct Case {
        const char* element;
        std::string attributes;
        std::string expected;
    };
    // A row with no attributes shows what reading alone fills in; the next row of the same element
    // shows that values given are kept. SiblingSpacing and HideIcons turn up only where they were
    // read, so they have no completed value. BackgroundFill gains nothing, and ThreeDLook with CX
    // alone gains no CY. Floats are written with six decimals, so 2 becomes 2.000000, while
    // Transparency stays the whole number 25.
    const Case cases[] = {
        {"Structure", "",
         "FadeNotSelectedObjects=false HideCollapseSign=false MainTopicLineWidth=4.000000 MinimumMainTopicsHeight=40.000000 "
         "StructureGrowthDirection=urn:corvane:LeftAndRight UseAutoLayout=false UseCurveAntialiasing=false UseOrganicLines=false "
         "UseTextAntialiasing=false VerticalMainTopicLineWidth=0.100000"},
        {"Structure", "HideCollapseSign=\"true\" StructureGrowthDirection=\"urn:corvane:Sideways\" SiblingSpacing=\"3\"",
         "FadeNotSelectedObjects=false HideCollapseSign=true MainTopicLineWidth=4.000000 MinimumMainTopicsHeight=40.000000 "
         "SiblingSpacing=3.000000 StructureGrowthDirection=urn:corvane:Sideways UseAutoLayout=false UseCurveAntialiasing=false "
         "UseOrganicLines=false UseTextAntialiasing=false VerticalMainTopicLineWidth=0.100000"},
        {"VisibilityStyle", "",
         "HideBookmarkIcons=false HideCalloutFloatingTopics=false HideCodeIcons=false HideCommentsIcons=false HideControlStrip=false "
         "HideHyperlinkIcons=false HideImages=false HideLabelFloatingTopics=false HideMapVersionNumber=true HideRelationships=false "
         "HideTaskInformation=false HideTaskInformationYear=true HideTextLabelMarkers=false HideTopicComments=false HideTopicTags=false"},
        {"VisibilityStyle", "HideIcons=\"true\" HideTaskInformationYear=\"false\"",
         "HideBookmarkIcons=false HideCalloutFloatingTopics=false HideCodeIcons=false HideCommentsIcons=false HideControlStrip=false "
         "HideHyperlinkIcons=false HideIcons=true HideImages=false HideLabelFloatingTopics=false HideMapVersionNumber=true "
         "HideRelationships=false HideTaskInformation=false HideTaskInformationYear=false HideTextLabelMarkers=false "
         "HideTopicComments=false HideTopicTags=false"},
        {"SpacingStretchFactors", "", "HorizontalSpacingStretchFactor=1.000000 VerticalSpacingStretchFactor=1.000000"},
        {"SpacingStretchFactors", "VerticalSpacingStretchFactor=\"2\"",
         "HorizontalSpacingStretchFactor=1.000000 VerticalSpacingStretchFactor=2.000000"},
        {"NotesDefaultFont", "Size=\"14\"", "Color=ff000000 Name=Arial Size=14.000000"},
        {"BackgroundImageData", "", "ImageTileOption=urn:corvane:NoFlip"},
        {"BackgroundImageData", "ImageTileOption=\"urn:corvane:Mirror\" Transparency=\"25\"",
         "ImageTileOption=urn:corvane:Mirror Transparency=25"},
        {"BackgroundFill", "", ""},
        {"ThreeDLook", "CX=\"1.5\"", "CX=1.500000"},
    };
    for (const Case& c : cases) {
        CktStyleGroupProperty* style = ReadStyleGroup("<ap:" + std::string(c.element) + " " + c.attributes + "/>");
        // The whole string is compared, so an extra, missing or reordered attribute fails the row.
        // The message names the element and its attributes because the loop carries on after a
        // failure.
        EXPECT_EQ(c.expected, WrittenAttributes(ChildNamed(style, c.element))) << c.element << " " << c.attributes;
    }
}

TEST_F(StyleAppearanceTest, ValuesOfElementsReadAndOfElementsMade)
{
    CktStyleGroupProperty* read = ReadStyleGroup("<ap:Structure/><ap:ThreeDLook CX=\"1.5\"/>"
                                                 "<ap:BackgroundImageData ImageTileOption=\"urn:corvane:Mirror\" Transparency=\"25\"/>"
                                                 "<ap:VisibilityStyle/>");
    // No direction was given in the text, so this value comes from the completion done while
    // reading.
    EXPECT_EQ(kStructureGrowthDirectionLeftAndRight, read->GetStructureProperty()->m_structureGrowthDirection.GetValue());
    // Sibling spacing is not among the completed values and stays null, as does the hiding of
    // topic pins below.
    EXPECT_TRUE(read->GetStructureProperty()->m_siblingSpacing.IsNull());
    EXPECT_TRUE(read->GetVisibilityStyleProperty()->m_hideTopicPins.IsNull());
    // CX alone is enough for the offset to count as present.
    EXPECT_FALSE(read->GetThreeDLookProperty()->IsOffsetNull());
    float cx = 0.0f;
    // Starts at -1 so that the 0 expected below must have been stored by GetOffset, which answers
    // 0 for the CY that was not read.
    float cy = -1.0f;
    read->GetThreeDLookProperty()->GetOffset(cx, cy);
    EXPECT_EQ(1.5f, cx);
    EXPECT_EQ(0.0f, cy);
    CktBackgroundImageDataProperty* image = read->GetBackgroundImageDataProperty();
    // Mirror gives the value NoFlip, yet the table above shows the same text written back
    // unchanged. Value and text can therefore differ after reading, and code that saves from the
    // value alone would lose the text.
    EXPECT_EQ(kImageTileOptionNoFlip, image->m_imageTileOption.GetValue());
    // Opacity is the rest of the transparency percentage: 1 - 25/100 = 0.75.
    EXPECT_FLOAT_EQ(0.75f, image->GetOpacity());

    // Made on first request rather than read: nothing is completed but the notes font.
    CktStyleGroupProperty* made = ReadStyleGroup("");
    // A null direction still answers a value, 0, so callers have to ask IsNull to tell an unset
    // direction from a set one. The same element read from text would answer LeftAndRight.
    EXPECT_EQ(0, static_cast<int>(made->GetStructureProperty()->m_structureGrowthDirection.GetValue()));
    EXPECT_TRUE(made->GetStructureProperty()->m_structureGrowthDirection.IsNull());
    EXPECT_EQ("", WrittenAttributes(made->GetVisibilityStyleProperty()));
    EXPECT_EQ("", WrittenAttributes(made->GetSpacingStretchFactorsProperty()));
    EXPECT_EQ("", WrittenAttributes(made->GetBackgroundFillProperty()));
    EXPECT_TRUE(made->GetThreeDLookProperty()->IsOffsetNull());
    // The size is 10 when nothing was read; the row with Size 14 above keeps 14 and gets the same
    // colour and name.
    EXPECT_EQ("Color=ff000000 Name=Arial Size=10.000000", WrittenAttributes(made->GetNotesDefaultFontProperty()));
    // The ordinary background image and the notes ink one are separate objects, so a change to one
    // is not a change to the other.
    EXPECT_NE(made->GetBackgroundImageDataProperty(), made->GetNotesInkBackgroundImageDataProperty());
    // The second request must return the object made by the first, or values set through an
    // earlier pointer would be lost.
    EXPECT_EQ(made->GetStructureProperty(), made->GetStructureProperty());
}

TEST_F(StyleAppearanceTest, EmptyingABackgroundImageLeavesNoTransparencyAndNoFlip)
{
    CktStyleGroupProperty* style = ReadStyleGroup(
        "<ap:BackgroundImageData ImageType=\"urn:corvane:Png\" ImageTileOption=\"urn:corvane:FlipXY\" Transparency=\"40\">"
        "<cor:Base64 xmlns:cor=\"http://schemas.thoughtloom.org/ThoughtLoom/Core/2003\">AAEC</cor:Base64></ap:BackgroundImageData>");
    CktBackgroundImageDataProperty* image = style->GetBackgroundImageDataProperty();
    // The Base64 child counts as data. Without this check the test of IsDataNull after Empty would
    // pass even if no image had been read.
    ASSERT_FALSE(image->IsDataNull());
    image->Empty();
    EXPECT_TRUE(image->IsDataNull());
    // Empty drops ImageType and Transparency altogether, but the tile option goes from FlipXY to
    // NoFlip and is still written.
    EXPECT_EQ("ImageTileOption=urn:corvane:NoFlip", WrittenAttributes(image));
    // The upper end of the percentage: 1 - 100/100 leaves an opacity of exactly 0.
    image->m_transparency.SetValue(100);
    EXPECT_EQ(0.0f, image->GetOpacity());
}

TEST_F(StyleAppearanceTest, TheOffsetPriorityAndTheDirtinessOfTheOffset)
{
    CktMap* map = MakeStyledDocumentMap();
    CktTopic* topic = Central(map)->AddSubTopic(nullptr);
    CktOffsetProperty* offset = topic->GetOffsetProperty();
    EXPECT_EQ(CktOffsetProperty::NoOffsetPriority, offset->GetOffsetPriority());

    // Removing a priority that is not there still records one change.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    offset->SetOffsetPriority(CktOffsetProperty::NoOffsetPriority);
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    // Priority 0 is a real priority and not the absence of one, so going from none to 0 is a
    // second change. Setting 0 again changes nothing and the count stays at 2.
    offset->SetOffsetPriority(0);
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());
    offset->SetOffsetPriority(0);
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_EQ(0u, offset->GetOffsetPriority());
    // Setting NoOffsetPriority takes the attribute away, so nothing at all is written for the
    // offset.
    offset->SetOffsetPriority(CktOffsetProperty::NoOffsetPriority);
    EXPECT_EQ("", WrittenAttributes(offset));

    // The offset marks itself dirty, not its topic.
    map->ResetDirtyAndGenBitsets();
    offset->SetOffset(4.0f, -2.0f);
    EXPECT_NE(0u, offset->GetDirtyBitset().GetValue());
    EXPECT_EQ(0u, topic->GetDirtyBitset().GetValue());
    float cx = 0.0f;
    float cy = 0.0f;
    offset->GetOffset(cx, cy);
    EXPECT_EQ(4.0f, cx);
    EXPECT_EQ(-2.0f, cy);

    // Nulling a value that is already null is allowed and changes nothing more. CY disappears from
    // the written text while CX keeps its 4.
    offset->m_cy.SetNull();
    offset->m_cy.SetNull();
    EXPECT_EQ("CX=4.000000", WrittenAttributes(offset));
}

}  // namespace
}  // namespace TlDataModelTest
