// Formatting values of real topics, boundaries and relationships in a map whose style sheet is
// the application's default style: the walk by kind and level, the growth-depth rule, the
// direction and alignment rules, the colour customizers, the ends of relationships, a style
// change reaching the objects, and the horizontal/vertical pairs of a mixed selection.
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDataModelDualAttributeHelperWithDefault.h"
#include "CktDataModelRange.h"
#include "CktFont.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktModelDefaultLookupServices.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktStyleDefaultsCache.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktTopicCollection.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicStandInPool.h"
#include "CktXmlElement.h"
#include "Style/StyleTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <sstream>
#include <vector>

namespace TlDataModelTest {
namespace {

class StyleResolutionTest : public StyleTest {
protected:
    void SetUp() override
    {
        StyleTest::SetUp();
        m_pMap = MakeStyledDocumentMap();
        m_pCentral = Central(m_pMap);
    }
    CktStyleGroupProperty* Style() { return m_pMap->GetStyleGroupProperty(); }
    static CktSubTopicsShapeProperty* Shape(CktTopic* topic) { return topic->GetSubTopicsShapeProperty(); }
    static CktXmlName ApName(const char16_t* local) { return CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(local)); }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pCentral = nullptr;
};

// The model's own lookup services in place of the tests' for a scope: stand-ins are kept by key
// only with those, whose answers the keys are made for.
class StyleModelServices {
public:
    StyleModelServices() : m_pPrevious(CktDefaultLookupServices::Install(&CktModelDefaultLookupServices::Instance())) {}
    ~StyleModelServices() { CktDefaultLookupServices::Install(m_pPrevious); }
    StyleModelServices(const StyleModelServices&) = delete;
    StyleModelServices& operator=(const StyleModelServices&) = delete;

private:
    CktDefaultLookupServices* m_pPrevious;
};

// Every typed value of the property with a default finds one of its own in the style (the
// picture's type of a shape has no default).
void StyleExpectEveryValueResolves(CktDataModelValueProperty* property, const char* what)
{
    ASSERT_GT(property->GetDataModelDirectValueCount(), 0u) << what;
    auto* picture = dynamic_cast<CktImageDataProperty*>(property);
    for (uint32_t i = 0; i < property->GetDataModelDirectValueCount(); ++i) {
        CktDataModelDirectValueBase* value = property->GetDataModelDirectValue(i);
        if (picture != nullptr && (value == &picture->m_imageType || value == &picture->m_customImageType))
            continue;
        EktDefaultSourceUsed used = kDefaultSourceUsedNotLookedUp;
        CktDataModelDirectValueBase* found = value->FindDefaultDataModelDirectValue(i, kDefaultSourceStyle, used);
        EXPECT_NE(nullptr, found) << what << " value " << i;
    }
}

TEST_F(StyleResolutionTest, ANewMapResolvesEveryValueOfALevelFiveSubTopic)
{
    CktTopic* topic = m_pCentral;
    for (int level = 0; level <= 5; ++level)
        topic = topic->AddSubTopic(nullptr);
    ASSERT_EQ(5u, topic->GetLevel());
    StyleExpectEveryValueResolves(topic->GetColorProperty(), "Color");
    StyleExpectEveryValueResolves(topic->GetSubTopicShapeProperty(), "SubTopicShape");
    StyleExpectEveryValueResolves(topic->GetLabelFloatingTopicShapeProperty(), "LabelFloatingTopicShape");
    StyleExpectEveryValueResolves(topic->GetCalloutFloatingTopicShapeProperty(), "CalloutFloatingTopicShape");
    StyleExpectEveryValueResolves(topic->GetTopicLayoutProperty(), "TopicLayout");
    StyleExpectEveryValueResolves(topic->GetSubTopicsShapeProperty(), "SubTopicsShape");

    // Level 4 of the default style first, then lower levels, then the root topic group.
    EXPECT_EQ(kSubTopicShapeLine, topic->GetSubTopicShapeProperty()->m_subTopicShape.Get());
    EXPECT_EQ(kSubTopicShapeLine, topic->GetSubTopicShapeProperty()->m_verticalSubTopicShape.Get());
    EXPECT_EQ(0.0f, topic->GetSubTopicShapeProperty()->m_verticalLeftMargin.Get());
    EXPECT_EQ(0.0f, topic->GetSubTopicShapeProperty()->m_leftMargin.Get());
    EXPECT_EQ(3.0f, Shape(topic)->m_distanceFromParent.Get());
    EXPECT_EQ(1.0f, Shape(topic)->m_distanceBetweenSiblings.Get());
    EXPECT_EQ(kSubTopicsConnectionStyleCurve, Shape(topic)->m_subTopicsConnectionStyle.Get());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, Shape(topic)->GetSubTopicsGrowth());
    EXPECT_EQ(50.0f, topic->GetTopicLayoutProperty()->m_width.Get());
    EXPECT_EQ(kTopicWidthControlAutoWidth, topic->GetTopicLayoutProperty()->m_topicWidthControl.Get());
    EXPECT_EQ(0x00000000u, topic->GetColorProperty()->m_fillColor.Get());
    EXPECT_EQ(0xFF000000u, topic->GetColorProperty()->m_lineColor.Get());
    EXPECT_EQ(kCalloutFloatingTopicShapeNone, topic->GetCalloutFloatingTopicShapeProperty()->m_calloutFloatingTopicShape.Get());
    CktFont* font = topic->GetTextProperty()->GetFont();
    EXPECT_EQ(10.0f, font->m_size.Get());
    // The stored face name stays "Arial".
    EXPECT_EQ("Arial", Utf8Of(font->m_name.Get()));
    // The central topic reads the root topic group.
    EXPECT_EQ(kSubTopicShapeOval, m_pCentral->GetSubTopicShapeProperty()->m_subTopicShape.Get());
    EXPECT_EQ(12.0f, m_pCentral->GetTextProperty()->GetFont()->m_size.Get());
    // Nothing of this is written: the topics hold no own values.
    EXPECT_EQ("", WrittenAttributes(topic->GetSubTopicsShapeProperty()));
}

TEST_F(StyleResolutionTest, TopicsBelowAVerticallyGrowingTopicGrowVerticallyToItsDepth)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    CktTopic* grandChild = child->AddSubTopic(nullptr);
    Shape(main)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    Shape(main)->m_subTopicsDepth.SetValue(2);
    EXPECT_EQ(kSubTopicsGrowthVertical, Shape(child)->GetSubTopicsGrowth());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, Shape(grandChild)->GetSubTopicsGrowth());
    Shape(main)->m_subTopicsDepth.SetValue(3);
    EXPECT_EQ(kSubTopicsGrowthVertical, Shape(grandChild)->GetSubTopicsGrowth());
    Shape(main)->m_subTopicsDepth.SetValue(1);
    EXPECT_EQ(kSubTopicsGrowthHorizontal, Shape(child)->GetSubTopicsGrowth());
    // A topic with a direction of its own takes the growth its style gives.
    Shape(main)->m_subTopicsDepth.SetValue(3);
    Shape(child)->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
    EXPECT_EQ(kSubTopicsGrowthHorizontal, Shape(child)->GetSubTopicsGrowth());
    EXPECT_EQ(kSubTopicsGrowthDirectionRight, Shape(child)->GetSubTopicsGrowthDirection());
    // A topic that is the root of a tree keeps what it finds.
    EXPECT_EQ(kSubTopicsGrowthHorizontal, Shape(m_pCentral)->GetSubTopicsGrowth());
}

TEST_F(StyleResolutionTest, OnlyTheRootsOfTreesTakeADirectionFromTheStyle)
{
    Style()->GetRootSubTopicDefaultsGroupProperty(0)->GetDefaultSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(
        kSubTopicsGrowthDirectionRight);
    Style()->GetLabelTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(
        kSubTopicsGrowthDirectionRight);
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* label = m_pCentral->AddFloatingTopic(nullptr);
    EXPECT_EQ(kSubTopicsGrowthDirectionAutomaticHorizontal, Shape(main)->GetSubTopicsGrowthDirection());
    EXPECT_EQ(kSubTopicsGrowthDirectionRight, Shape(label)->GetSubTopicsGrowthDirection());
    EXPECT_EQ(kSubTopicsVerticalGrowthDirectionAutomaticVertical, Shape(main)->GetSubTopicsVerticalGrowthDirection());
}

TEST_F(StyleResolutionTest, InsideAnOrgChartAlignmentsComeFromAncestorsBelowTheOrgChartTopic)
{
    CktTopic* orgChart = m_pCentral->AddSubTopic(nullptr);
    Shape(orgChart)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    Shape(orgChart)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    CktTopic* child = orgChart->AddSubTopic(nullptr);
    CktTopic* grandChild = child->AddSubTopic(nullptr);
    ASSERT_EQ(orgChart, child->GetContainingOrgChartTopic());
    EXPECT_EQ(kSubTopicsAlignmentCenter, Shape(child)->GetSubTopicsAlignment());
    Shape(child)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentTop);
    EXPECT_EQ(kSubTopicsAlignmentTop, Shape(grandChild)->GetSubTopicsAlignment());
    // Outside org charts the nearest ancestor's alignment passes down.
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    Shape(main)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    EXPECT_EQ(kSubTopicsAlignmentBottom, Shape(main->AddSubTopic(nullptr)->AddSubTopic(nullptr))->GetSubTopicsAlignment());
}

TEST_F(StyleResolutionTest, ColourCustomizersOfTopicsAndBoundaries)
{
    Style()->GetRootSubTopicDefaultsGroupProperty(0)->GetDefaultColorProperty()->m_fillColor.SetValue(0x80FFFFFFu);
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    CktBoundary* boundary = child->GetBoundaryProperty()->AddBoundary(nullptr);
    CktColorProperty* colour = boundary->GetColorProperty();

    // Without own colours: the topic's style fill with a quarter of the alpha, the line of the
    // topic's style.
    EXPECT_EQ(0x00000000u, child->GetColorProperty()->m_fillColor.Get());
    EXPECT_EQ(0x20FFFFFFu, main->GetBoundaryProperty()->AddBoundary(nullptr)->GetColorProperty()->m_fillColor.Get());
    EXPECT_EQ(0x00000000u, colour->m_fillColor.Get());
    EXPECT_EQ(0xFF000000u, colour->m_lineColor.Get());

    // A parent's own line colour passes to the sub-topics and to the boundaries below it; the
    // sub-topic's fill still comes from its style.
    main->GetColorProperty()->m_lineColor.SetValue(0xFF112233u);
    EXPECT_EQ(0xFF112233u, child->GetColorProperty()->m_lineColor.Get());
    EXPECT_EQ(0xFF112233u, colour->m_lineColor.Get());
    child->GetColorProperty()->m_lineColor.SetValue(0xFF445566u);
    EXPECT_EQ(0xFF445566u, colour->m_lineColor.Get());

    child->GetColorProperty()->m_fillColor.SetValue(0xFF336699u);
    EXPECT_EQ(0x3F336699u, colour->m_fillColor.Get());
    child->GetColorProperty()->m_fillColor.SetValue(0x80336699u);
    EXPECT_EQ(0x20336699u, colour->m_fillColor.Get());
}

CktDataModelObject* g_pStyleReviewedTopic = nullptr;

bool StyleReviewFill(CktDataModelObject* topic, uint32_t& fill)
{
    if (topic != g_pStyleReviewedTopic)
        return false;
    fill = 0xFF00FF00u;
    return true;
}

TEST_F(StyleResolutionTest, AReviewTopicTakesTheReviewersFillUntilItHasItsOwn)
{
    CktTopic* reviewed = m_pCentral->AddSubTopic(nullptr);
    CktTopic* other = m_pCentral->AddSubTopic(nullptr);
    g_pStyleReviewedTopic = reviewed;
    CktColorProperty::ReviewTopicFillColorLookup previous = CktColorProperty::SetReviewTopicFillColorLookup(&StyleReviewFill);
    EXPECT_EQ(0xFF00FF00u, reviewed->GetColorProperty()->m_fillColor.Get());
    // Without formatting for it, the ordinary default.
    EXPECT_EQ(0x00000000u, other->GetColorProperty()->m_fillColor.Get());
    reviewed->GetColorProperty()->m_fillColor.SetValue(0xFF0000FFu);
    EXPECT_EQ(0xFF0000FFu, reviewed->GetColorProperty()->m_fillColor.Get());
    CktColorProperty::SetReviewTopicFillColorLookup(previous);
    g_pStyleReviewedTopic = nullptr;
}

TEST_F(StyleResolutionTest, EachEndOfARelationshipFollowsTheDefaultOfItsEnd)
{
    CktTopic* a = m_pCentral->AddSubTopic(nullptr);
    CktTopic* b = m_pCentral->AddSubTopic(nullptr);
    CktRelationship* relationship = m_pMap->AddRelationship(a, b, nullptr);
    CktRelationship* other = m_pMap->AddRelationship(b, a, nullptr);
    CktConnectionStyleProperty* first = relationship->GetFirstConnectionGroupProperty()->GetConnectionStyleProperty();
    CktConnectionStyleProperty* second = relationship->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty();
    EXPECT_EQ(kConnectionShapeNoArrow, first->m_connectionShape.Get());
    EXPECT_EQ(kConnectionShapeNoArrow, second->m_connectionShape.Get());
    EXPECT_EQ(kLineShapeBezier, relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get());
    EXPECT_EQ(1.5f, relationship->GetLineStyleProperty()->m_lineWidth.Get());
    EXPECT_EQ(0xFF000000u, relationship->GetColorProperty()->m_lineColor.Get());

    // A change of the second end's default reaches every second end without its own value.
    other->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.SetValue(kConnectionShapeOvalArrow);
    Style()->GetRelationshipDefaultsGroupProperty()->GetDefaultSecondConnectionStyleProperty()->m_connectionShape.SetValue(
        kConnectionShapeArrow);
    EXPECT_EQ(kConnectionShapeArrow, second->m_connectionShape.Get());
    EXPECT_EQ(kConnectionShapeNoArrow, first->m_connectionShape.Get());
    EXPECT_EQ(kConnectionShapeOvalArrow, other->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.Get());
}

TEST_F(StyleResolutionTest, AStyleChangeReachesTheObjectsBelowTheMap)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktBoundary* boundary = main->GetBoundaryProperty()->AddBoundary(nullptr);
    EXPECT_EQ(kSubTopicShapeRoundedRectangle, main->GetSubTopicShapeProperty()->m_subTopicShape.Get());
    EXPECT_EQ(kBoundaryShapeLines, boundary->GetBoundaryShapeProperty()->m_boundaryShape.Get());
    Style()->GetRootSubTopicDefaultsGroupProperty(0)->GetDefaultSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeHexagon);
    EXPECT_EQ(kSubTopicShapeHexagon, main->GetSubTopicShapeProperty()->m_subTopicShape.Get());
    // Removing the level's value lets the walk go on to the root topic group.
    Style()->GetRootSubTopicDefaultsGroupProperty(0)->GetDefaultSubTopicShapeProperty()->m_subTopicShape.SetDefault();
    EXPECT_EQ(kSubTopicShapeOval, main->GetSubTopicShapeProperty()->m_subTopicShape.Get());
    // A style installed in place of the old one.
    const std::string text = std::string("<ap:StyleGroup ") + StyleTestNamespaces
                             + "><ap:RootTopicDefaultsGroup/><ap:BoundaryDefaultsGroup>"
                               "<ap:DefaultBoundaryShape BoundaryShape=\"urn:corvane:Waves\"/></ap:BoundaryDefaultsGroup></ap:StyleGroup>";
    auto* replacement = dynamic_cast<CktStyleGroupProperty*>(
        CktXmlElement::ReadFromXmlString(m_pMapContext, CString(text.c_str()), SchemaValidationFullChecking, nullptr));
    ASSERT_NE(nullptr, replacement);
    m_pMap->SetStyleGroupProperty(replacement);
    EXPECT_EQ(kBoundaryShapeWaves, boundary->GetBoundaryShapeProperty()->m_boundaryShape.Get());
    EXPECT_EQ(kSubTopicShapeOval, main->GetSubTopicShapeProperty()->m_subTopicShape.Get());
}

// The document keeps the answers of the style walks; a default set in the style, or one that
// comes into the style or leaves it whole with its group, is what topics read afterwards.
TEST_F(StyleResolutionTest, ADefaultSetAttachedOrDetachedInTheStyleReachesTheTopics)
{
    CktTopic* parent = m_pCentral;
    for (int i = 0; i < 6; ++i)
        parent = parent->AddSubTopic(nullptr);
    CktTopic* first = parent->AddSubTopic(nullptr);
    ASSERT_EQ(6u, first->GetLevel());
    const auto shapeOf = [](CktTopic* topic) { return topic->GetSubTopicShapeProperty()->m_subTopicShape.Get(); };
    // No group for level 6: level 4's default holds.
    EXPECT_EQ(kSubTopicShapeLine, shapeOf(first));
    CktTopicAtLevelDefaultsGroupProperty* group = Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(6);
    group->GetDefaultSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeHexagon);
    EXPECT_EQ(kSubTopicShapeHexagon, shapeOf(parent->AddSubTopic(nullptr)));
    EXPECT_EQ(kSubTopicShapeHexagon, shapeOf(first));
    auto* copy = static_cast<CktTopicAtLevelDefaultsGroupProperty*>(group->Clone());
    group->Delete();
    EXPECT_EQ(kSubTopicShapeLine, shapeOf(parent->AddSubTopic(nullptr)));
    EXPECT_EQ(kSubTopicShapeLine, shapeOf(first));
    // The group with its default, attached whole.
    Style()->AttachRootSubTopicDefaultsGroupProperty(copy, 6);
    EXPECT_EQ(kSubTopicShapeHexagon, shapeOf(parent->AddSubTopic(nullptr)));
}

TEST_F(StyleResolutionTest, FormattingOfObjectsIsUndoneAndRedone)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktBoundary* boundary = main->GetBoundaryProperty()->AddBoundary(nullptr);
    ExpectUndoAndRedo(m_pMap, [&] {
        main->GetSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeOctagon);
        main->GetColorProperty()->m_fillColor.SetValue(0xFF102030u);
        Shape(main)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
        boundary->GetLineStyleProperty()->m_lineWidth.SetValue(4.0f);
        main->GetOffsetProperty()->SetOffsetPriority(2);
    });
    EXPECT_EQ(kSubTopicShapeOctagon, main->GetSubTopicShapeProperty()->m_subTopicShape.Get());
    EXPECT_EQ(kSubTopicsGrowthVertical, Shape(main)->GetSubTopicsGrowth());
}

TEST_F(StyleResolutionTest, AValueResetToDefaultFollowsTheStyleAndAMandatoryDefaultIsFilledAgain)
{
    CktTopicLayoutProperty* layout = m_pCentral->GetTopicLayoutProperty();
    layout->m_width.SetValue(80.0f);
    EXPECT_EQ(80.0f, layout->m_width.Get());
    layout->m_width.SetDefault();
    EXPECT_EQ(50.0f, layout->m_width.Get());
    CktTopicLayoutProperty* mandatory = Style()->GetRootTopicDefaultsGroupProperty()->GetDefaultTopicLayoutProperty();
    mandatory->m_width.SetDefault();
    static_cast<CktDataModelValuePropertyInternal*>(mandatory)->ValidateMandatoryDefaultsProperty();
    EXPECT_FALSE(mandatory->m_width.IsNull());
    EXPECT_EQ(50.0f, mandatory->m_width.Get());
}

TEST_F(StyleResolutionTest, APairHelperWritesTheApplyingMemberOfEveryObjectOfAMixedSelection)
{
    CktTopic* plain = m_pCentral->AddSubTopic(nullptr);
    CktTopic* orgChart = m_pCentral->AddSubTopic(nullptr);
    Shape(orgChart)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    CktTopic* inChart = orgChart->AddSubTopic(nullptr);
    ASSERT_FALSE(inChart->IsNonSubTopicsAttributesHorizontal());
    plain->GetSubTopicShapeProperty();
    inChart->GetSubTopicShapeProperty();
    inChart->GetSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeCircle);

    CktDataModelRange range(m_pMapHost);
    range.AddDataModelObject(plain);
    range.AddDataModelObject(inChart);
    range.AddDataModelObject(m_pMap);
    CktDataModelGrowthRelatedDualAttributeHelper<EktSubTopicShape, kDefaultSourceStyle, CktSubTopicShapeAttribute> shape(
        &range, ApName(SubTopicShapeElementName), ApName(SubTopicShapeAttributeName), ApName(VerticalSubTopicShapeAttributeName), true);
    shape.Initialize();
    // The last object that holds the property decides: the org-chart sub-topic's vertical member.
    EXPECT_EQ(kSubTopicShapeRectangle, shape.GetValue());
    EXPECT_TRUE(shape.IsDefault());

    shape.SetValue(kSubTopicShapeOctagon);
    shape.Apply();
    EXPECT_EQ("SubTopicShape=urn:corvane:Octagon", WrittenAttributes(plain->GetSubTopicShapeProperty()));
    EXPECT_EQ("SubTopicShape=urn:corvane:Circle VerticalSubTopicShape=urn:corvane:Octagon",
              WrittenAttributes(inChart->GetSubTopicShapeProperty()));
    shape.Initialize();
    EXPECT_FALSE(shape.IsDefault());

    // Restoring drops the own value of the applying member only.
    shape.RestoreDefault();
    shape.Apply();
    EXPECT_EQ("", WrittenAttributes(plain->GetSubTopicShapeProperty()));
    EXPECT_EQ("SubTopicShape=urn:corvane:Circle", WrittenAttributes(inChart->GetSubTopicShapeProperty()));

    // The sub-topics rule: the org-chart topic arranges its sub-topics vertically.
    Shape(plain);
    CktDataModelRange arrangement(m_pMapHost);
    arrangement.AddDataModelObject(plain);
    arrangement.AddDataModelObject(orgChart);
    CktDataModelGrowthRelatedDualAttributeHelper<float, kDefaultSourceStyle, CktSizeAttribute> distance(
        &arrangement, ApName(SubTopicsShapeElementName), ApName(DistanceFromParentAttributeName),
        ApName(VerticalDistanceFromParentAttributeName), false);
    distance.SetValue(7.0f);
    distance.Apply();
    EXPECT_EQ(7.0f, Shape(plain)->m_distanceFromParent.Get());
    EXPECT_TRUE(Shape(plain)->m_verticalDistanceFromParent.IsNull());
    EXPECT_EQ(7.0f, Shape(orgChart)->m_verticalDistanceFromParent.Get());
    EXPECT_TRUE(Shape(orgChart)->m_distanceFromParent.IsNull());
}

}  // namespace
}  // namespace TlDataModelTest

namespace TlDataModelTest {
namespace {

CktTopic* NoteTopic(std::vector<CktTopic*>& topics, CktTopic* topic)
{
    topics.push_back(topic);
    return topic;
}

// Levels of sub-topics below the root, two to a parent in the first two levels and one below,
// each noted; the last level.
std::vector<CktTopic*> AddNotedBranch(std::vector<CktTopic*>& topics, CktTopic* root, int depth)
{
    std::vector<CktTopic*> level{root};
    for (int i = 0; i < depth; ++i) {
        std::vector<CktTopic*> next;
        for (CktTopic* parent : level) {
            next.push_back(NoteTopic(topics, parent->AddSubTopic(nullptr)));
            if (i < 2)
                next.push_back(NoteTopic(topics, parent->AddSubTopic(nullptr)));
        }
        level = next;
    }
    return level;
}

// The number of attributes of each child element of the first element of that name in the
// text, in order.
std::vector<size_t> StyleAttributeCounts(const std::string& text, const std::string& group)
{
    std::vector<size_t> counts;
    const size_t begin = text.find("<ap:" + group);
    const size_t end = text.find("</ap:" + group + ">", begin);
    size_t at = text.find('>', begin) + 1;
    while (true) {
        at = text.find("<ap:Default", at);
        if (at == std::string::npos || at > end)
            break;
        const std::string tag = text.substr(at, text.find('>', at) - at);
        counts.push_back(static_cast<size_t>(std::count(tag.begin(), tag.end(), '=')));
        at += tag.size();
    }
    return counts;
}

TEST_F(StyleResolutionTest, TheDefaultStyleStatesEveryMandatoryValueOfItsMandatoryGroups)
{
    std::ifstream file(FixturePath("../../Resources/DefaultStyle.xml"));
    ASSERT_TRUE(file.good());
    std::stringstream content;
    content << file.rdbuf();
    const std::string written = XmlText(Style());
    for (const char* group : {"RootTopicDefaultsGroup", "RelationshipDefaultsGroup", "BoundaryDefaultsGroup"}) {
        // The mandatory validation finds nothing to add: the file states it all already.
        std::vector<size_t> afterReading = StyleAttributeCounts(written, group);
        for (size_t& count : afterReading)
            count -= std::min<size_t>(count, 1);  // "Dirty"
        EXPECT_EQ(StyleAttributeCounts(content.str(), group), afterReading) << group;
    }
    EXPECT_NE(nullptr, Style()->GetImageDefaultsGroupProperty());
    for (EktStyleDefaults kind : {kStyleDefaultsRootSubTopic, kStyleDefaultsLabelSubTopic, kStyleDefaultsCalloutSubTopic,
                                  kStyleDefaultsOrgChartSubTopic}) {
        for (uint32_t level = 0; level < 5; ++level)
            EXPECT_NE(nullptr, Style()->GetDefaultsGroupProperty(kind, level)) << kind << " " << level;
    }
}

// The names of the topic's child elements.
std::vector<std::string> StyleChildNames(CktTopic* topic)
{
    std::vector<std::string> names;
    for (POSITION position = topic->GetFirstChildPosition(); position != nullptr;) {
        if (auto* child = dynamic_cast<CktXmlElement*>(topic->GetNextChild(position)))
            names.push_back(Utf8Of(child->GetName().GetLocalName()));
    }
    return names;
}

// A topic read through its stand-ins makes nothing, reads what its own (absent) properties would,
// and follows changes of the style and of its parent.
TEST_F(StyleResolutionTest, AbsentPropertiesReadThroughStandInsAsTheirDefaultsAndFollowChanges)
{
    CktTopic* parent = m_pCentral->AddSubTopic(nullptr)->AddSubTopic(nullptr);
    CktTopic* read = parent->AddSubTopic(nullptr);
    CktTopic* made = parent->AddSubTopic(nullptr);
    const std::vector<std::string> before = StyleChildNames(read);
    EXPECT_EQ(made->GetSubTopicShapeProperty()->m_subTopicShape.Get(), read->GetSubTopicShapePropertyToRead()->m_subTopicShape.Get());
    EXPECT_EQ(made->GetTopicLayoutProperty()->m_width.Get(), read->GetTopicLayoutPropertyToRead()->m_width.Get());
    EXPECT_EQ(made->GetColorProperty()->m_lineColor.Get(), read->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(Shape(made)->m_distanceFromParent.Get(), read->GetSubTopicsShapePropertyToRead()->m_distanceFromParent.Get());
    EXPECT_EQ(Shape(made)->GetSubTopicsGrowth(), read->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth());
    EXPECT_EQ(Shape(made)->GetSubTopicsGrowthDirection(), read->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowthDirection());
    EXPECT_EQ(made->GetOffsetProperty()->GetCX(), read->GetOffsetPropertyToRead()->GetCX());
    EXPECT_EQ(read->GetSubTopicsToRead()->GetCount(), 0u);
    EXPECT_EQ(read->GetFirstSubTopic(), nullptr);
    EXPECT_EQ(StyleChildNames(read), before);

    // A change of the style's default for the level reaches the value read before.
    CktTopicLayoutProperty* level = Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(read->GetLevel())->GetDefaultTopicLayoutProperty();
    level->m_width.SetValue(77.0f);
    EXPECT_EQ(77.0f, read->GetTopicLayoutPropertyToRead()->m_width.Get());
    level->m_width.SetValue(66.0f);
    EXPECT_EQ(66.0f, read->GetTopicLayoutPropertyToRead()->m_width.Get());
    // So does a line colour given to the parent, which its sub-topics take.
    parent->GetColorProperty()->m_lineColor.SetValue(0xFF112233u);
    EXPECT_EQ(0xFF112233u, read->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(StyleChildNames(read), before);

    // Once the topic has its own property, that is what is read.
    read->GetTopicLayoutProperty()->m_width.SetValue(12.0f);
    EXPECT_EQ(12.0f, read->GetTopicLayoutPropertyToRead()->m_width.Get());
    EXPECT_EQ(read->GetTopicLayoutProperty(), read->GetTopicLayoutPropertyToRead());
}

// The floating topics' shapes have no member in the topic: while absent each reads through a
// stand-in named as the property (defaults are found by name) and makes nothing; made, put back
// by redo or read from a file, the topic's own is read; taken away, a stand-in again.
TEST_F(StyleResolutionTest, FloatingTopicShapesReadThroughStandInsUntilTheTopicHasItsOwn)
{
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    CktTopic* label = m_pCentral->AddFloatingTopic(nullptr);
    CktTopic* labelMade = m_pCentral->AddFloatingTopic(nullptr);
    CktTopic* callout = main->AddFloatingTopic(nullptr);
    CktTopic* calloutMade = main->AddFloatingTopic(nullptr);
    const std::vector<std::string> labelBefore = StyleChildNames(label);
    const std::vector<std::string> calloutBefore = StyleChildNames(callout);

    // The stand-in read for the topic against the property made in its sibling.
    const auto expectStandIn = [](CktTopic* topic, auto* read, auto* own, const auto& value) {
        EXPECT_NE(read->GetParentElement(), topic);
        EXPECT_EQ(read->GetName(), own->GetName());
        EXPECT_EQ(value(read), value(own));
        EXPECT_EQ(topic->GetTopicShapePropertyToRead(), read);
    };
    CktLabelFloatingTopicShapeProperty* labelOwn = labelMade->GetLabelFloatingTopicShapeProperty();
    expectStandIn(label, label->GetLabelFloatingTopicShapePropertyToRead(), labelOwn,
                  [](CktLabelFloatingTopicShapeProperty* shape) { return shape->m_labelFloatingTopicShape.Get(); });
    expectStandIn(callout, callout->GetCalloutFloatingTopicShapePropertyToRead(), calloutMade->GetCalloutFloatingTopicShapeProperty(),
                  [](CktCalloutFloatingTopicShapeProperty* shape) { return shape->m_calloutFloatingTopicShape.Get(); });
    EXPECT_EQ(StyleChildNames(label), labelBefore);
    EXPECT_EQ(StyleChildNames(callout), calloutBefore);
    const EktLabelFloatingTopicShape labelDefault = labelOwn->m_labelFloatingTopicShape.Get();

    ExpectUndoAndRedo(
        m_pMap,
        [&] {
            label->GetLabelFloatingTopicShapeProperty()->m_labelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeOctagon);
            callout->GetCalloutFloatingTopicShapeProperty()->m_calloutFloatingTopicShape.SetValue(kCalloutFloatingTopicShapeHexagon);
        },
        [&] {
            EXPECT_NE(label->GetLabelFloatingTopicShapePropertyToRead()->GetParentElement(), label);
            EXPECT_NE(callout->GetCalloutFloatingTopicShapePropertyToRead()->GetParentElement(), callout);
        });
    CktLabelFloatingTopicShapeProperty* labelPut = label->GetLabelFloatingTopicShapePropertyToRead();
    EXPECT_EQ(labelPut->GetParentElement(), label);
    EXPECT_EQ(labelPut->m_labelFloatingTopicShape.Get(), kLabelFloatingTopicShapeOctagon);
    EXPECT_EQ(label->GetLabelFloatingTopicShapeProperty(), labelPut);
    CktCalloutFloatingTopicShapeProperty* calloutPut = callout->GetCalloutFloatingTopicShapePropertyToRead();
    EXPECT_EQ(calloutPut->GetParentElement(), callout);
    EXPECT_EQ(calloutPut->m_calloutFloatingTopicShape.Get(), kCalloutFloatingTopicShapeHexagon);
    EXPECT_EQ(callout->GetTopicShapePropertyToRead(), calloutPut);

    CktXmlContext* context = nullptr;
    CktMap* read = ReadBack(m_pMap, MakeMapHost(), context);
    ASSERT_NE(read, nullptr);
    TrackContext(context);
    Track(read);
    CktTopic* labelBack = Central(read)->GetFirstFloatingTopic();
    ASSERT_NE(labelBack, nullptr);
    EXPECT_EQ(labelBack->GetLabelFloatingTopicShapePropertyToRead()->GetParentElement(), labelBack);
    EXPECT_EQ(labelBack->GetLabelFloatingTopicShapePropertyToRead()->m_labelFloatingTopicShape.Get(),
              kLabelFloatingTopicShapeOctagon);

    labelPut->Delete();
    CktLabelFloatingTopicShapeProperty* labelAgain = label->GetLabelFloatingTopicShapePropertyToRead();
    EXPECT_NE(labelAgain->GetParentElement(), label);
    EXPECT_EQ(labelAgain->m_labelFloatingTopicShape.Get(), labelDefault);
    EXPECT_EQ(StyleChildNames(label), labelBefore);
}

// The three shapes share one stand-in place: a topic reading them in turn (its kind changed,
// or a caller asks for another kind's shape) gets each shape's own, as a topic reading only
// that shape does.
TEST_F(StyleResolutionTest, ATopicReadingTheThreeShapesInTurnGetsEachOnesStandIn)
{
    CktTopic* label = m_pCentral->AddFloatingTopic(nullptr);
    CktTopic* labelTwin = m_pCentral->AddFloatingTopic(nullptr);
    CktTopic* main = m_pCentral->AddSubTopic(nullptr);
    const EktSubTopicShape subShape = labelTwin->GetSubTopicShapePropertyToRead()->m_subTopicShape.Get();
    const EktLabelFloatingTopicShape labelShape = labelTwin->GetLabelFloatingTopicShapePropertyToRead()->m_labelFloatingTopicShape.Get();
    const EktCalloutFloatingTopicShape calloutShape =
        labelTwin->GetCalloutFloatingTopicShapePropertyToRead()->m_calloutFloatingTopicShape.Get();
    const std::vector<std::string> before = StyleChildNames(label);
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        CktDataModelProperty* read = label->GetSubTopicShapePropertyToRead();
        ASSERT_TRUE(read->IsKindOf(&CktSubTopicShapeProperty::classCktSubTopicShapeProperty));
        EXPECT_EQ(static_cast<CktSubTopicShapeProperty*>(read)->m_subTopicShape.Get(), subShape);
        EXPECT_EQ(read->GetName(), main->GetSubTopicShapeProperty()->GetName());
        read = label->GetLabelFloatingTopicShapePropertyToRead();
        ASSERT_TRUE(read->IsKindOf(&CktLabelFloatingTopicShapeProperty::classCktLabelFloatingTopicShapeProperty));
        EXPECT_EQ(static_cast<CktLabelFloatingTopicShapeProperty*>(read)->m_labelFloatingTopicShape.Get(), labelShape);
        EXPECT_EQ(label->GetTopicShapePropertyToRead(), read);
        read = label->GetCalloutFloatingTopicShapePropertyToRead();
        ASSERT_TRUE(read->IsKindOf(&CktCalloutFloatingTopicShapeProperty::classCktCalloutFloatingTopicShapeProperty));
        EXPECT_EQ(static_cast<CktCalloutFloatingTopicShapeProperty*>(read)->m_calloutFloatingTopicShape.Get(), calloutShape);
    }
    EXPECT_EQ(StyleChildNames(label), before);
}

// Topics share a stand-in only while it reads for each of them as their own would: not across
// subtrees whose ancestors set a value (colour), nor where a customizer answers by the topic's
// place (growth below a vertically growing topic), and a change reaches only the topics it
// concerns.
TEST_F(StyleResolutionTest, TopicsShareAStandInOnlyWhileItReadsAsTheirOwnWould)
{
    CktTopic* coloured = m_pCentral->AddSubTopic(nullptr);
    CktTopic* vertical = m_pCentral->AddSubTopic(nullptr);
    CktTopic* plain = m_pCentral->AddSubTopic(nullptr);
    coloured->GetColorProperty()->m_lineColor.SetValue(0xFF112233u);
    Shape(vertical)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    Shape(vertical)->m_subTopicsDepth.SetValue(2);
    auto children = [](CktTopic* parent) { return std::vector<CktTopic*>{parent->AddSubTopic(nullptr), parent->AddSubTopic(nullptr)}; };
    const std::vector<CktTopic*> underColoured = children(coloured);
    const std::vector<CktTopic*> underVertical = children(vertical);
    const std::vector<CktTopic*> underPlain = children(plain);
    const uint32_t styleLine = underPlain[0]->GetColorPropertyToRead()->m_lineColor.Get();
    ASSERT_NE(0xFF112233u, styleLine);

    const size_t standInsBefore = CktTopicStandInPool::GetCount();
    for (const auto* group : {&underColoured, &underVertical, &underPlain}) {
        for (CktTopic* topic : *group) {
            topic->GetColorPropertyToRead();
            topic->GetSubTopicsShapePropertyToRead();
        }
    }
    // Siblings read alike and share; the three groups each read their own way.
    for (const auto* group : {&underColoured, &underVertical, &underPlain}) {
        EXPECT_EQ((*group)[0]->GetColorPropertyToRead(), (*group)[1]->GetColorPropertyToRead());
        EXPECT_EQ((*group)[0]->GetSubTopicsShapePropertyToRead(), (*group)[1]->GetSubTopicsShapePropertyToRead());
    }
    EXPECT_NE(underColoured[0]->GetColorPropertyToRead(), underPlain[0]->GetColorPropertyToRead());
    EXPECT_NE(underVertical[0]->GetSubTopicsShapePropertyToRead(), underPlain[0]->GetSubTopicsShapePropertyToRead());
    EXPECT_EQ(0xFF112233u, underColoured[1]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(styleLine, underPlain[1]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(kSubTopicsGrowthVertical, underVertical[1]->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, underPlain[1]->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth());
    // The central and main topics' own stand-ins come on top of the two per group and class at
    // most.
    EXPECT_LE(CktTopicStandInPool::GetCount(), standInsBefore + 5);

    // A style change reaches every topic, whatever it shared.
    Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(underPlain[1]->GetLevel())->GetDefaultColorProperty()->m_lineColor.SetValue(
        0xFF778899u);
    EXPECT_EQ(0xFF778899u, underPlain[1]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(0xFF112233u, underColoured[1]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(underPlain[0]->GetColorPropertyToRead(), underPlain[1]->GetColorPropertyToRead());
    // A colour given to one parent reaches its children only.
    const uint32_t orgChartLine = underVertical[0]->GetColorPropertyToRead()->m_lineColor.Get();
    plain->GetColorProperty()->m_lineColor.SetValue(0xFF445566u);
    EXPECT_EQ(0xFF445566u, underPlain[0]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(0xFF112233u, underColoured[0]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(orgChartLine, underVertical[1]->GetColorPropertyToRead()->m_lineColor.Get());

    // Deleted topics let their stand-ins go; the last holder deletes it.
    CktColorProperty* shared = underColoured[0]->GetColorPropertyToRead();
    EXPECT_EQ(2u, CktTopicStandInPool::GetHolderCount(shared));
    underColoured[0]->Delete();
    EXPECT_EQ(1u, CktTopicStandInPool::GetHolderCount(shared));
    EXPECT_EQ(nullptr, shared->GetContainingObject());
    EXPECT_EQ(0xFF112233u, underColoured[1]->GetColorPropertyToRead()->m_lineColor.Get());
    EXPECT_EQ(underColoured[1], shared->GetContainingObject());
    // The shape stand-in is shared with the plain subtree's topics and stays.
    const size_t standInsHeld = CktTopicStandInPool::GetCount();
    underColoured[1]->Delete();
    EXPECT_EQ(standInsHeld - 1, CktTopicStandInPool::GetCount());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, underPlain[0]->GetSubTopicsShapePropertyToRead()->GetSubTopicsGrowth());
}

// The stand-ins of topics with the same key are resolved once and shared; each must be the one the
// topic's own lookups give. A map with every kind of topic, overrides on topics and on their
// ancestors and a reviewed topic, read with the kept keys and then with each stand-in resolved
// for its topic alone, under a table of styles: the pool hands out the very same stand-ins.
TEST_F(StyleResolutionTest, StandInsSharedByKeyAreTheOnesEachTopicResolvesAlone)
{
    const StyleModelServices services;
    std::vector<CktTopic*> topics{m_pCentral};
    const auto add = [&topics](CktTopic* topic) { return NoteTopic(topics, topic); };
    const auto branch = [&topics](CktTopic* root, int depth) { return AddNotedBranch(topics, root, depth); };
    CktTopic* coloured = add(m_pCentral->AddSubTopic(nullptr));
    CktTopic* aligned = add(m_pCentral->AddSubTopic(nullptr));
    CktTopic* plain = add(m_pCentral->AddSubTopic(nullptr));
    CktTopic* vertical = add(m_pCentral->AddSubTopic(nullptr));
    for (CktTopic* main : {coloured, aligned, plain, vertical})
        branch(main, 4);
    // Overrides on ancestors, and on topics themselves.
    coloured->GetColorProperty()->m_lineColor.SetValue(0xFF112233u);
    Shape(aligned)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
    Shape(vertical)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    Shape(vertical)->m_subTopicsDepth.SetValue(2);
    CktTopic* leaf = plain->GetFirstSubTopic()->GetFirstSubTopic();
    leaf->GetTopicLayoutProperty()->m_width.SetValue(80.0f);
    leaf->GetSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeRectangle);
    // Floating topics, callouts (of a topic, of a label, of a relationship with a colour of its
    // own) and a summary, each with sub-topics.
    CktTopic* label = add(m_pCentral->AddFloatingTopic(nullptr));
    branch(label, 3);
    branch(add(plain->GetFirstSubTopic()->AddFloatingTopic(nullptr)), 2);
    branch(add(label->AddFloatingTopic(nullptr)), 1);
    CktRelationship* relationship = m_pMap->AddRelationship(coloured, plain, nullptr);
    relationship->GetColorProperty()->m_lineColor.SetValue(0xFF445566u);
    branch(add(relationship->AddFloatingTopic(nullptr)), 2);
    CktBoundary* boundary = plain->GetBoundaryProperty()->AddBoundary(nullptr);
    branch(add(boundary->GetSummaryTopicProperty()->AddTopic(nullptr)), 2);
    // A reviewed topic whose siblings are not.
    g_pStyleReviewedTopic = plain->GetLastSubTopic();
    CktColorProperty::ReviewTopicFillColorLookup previous = CktColorProperty::SetReviewTopicFillColorLookup(&StyleReviewFill);

    using Read = std::function<CktDataModelProperty*(CktTopic*)>;
    const Read reads[] = {[](CktTopic* t) { return t->GetColorPropertyToRead(); },
                          [](CktTopic* t) { return t->GetTopicShapePropertyToRead(); },
                          [](CktTopic* t) { return t->GetTopicLayoutPropertyToRead(); },
                          [](CktTopic* t) { return t->GetSubTopicsShapePropertyToRead(); }};
    // The plain branch, made once per slot, kind and level at most (five levels of sub-topics, a
    // callout, two levels below it), and the reviewed topic's colour.
    std::vector<CktTopic*> plainBranch;
    for (CktTopic* topic : topics) {
        for (CktTopic* above = topic; above != nullptr; above = above->GetParentTopic()) {
            if (above == plain)
                plainBranch.push_back(topic);
        }
    }
    size_t madeInPlainBranch = 0;
    // Every topic's stand-ins read anew, from the deepest topics up.
    const auto readAll = [&] {
        m_pMapHost->StyleModified(nullptr);
        madeInPlainBranch = 0;
        std::vector<CktDataModelProperty*> read;
        for (auto it = topics.rbegin(); it != topics.rend(); ++it) {
            const size_t made = CktTopicStandInPool::GetMadeCount();
            for (const Read& one : reads)
                read.push_back(one(*it));
            if (std::find(plainBranch.begin(), plainBranch.end(), *it) != plainBranch.end())
                madeInPlainBranch += CktTopicStandInPool::GetMadeCount() - made;
        }
        return read;
    };
    const auto defaults = [this](bool central) {
        return central ? Style()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty()
                       : Style()->GetLabelTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
    };
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const Case styles[] = {
        {"the default style", [] {}},
        {"an org chart by the style", [&] { defaults(true)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical); }},
        {"levels aligned and distanced by the style", [&] {
             Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(1)->GetDefaultSubTopicsShapeProperty()->m_subTopicsAlignment.SetValue(
                 kSubTopicsAlignmentTop);
             Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(2)->GetDefaultTopicLayoutProperty()->m_width.SetValue(40.0f);
             Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(2)->GetDefaultColorProperty()->m_lineColor.SetValue(0xFF0000FFu);
         }},
        {"a label growing vertically and rightwards by the style", [&] {
             defaults(true)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
             defaults(false)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
             defaults(false)->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
         }},
    };
    for (const Case& style : styles) {
        SCOPED_TRACE(style.what);
        style.apply();
        const std::vector<CktDataModelProperty*> shared = readAll();
        EXPECT_LE(madeInPlainBranch, 8 * std::size(reads) + 1);
        EXPECT_GT(plainBranch.size(), 20u);
        CktStyleDefaultsCache::SetEnabled(false);
        const std::vector<CktDataModelProperty*> alone = readAll();
        CktStyleDefaultsCache::SetEnabled(true);
        ASSERT_EQ(shared.size(), alone.size());
        for (size_t i = 0; i < shared.size(); ++i) {
            EXPECT_EQ(alone[i], shared[i]) << "topic " << topics.size() - 1 - i / std::size(reads) << ", read " << i % std::size(reads);
        }
    }
    CktColorProperty::SetReviewTopicFillColorLookup(previous);
    g_pStyleReviewedTopic = nullptr;
}

// Below topics with sub-topics shapes of their own, stand-ins are kept under the nearest such
// topic: topics of one kind and level below it share one, which must be the one each resolves
// alone. Shapes on the central topic, on main topics (partly set, so that walks go on above them),
// an org chart by a topic's own growth with an alignment inside it and a label's own shape; then
// changes made without telling the style: a holder's value, a holder moved deeper, a branch
// taken out and put back, a shape of its own given to a topic in the middle. Topics whose own
// shapes hold growth values only share by those values: equal and unequal ones, one of them
// changed afterwards, one moved.
TEST_F(StyleResolutionTest, StandInsKeptUnderTheNearestOwnShapeAreTheOnesEachTopicResolvesAlone)
{
    const StyleModelServices services;
    std::vector<CktTopic*> topics{m_pCentral};
    const auto add = [&topics](CktTopic* topic) { return NoteTopic(topics, topic); };
    CktTopic* first = add(m_pCentral->AddSubTopic(nullptr));
    CktTopic* second = add(m_pCentral->AddSubTopic(nullptr));
    CktTopic* chart = add(m_pCentral->AddSubTopic(nullptr));
    const auto branch = [&topics](CktTopic* root, int depth) { return AddNotedBranch(topics, root, depth); };
    for (CktTopic* main : {first, second, chart})
        branch(main, 4);
    CktTopic* label = add(m_pCentral->AddFloatingTopic(nullptr));
    branch(label, 3);
    branch(add(first->GetFirstSubTopic()->AddFloatingTopic(nullptr)), 2);
    // Main topics whose own shapes hold growth values only, as a paste's growth adjustment leaves
    // them: kept by those values under the nearest holder above.
    std::vector<CktTopic*> grown;
    for (int i = 0; i < 5; ++i) {
        grown.push_back(add(m_pCentral->AddSubTopic(nullptr)));
        branch(grown.back(), 2);
    }
    const auto growHorizontally = [&](CktTopic* topic, EktSubTopicsGrowthDirection direction) {
        Shape(topic)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
        Shape(topic)->m_subTopicsGrowthDirection.SetValue(direction);
    };

    using Read = std::function<CktDataModelProperty*(CktTopic*)>;
    const Read reads[] = {[](CktTopic* t) { return t->GetColorPropertyToRead(); },
                          [](CktTopic* t) { return t->GetTopicShapePropertyToRead(); },
                          [](CktTopic* t) { return t->GetTopicLayoutPropertyToRead(); },
                          [](CktTopic* t) { return t->GetSubTopicsShapePropertyToRead(); }};
    size_t made = 0;
    // Every topic's stand-ins as a layout pass reads them, from the deepest topics up; with
    // anew, all of them made again first.
    const auto readAll = [&](bool anew) {
        if (anew)
            m_pMapHost->StyleModified(nullptr);
        const size_t madeBefore = CktTopicStandInPool::GetMadeCount();
        const CktTopicAncestryScope pass;
        std::vector<CktDataModelProperty*> read;
        for (auto it = topics.rbegin(); it != topics.rend(); ++it) {
            for (const Read& one : reads)
                read.push_back(one(*it));
        }
        made = CktTopicStandInPool::GetMadeCount() - madeBefore;
        return read;
    };
    const auto moveBelow = [](CktTopic* topic, CktTopic* parent) {
        CktTopicCollection* from = topic->GetParentTopic()->GetSubTopics();
        from->RemoveAt(from->Find(topic));
        parent->GetSubTopics()->AddTail(topic);
    };
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"the central topic's own shape", [&] {
             Shape(m_pCentral)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentBottom);
             Shape(m_pCentral)->m_distanceFromParent.SetValue(7.0f);
         }},
        {"main topics' own shapes, partly set", [&] {
             Shape(first)->m_distanceBetweenSiblings.SetValue(2.5f);
             Shape(second)->m_subTopicsConnectionStyle.SetValue(kSubTopicsConnectionStyleElbow);
         }},
        {"an org chart by a main topic's own growth, an alignment inside it", [&] {
             Shape(chart)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
             Shape(chart)->m_subTopicsDepth.SetValue(2);
             Shape(chart->GetFirstSubTopic())->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentTop);
         }},
        {"a label's own shape", [&] { Shape(label)->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical); }},
        {"the central topic's shape changed", [&] { Shape(m_pCentral)->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentTop); }},
        {"a main topic with its own shape moved deeper", [&] { moveBelow(second, first->GetLastSubTopic()); }},
        {"a branch taken out of the org chart and put back", [&] {
             CktTopic* middle = chart->GetLastSubTopic();
             moveBelow(middle, first);
             moveBelow(middle, chart);
         }},
        {"a shape of its own given to a topic in the middle", [&] {
             Shape(first->GetFirstSubTopic())->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
         }},
        {"main topics with equal and unequal growth values of their own", [&] {
             for (int i = 0; i < 3; ++i)
                 growHorizontally(grown[i], kSubTopicsGrowthDirectionAutomaticHorizontal);
             growHorizontally(grown[3], kSubTopicsGrowthDirectionLeft);
             Shape(grown[4])->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
             Shape(grown[4])->m_distanceFromParent.SetValue(3.0f);
             for (CktTopic* sub = grown[0]->GetFirstSubTopic(); sub != nullptr; sub = sub->GetNextSibling())
                 growHorizontally(sub, kSubTopicsGrowthDirectionAutomaticHorizontal);
         }},
        {"one of the equal growths made an org chart", [&] {
             Shape(grown[1])->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
             Shape(grown[1])->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionAutomaticVertical);
         }},
        {"one of the equal growths given another value and its direction dropped", [&] {
             Shape(grown[2])->m_subTopicsAlignment.SetValue(kSubTopicsAlignmentTop);
             Shape(grown[0])->m_subTopicsGrowthDirection.SetDefault();
         }},
        {"a topic with growth values of its own moved below one without", [&] {
             moveBelow(grown[0]->GetFirstSubTopic(), second->GetFirstSubTopic());
         }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        step.apply();
        // As the change leaves them, with the stand-ins kept by key before it; each resolved
        // alone; all made anew by key, which keeps them for the next change: less than half as
        // many made as alone, since topics of one kind and level below one holder share.
        const std::vector<CktDataModelProperty*> afterChange = readAll(false);
        CktStyleDefaultsCache::SetEnabled(false);
        const std::vector<CktDataModelProperty*> alone = readAll(true);
        CktStyleDefaultsCache::SetEnabled(true);
        const size_t madeAlone = made;
        const std::vector<CktDataModelProperty*> shared = readAll(true);
        EXPECT_LT(made * 2, madeAlone);
        ASSERT_EQ(shared.size(), alone.size());
        for (size_t i = 0; i < shared.size(); ++i) {
            const size_t topic = topics.size() - 1 - i / std::size(reads);
            EXPECT_EQ(alone[i], afterChange[i]) << "after the change: topic " << topic << ", read " << i % std::size(reads);
            EXPECT_EQ(alone[i], shared[i]) << "anew: topic " << topic << ", read " << i % std::size(reads);
        }
    }
    // The walks go on above a holder without the value: the central topic's alignment.
    EXPECT_EQ(kSubTopicsAlignmentTop, second->GetFirstSubTopic()->GetSubTopicsShapePropertyToRead()->GetSubTopicsAlignment());
    EXPECT_TRUE(chart->GetFirstSubTopic()->IsOrgChartSubTopic());
}

// The face of a topic text (name, size, bold, italic), with or without its alignment and
// capitalisation, looked up in one walk reads as each value looked up alone, with overrides on
// the run, the text and the topic's level of the style, and after the style changes.
TEST_F(StyleResolutionTest, TheFaceOfATextLookedUpTogetherReadsAsEachValueAlone)
{
    std::vector<CktTopic*> topics{m_pCentral, m_pCentral->AddSubTopic(nullptr)};
    topics.push_back(topics.back()->AddSubTopic(nullptr));
    topics.push_back(topics.back()->AddSubTopic(nullptr));
    CktTopic* ownBold = topics[2]->AddSubTopic(nullptr);
    ownBold->GetTextProperty()->GetFont()->m_bold.SetValue(true);
    ownBold->GetTextProperty()->GetFont()->m_size.SetValue(31.0f);
    CktTopic* ranged = topics[1]->AddSubTopic(nullptr);
    ranged->GetTextProperty()->SetPlainText(CString(u"ranged"));
    ranged->GetTextProperty()->SetFontItalic(0, 5, true);
    ranged->GetTextProperty()->SetFontName(0, 2, CString(u"Courier"));
    ranged->GetTextProperty()->m_textAlignment.SetValue(kTextAlignmentRight);
    // As many own values as ownBold beside it, others; and a label's subtopic, on the levels of
    // main topics but another kind.
    CktTopic* ownItalic = topics[2]->AddSubTopic(nullptr);
    ownItalic->GetTextProperty()->GetFont()->m_italic.SetValue(true);
    ownItalic->GetTextProperty()->GetFont()->m_name.SetValue(CString(u"Verdana"));
    CktTopic* labelChild = m_pCentral->AddFloatingTopic(nullptr)->AddSubTopic(nullptr);
    topics.push_back(ownBold);
    topics.push_back(ranged);
    topics.push_back(ownItalic);
    topics.push_back(labelChild);

    struct Face {
        CString name;
        float size = 0.0f;
        bool bold = false;
        bool italic = false;
        CString rangeName;
        bool rangeItalic = false;
        EktTextAlignment alignment{};
        EktTextCapitalization capitalization{};
        std::vector<CktDataModelDirectValueBase*> sources;
    };
    enum Lookup { kAlone, kFace, kLayout };
    auto read = [](CktTopic* topic, Lookup lookup) {
        CktTextProperty* text = topic->GetTextProperty();
        CktFont* font = text->GetFont();
        text->InvalidateDefaultsCache();
        if (lookup == kFace)
            font->LookUpFaceDefaults();
        if (lookup == kLayout)
            text->LookUpLayoutDefaults();
        Face face{font->m_name.Get(), font->m_size.Get(), font->m_bold.Get(), font->m_italic.Get(),
                  text->GetFontName(1, 1), text->IsFontItalic(0, 5), text->m_textAlignment.Get(), text->m_textCapitalization.Get(), {}};
        for (CktDataModelDirectValueBase* value : {static_cast<CktDataModelDirectValueBase*>(&font->m_name),
                                                   static_cast<CktDataModelDirectValueBase*>(&font->m_size),
                                                   static_cast<CktDataModelDirectValueBase*>(&font->m_bold),
                                                   static_cast<CktDataModelDirectValueBase*>(&font->m_italic),
                                                   static_cast<CktDataModelDirectValueBase*>(&text->m_textAlignment),
                                                   static_cast<CktDataModelDirectValueBase*>(&text->m_textCapitalization)}) {
            EktDefaultSourceUsed used = kDefaultSourceUsedNotLookedUp;
            face.sources.push_back(value->FindDefaultDataModelDirectValue(value->GetIndex(), kDefaultSourceStyle, used));
        }
        return face;
    };
    auto levelText = [&](uint32_t at) { return Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(at)->GetDefaultTextProperty(); };
    auto level = [&](uint32_t at) { return levelText(at)->GetFont(); };
    struct Case {
        const char* what;
        std::function<void()> apply;
        size_t sized;  // a topic that reads the size set, 0 for none
        float size;
    };
    const Case styles[] = {
        {"the default style", [] {}, 0, 0.0f},
        {"a size on level one", [&] { level(1)->m_size.SetValue(21.0f); }, 2, 21.0f},
        {"a name, italic and size on level two", [&] {
             level(2)->m_name.SetValue(CString(u"Georgia"));
             level(2)->m_italic.SetValue(true);
             level(2)->m_size.SetValue(17.0f);
         }, 3, 17.0f},
        {"bold on level two, the size on level two gone", [&] {
             level(2)->m_bold.SetValue(true);
             level(2)->m_size.SetDefault();
         }, 3, 21.0f},
        {"alignment on level one, capitalisation on level two", [&] {
             levelText(1)->m_textAlignment.SetValue(kTextAlignmentLeft);
             levelText(2)->m_textCapitalization.SetValue(kTextCapitalizationAllUpperCase);
         }, 3, 21.0f},
        {"a label's subtopics italic and left aligned", [&] {
             for (uint32_t at : {0u, 1u}) {
                 CktTextProperty* text = Style()->CreateOrGetLabelSubTopicDefaultsGroupProperty(at)->GetDefaultTextProperty();
                 text->GetFont()->m_italic.SetValue(true);
                 text->m_textAlignment.SetValue(kTextAlignmentLeft);
             }
         }, 0, 0.0f},
        {"capitalisation on level one, the alignment there gone", [&] {
             levelText(1)->m_textCapitalization.SetValue(kTextCapitalizationAllLowerCase);
             levelText(1)->m_textAlignment.SetDefault();
         }, 2, 21.0f},
    };
    for (const Case& style : styles) {
        SCOPED_TRACE(style.what);
        style.apply();
        for (size_t i = 0; i < topics.size(); ++i) {
            SCOPED_TRACE(i);
            CktStyleDefaultsCache::SetEnabled(false);
            const Face alone = read(topics[i], kAlone);
            CktStyleDefaultsCache::SetEnabled(true);
            for (Lookup lookup : {kFace, kLayout}) {
                SCOPED_TRACE(lookup == kFace ? "face" : "layout");
                const Face together = read(topics[i], lookup);
                EXPECT_EQ(Utf8Of(alone.name), Utf8Of(together.name));
                EXPECT_EQ(alone.size, together.size);
                EXPECT_EQ(alone.bold, together.bold);
                EXPECT_EQ(alone.italic, together.italic);
                EXPECT_EQ(Utf8Of(alone.rangeName), Utf8Of(together.rangeName));
                EXPECT_EQ(alone.rangeItalic, together.rangeItalic);
                EXPECT_EQ(alone.alignment, together.alignment);
                EXPECT_EQ(alone.capitalization, together.capitalization);
                EXPECT_EQ(alone.sources, together.sources);
            }
        }
        if (style.sized != 0) {
            EXPECT_EQ(style.size, read(topics[style.sized], kLayout).size);
        }
    }
    // What the style and the topics set shows through.
    EXPECT_EQ("Georgia", Utf8Of(read(topics[3], kLayout).name));
    EXPECT_TRUE(read(topics[3], kLayout).bold);
    EXPECT_TRUE(read(topics[3], kLayout).italic);
    EXPECT_EQ(kTextCapitalizationAllUpperCase, read(topics[3], kLayout).capitalization);
    EXPECT_EQ(kTextCapitalizationAllLowerCase, read(topics[2], kLayout).capitalization);
    EXPECT_EQ(31.0f, read(ownBold, kFace).size);
    EXPECT_TRUE(read(ownBold, kLayout).bold);
    EXPECT_EQ("Courier", Utf8Of(read(ranged, kLayout).rangeName));
    EXPECT_TRUE(read(ranged, kLayout).rangeItalic);
    EXPECT_EQ(kTextAlignmentRight, read(ranged, kLayout).alignment);
    EXPECT_TRUE(read(labelChild, kLayout).italic);
    EXPECT_EQ(21.0f, read(ownItalic, kLayout).size);
    // All of a text's waiting values are kept under one answer.
    EXPECT_GT(m_pMapHost->GetStyleDefaultsCache().GetGroupCount(), 0u);
}

// The stand-ins kept by key go with every change of the style, and their number stays bounded in
// a map deeper than they may number.
TEST_F(StyleResolutionTest, StandInsKeptByKeyGoWithAStyleChangeAndStayBounded)
{
    const StyleModelServices services;
    CktStyleDefaultsCache& kept = m_pMapHost->GetStyleDefaultsCache();
    std::vector<CktTopic*> chain{m_pCentral->AddSubTopic(nullptr)};
    chain.push_back(chain.back()->AddSubTopic(nullptr));
    for (CktTopic* topic : chain)
        topic->GetTopicLayoutPropertyToRead();
    EXPECT_GT(kept.GetStandInCount(), 1u);
    CktTopicLayoutProperty* level = Style()->CreateOrGetRootSubTopicDefaultsGroupProperty(1)->GetDefaultTopicLayoutProperty();
    level->m_width.SetValue(77.0f);
    EXPECT_EQ(0u, kept.GetStandInCount());
    EXPECT_EQ(77.0f, chain[1]->GetTopicLayoutPropertyToRead()->m_width.Get());
    EXPECT_GT(kept.GetStandInCount(), 0u);
    // A default taken out of the style drops them too.
    level->Delete();
    EXPECT_EQ(0u, kept.GetStandInCount());
    EXPECT_NE(77.0f, chain[1]->GetTopicLayoutPropertyToRead()->m_width.Get());

    // One key per level and slot.
    while (chain.size() * 4 <= CktStyleDefaultsCache::kStandInCapacity + 8)
        chain.push_back(chain.back()->AddSubTopic(nullptr));
    size_t most = 0;
    for (CktTopic* topic : chain) {
        topic->GetColorPropertyToRead();
        topic->GetTopicShapePropertyToRead();
        topic->GetTopicLayoutPropertyToRead();
        topic->GetSubTopicsShapePropertyToRead();
        most = std::max(most, kept.GetStandInCount());
    }
    EXPECT_LE(most, CktStyleDefaultsCache::kStandInCapacity);
    EXPECT_GT(most, CktStyleDefaultsCache::kStandInCapacity / 2);
}

// An absent offset reads unset for every topic: a chain read from its deepest topic makes one
// stand-in for all, a topic with its own offset reads it and its children the shared one, and
// holders going keep the count right.
TEST_F(StyleResolutionTest, TopicsWithoutAnOffsetShareOneStandIn)
{
    std::vector<CktTopic*> chain{m_pCentral->AddSubTopic(nullptr)};
    for (int i = 0; i < 4; ++i)
        chain.push_back(chain.back()->AddSubTopic(nullptr));
    CktTopic* sibling = chain[1]->AddSubTopic(nullptr);
    const size_t made = CktTopicStandInPool::GetMadeCount();
    CktOffsetProperty* shared = chain.back()->GetOffsetPropertyToRead();
    EXPECT_EQ(made + 1, CktTopicStandInPool::GetMadeCount());
    for (CktTopic* topic : {chain[0], chain[2], sibling, m_pCentral})
        EXPECT_EQ(shared, topic->GetOffsetPropertyToRead());
    EXPECT_EQ(made + 1, CktTopicStandInPool::GetMadeCount());
    EXPECT_EQ(m_pCentral, shared->GetContainingObject());
    EXPECT_EQ(0.0f, shared->GetCX());
    EXPECT_EQ(0.0f, shared->GetCY());
    EXPECT_EQ(CktOffsetProperty::NoOffsetPriority, shared->GetOffsetPriority());

    // An offset of its own is read by its topic alone.
    chain[2]->GetOffsetProperty()->SetOffset(10.0f, -5.0f);
    EXPECT_EQ(-5.0f, chain[2]->GetOffsetPropertyToRead()->GetCY());
    for (CktTopic* topic : {chain[1], chain[3], chain[4], sibling}) {
        EXPECT_EQ(0.0f, topic->GetOffsetPropertyToRead()->GetCY());
        EXPECT_EQ(CktOffsetProperty::NoOffsetPriority, topic->GetOffsetPropertyToRead()->GetOffsetPriority());
    }
    shared = chain[1]->GetOffsetPropertyToRead();
    EXPECT_EQ(shared, sibling->GetOffsetPropertyToRead());
    const size_t holders = CktTopicStandInPool::GetHolderCount(shared);
    sibling->Delete();
    EXPECT_EQ(holders - 1, CktTopicStandInPool::GetHolderCount(shared));
    EXPECT_EQ(shared, chain[0]->GetOffsetPropertyToRead());
    EXPECT_EQ(chain[0], shared->GetContainingObject());
}

}  // namespace
}  // namespace TlDataModelTest
