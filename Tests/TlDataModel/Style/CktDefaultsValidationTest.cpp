// Defaults groups read from XML: the default properties they gain, what each default is filled
// with by the group's kind, level and mandatory state, and the attributes it is then written
// with. Values read from the file survive.
#include "CktConnectionStyleProperty.h"
#include "CktDefaultsGroupProperty.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktStructureProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "Style/StyleTestSupport.h"

namespace TlDataModelTest {
namespace {

class DefaultsValidationTest : public StyleTest {
protected:
    // The default of that name in the first group of that name, after reading.
    CktXmlElement* ReadDefault(const std::string& children, const char* group, const char* name, unsigned skip = 0)
    {
        CktStyleGroupProperty* style = ReadStyleGroup(children);
        return ChildNamed(ChildNamed(style, group), name, skip);
    }
};

std::string DefaultsGroupText(const std::string& name, const std::string& content, int level = -1)
{
    std::string text = "<ap:" + name;
    if (level >= 0)
        text += " Level=\"" + std::to_string(level) + "\"";
    return text + ">" + content + "</ap:" + name + ">";
}

const char StyleRootSubTopicGroup[] = "RootSubTopicDefaultsGroup";

TEST_F(DefaultsValidationTest, EachDefaultIsFilledByItsGroupAndWrittenWithExactlyThoseAttributes)
{
    const std::string emptyShape = "<ap:DefaultSubTopicShape/>";
    const std::string horizontalMargins = "BottomMargin=0.000000 LeftMargin=0.000000 RightMargin=0.000000 TopMargin=0.000000";
    const std::string verticalMargins25 = "VerticalBottomMargin=2.500000 VerticalLeftMargin=2.500000 VerticalRightMargin=2.500000 VerticalTopMargin=2.500000";
    struct Case {
        const char* name;
        std::string children;
        const char* group;
        const char* element;
        unsigned skip;
        std::string expected;
    };
    const Case cases[] = {
        {"mandatory colour", DefaultsGroupText("RootTopicDefaultsGroup", "<ap:DefaultText><ap:Font/></ap:DefaultText>"), "RootTopicDefaultsGroup",
         "DefaultColor", 0, "FillColor=00000000 LineColor=ff000000"},
        {"colour read keeps its own values", DefaultsGroupText("RootTopicDefaultsGroup", "<ap:DefaultColor FillColor=\"ff112233\"/>"),
         "RootTopicDefaultsGroup", "DefaultColor", 0, "FillColor=ff112233 LineColor=ff000000"},
        {"colour of a group that is not mandatory", DefaultsGroupText("CalloutTopicDefaultsGroup", "<ap:DefaultColor/>"), "CalloutTopicDefaultsGroup",
         "DefaultColor", 0, ""},
        {"mandatory sub-topic shape", DefaultsGroupText("RootTopicDefaultsGroup", emptyShape), "RootTopicDefaultsGroup", "DefaultSubTopicShape", 0,
         horizontalMargins + " SubTopicShape=urn:corvane:Oval " + verticalMargins25 + " VerticalSubTopicShape=urn:corvane:Rectangle"},
        {"sub-topic shape, level 0", DefaultsGroupText(StyleRootSubTopicGroup, emptyShape, 0), StyleRootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=2.000000 VerticalLeftMargin=2.000000 VerticalRightMargin=2.000000 VerticalSubTopicShape=urn:corvane:Rectangle VerticalTopMargin=2.000000"},
        {"sub-topic shape, level 1", DefaultsGroupText(StyleRootSubTopicGroup, emptyShape, 1), StyleRootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=1.000000 VerticalLeftMargin=1.000000 VerticalRightMargin=1.000000 VerticalSubTopicShape=urn:corvane:Rectangle VerticalTopMargin=1.000000"},
        {"sub-topic shape, level 3", DefaultsGroupText(StyleRootSubTopicGroup, emptyShape, 3), StyleRootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=0.000000 VerticalLeftMargin=0.000000 VerticalRightMargin=0.000000 VerticalSubTopicShape=urn:corvane:Line VerticalTopMargin=0.000000"},
        {"sub-topic shape of a free-floating tree level", DefaultsGroupText("LabelSubTopicDefaultsGroup", emptyShape, 2), "LabelSubTopicDefaultsGroup",
         "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=0.000000 VerticalLeftMargin=0.000000 VerticalRightMargin=0.000000 VerticalSubTopicShape=urn:corvane:Line VerticalTopMargin=0.000000"},
        {"sub-topic shape in an org-chart level", DefaultsGroupText("OrgChartSubTopicDefaultsGroup", emptyShape, 0), "OrgChartSubTopicDefaultsGroup",
         "DefaultSubTopicShape", 0, ""},
        {"sub-topic shape in a callout level", DefaultsGroupText("CalloutSubTopicDefaultsGroup", emptyShape, 0), "CalloutSubTopicDefaultsGroup",
         "DefaultSubTopicShape", 0, ""},
        {"a vertical shape of its own", DefaultsGroupText(StyleRootSubTopicGroup, "<ap:DefaultSubTopicShape VerticalSubTopicShape=\"urn:corvane:Hexagon\"/>", 3),
         StyleRootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=0.000000 VerticalLeftMargin=0.000000 VerticalRightMargin=0.000000 VerticalSubTopicShape=urn:corvane:Hexagon VerticalTopMargin=0.000000"},
        {"an unknown shape text", DefaultsGroupText("CalloutTopicDefaultsGroup", "<ap:DefaultSubTopicShape SubTopicShape=\"urn:corvane:Star\"/>"),
         "CalloutTopicDefaultsGroup", "DefaultSubTopicShape", 0, "SubTopicShape=urn:corvane:Star"},
        {"mandatory label shape", DefaultsGroupText("RootTopicDefaultsGroup", ""), "RootTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0,
         horizontalMargins + " LabelFloatingTopicShape=urn:corvane:None " + verticalMargins25
             + " VerticalLabelFloatingTopicShape=urn:corvane:None"},
        {"label shape of free-floating topics", DefaultsGroupText("LabelTopicDefaultsGroup", "<ap:DefaultLabelFloatingTopicShape/>"),
         "LabelTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0,
         verticalMargins25 + " VerticalLabelFloatingTopicShape=urn:corvane:Rectangle"},
        {"label shape with a vertical shape of its own",
         DefaultsGroupText("LabelTopicDefaultsGroup", "<ap:DefaultLabelFloatingTopicShape VerticalLabelFloatingTopicShape=\"urn:corvane:Oval\"/>"),
         "LabelTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0,
         verticalMargins25 + " VerticalLabelFloatingTopicShape=urn:corvane:Oval"},
        {"label shape in the callout group", DefaultsGroupText("CalloutTopicDefaultsGroup", "<ap:DefaultLabelFloatingTopicShape/>"),
         "CalloutTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0, ""},
        {"callout shape in the label group", DefaultsGroupText("LabelTopicDefaultsGroup", "<ap:DefaultCalloutFloatingTopicShape/>"),
         "LabelTopicDefaultsGroup", "DefaultCalloutFloatingTopicShape", 0, ""},
        {"mandatory callout shape", DefaultsGroupText("RootTopicDefaultsGroup", ""), "RootTopicDefaultsGroup", "DefaultCalloutFloatingTopicShape", 0,
         "BottomMargin=0.000000 CalloutFloatingTopicShape=urn:corvane:None LeftMargin=0.000000 RightMargin=0.000000 TopMargin=0.000000 " + verticalMargins25
             + " VerticalCalloutFloatingTopicShape=urn:corvane:None"},
        {"mandatory topic layout with a width of its own", DefaultsGroupText("RootTopicDefaultsGroup", "<ap:DefaultTopicLayout Width=\"80\"/>"),
         "RootTopicDefaultsGroup", "DefaultTopicLayout", 0,
         "MinimumHeight=5.000000 Padding=1.000000 TopicLayoutHorizontalAlignment=urn:corvane:Center TopicLayoutVerticalAlignment=urn:corvane:Center "
         "TopicTextAndImagePosition=urn:corvane:TextRightImageLeft TopicWidthControl=urn:corvane:AutoWidth Width=80.000000"},
        {"an unknown width control", DefaultsGroupText("LabelTopicDefaultsGroup", "<ap:DefaultTopicLayout TopicWidthControl=\"urn:corvane:Wide\"/>"),
         "LabelTopicDefaultsGroup", "DefaultTopicLayout", 0, "TopicWidthControl=urn:corvane:Wide"},
        {"mandatory sub-topics shape", DefaultsGroupText("RootTopicDefaultsGroup", ""), "RootTopicDefaultsGroup", "DefaultSubTopicsShape", 0,
         "DistanceBetweenSiblings=1.000000 DistanceFromParent=10.000000 SubTopicsAlignment=urn:corvane:Center "
         "SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsConnectionPoint=urn:corvane:Center "
         "SubTopicsConnectionStyle=urn:corvane:Curve SubTopicsDepth=3 SubTopicsGrowth=urn:corvane:Horizontal "
         "SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal SubTopicsShape=urn:corvane:Vertical SubTopicsShapeWidthFactor=1.000000 "
         "SubTopicsTreeConnectionPoint=urn:corvane:Inside SubTopicsVerticalAlignment=urn:corvane:Middle "
         "SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow "
         "VerticalSubTopicsTreeConnectionPoint=urn:corvane:Inside"},
        {"sub-topics shape at level 2 aligned to the top",
         DefaultsGroupText(StyleRootSubTopicGroup, "<ap:DefaultSubTopicsShape SubTopicsAlignment=\"urn:corvane:Top\"/>", 2), StyleRootSubTopicGroup,
         "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsGrowth=urn:corvane:Horizontal "
         "SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow"},
        {"sub-topics shape at level 2 with nothing", DefaultsGroupText(StyleRootSubTopicGroup, "", 2), StyleRootSubTopicGroup, "DefaultSubTopicsShape", 0,
         "SubTopicsGrowth=urn:corvane:Horizontal VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow"},
        {"sub-topics shape at level 0 fixes both sets", DefaultsGroupText("CalloutSubTopicDefaultsGroup", "", 0), "CalloutSubTopicDefaultsGroup",
         "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsGrowth=urn:corvane:Horizontal "
         "SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal SubTopicsVerticalAlignment=urn:corvane:Middle "
         "SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000"},
        {"sub-topics shape of free-floating topics", DefaultsGroupText("LabelTopicDefaultsGroup", "<ap:DefaultSubTopicsShape SubTopicsGrowthDirection=\"urn:corvane:Right\"/>"),
         "LabelTopicDefaultsGroup", "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsDepth=3 "
         "SubTopicsGrowth=urn:corvane:Horizontal SubTopicsGrowthDirection=urn:corvane:Right SubTopicsVerticalAlignment=urn:corvane:Middle "
         "SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow"},
        {"an unknown connection style", DefaultsGroupText("CalloutTopicDefaultsGroup", "<ap:DefaultSubTopicsShape SubTopicsConnectionStyle=\"urn:corvane:Zig\"/>"),
         "CalloutTopicDefaultsGroup", "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsConnectionStyle=urn:corvane:Zig "
         "SubTopicsGrowth=urn:corvane:Horizontal SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal "
         "SubTopicsVerticalAlignment=urn:corvane:Middle SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical "
         "VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000"},
        {"a single connection style is the first end's",
         DefaultsGroupText("RelationshipDefaultsGroup", "<ap:DefaultConnectionStyle ConnectionShape=\"urn:corvane:Arrow\"/>"), "RelationshipDefaultsGroup",
         "DefaultConnectionStyle", 0, "ConnectionShape=urn:corvane:Arrow"},
        {"the second end's is made", DefaultsGroupText("RelationshipDefaultsGroup", "<ap:DefaultConnectionStyle ConnectionShape=\"urn:corvane:Arrow\"/>"),
         "RelationshipDefaultsGroup", "DefaultConnectionStyle", 1, "ConnectionShape=urn:corvane:NoArrow"},
        {"relationship line shape", DefaultsGroupText("RelationshipDefaultsGroup", "<ap:DefaultRelationshipLineShape/>"), "RelationshipDefaultsGroup",
         "DefaultRelationshipLineShape", 0, "LineShape=urn:corvane:Bezier"},
        {"relationship line style", DefaultsGroupText("RelationshipDefaultsGroup", ""), "RelationshipDefaultsGroup", "DefaultLineStyle", 0,
         "LineDashStyle=urn:corvane:Solid LineWidth=1.500000"},
        {"an unknown dash style", DefaultsGroupText("RelationshipDefaultsGroup", "<ap:DefaultLineStyle LineDashStyle=\"urn:corvane:Dots\"/>"),
         "RelationshipDefaultsGroup", "DefaultLineStyle", 0, "LineDashStyle=urn:corvane:Dots LineWidth=1.500000"},
        {"boundary line style with a width of its own", DefaultsGroupText("BoundaryDefaultsGroup", "<ap:DefaultLineStyle LineWidth=\"3\"/>"),
         "BoundaryDefaultsGroup", "DefaultLineStyle", 0, "LineDashStyle=urn:corvane:Solid LineWidth=3.000000"},
        {"boundary shape", DefaultsGroupText("BoundaryDefaultsGroup", "<ap:DefaultBoundaryShape/>"), "BoundaryDefaultsGroup", "DefaultBoundaryShape", 0,
         "BoundaryShape=urn:corvane:Lines Margin=0.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedAttributeWords(c.expected), WrittenAttributes(ReadDefault(c.children, c.group, c.element, c.skip))) << c.name;
}

TEST_F(DefaultsValidationTest, AGroupGainsTheDefaultsAFileLeftOut)
{
    CktStyleGroupProperty* style = ReadStyleGroup(DefaultsGroupText("RootTopicDefaultsGroup", "<ap:DefaultText><ap:Font/></ap:DefaultText>")
                                                  + DefaultsGroupText("RelationshipDefaultsGroup", "") + "<ap:ImageDefaultsGroup/>");
    const char* topicDefaults[] = {"DefaultText", "DefaultColor", "DefaultSubTopicShape", "DefaultLabelFloatingTopicShape",
                                   "DefaultCalloutFloatingTopicShape", "DefaultTopicLayout", "DefaultSubTopicsShape"};
    CktXmlElement* root = ChildNamed(style, "RootTopicDefaultsGroup");
    for (const char* name : topicDefaults)
        EXPECT_NE(nullptr, ChildNamed(root, name)) << name;
    // The text's mandatory values.
    EXPECT_EQ("PlainText= TextAlignment=urn:corvane:Center TextCapitalization=urn:corvane:None VerticalTextAlignment=urn:corvane:Top",
              WrittenAttributes(ChildNamed(root, "DefaultText")));
    auto* relationship = dynamic_cast<CktRelationshipDefaultsGroupProperty*>(ChildNamed(style, "RelationshipDefaultsGroup"));
    ASSERT_NE(nullptr, relationship);
    ASSERT_NE(nullptr, relationship->GetDefaultFirstConnectionStyleProperty());
    ASSERT_NE(nullptr, relationship->GetDefaultSecondConnectionStyleProperty());
    EXPECT_EQ(0u, relationship->GetDefaultFirstConnectionStyleProperty()->GetArrayIndex());
    EXPECT_EQ(1u, relationship->GetDefaultSecondConnectionStyleProperty()->GetArrayIndex());
    // An image group holds nothing and is written all the same.
    EXPECT_NE(std::string::npos, XmlText(style).find("<ap:ImageDefaultsGroup/>"));
}

TEST_F(DefaultsValidationTest, GrowthGettersInsideTheStyleFollowTheGroupKind)
{
    const std::string shape = "<ap:DefaultSubTopicsShape SubTopicsGrowth=\"urn:corvane:Horizontal\" "
                              "SubTopicsGrowthDirection=\"urn:corvane:LeftAndRight\" SubTopicsVerticalGrowthDirection=\"urn:corvane:UpAndDown\"/>";
    CktStyleGroupProperty* style = ReadStyleGroup(DefaultsGroupText(StyleRootSubTopicGroup, shape, 1) + DefaultsGroupText("RootTopicDefaultsGroup", shape)
                                                  + DefaultsGroupText("CalloutTopicDefaultsGroup", shape) + DefaultsGroupText("OrgChartTopicDefaultsGroup", shape));
    auto shapeOf = [&](const char* group) {
        return dynamic_cast<CktSubTopicsShapeProperty*>(ChildNamed(ChildNamed(style, group), "DefaultSubTopicsShape"));
    };
    ASSERT_NE(nullptr, shapeOf("RootTopicDefaultsGroup"));
    EXPECT_EQ(kSubTopicsGrowthDirectionLeftAndRight, shapeOf("RootTopicDefaultsGroup")->GetSubTopicsGrowthDirection());
    EXPECT_EQ(kSubTopicsGrowthDirectionAutomaticHorizontal, shapeOf(StyleRootSubTopicGroup)->GetSubTopicsGrowthDirection());
    EXPECT_EQ(kSubTopicsVerticalGrowthDirectionAutomaticVertical, shapeOf(StyleRootSubTopicGroup)->GetSubTopicsVerticalGrowthDirection());
    EXPECT_EQ(kSubTopicsGrowthDirectionAutomaticHorizontal, shapeOf("CalloutTopicDefaultsGroup")->GetSubTopicsGrowthDirection());
    EXPECT_EQ(kSubTopicsGrowthVertical, shapeOf("OrgChartTopicDefaultsGroup")->GetSubTopicsGrowth());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, shapeOf("RootTopicDefaultsGroup")->GetSubTopicsGrowth());
}

TEST_F(DefaultsValidationTest, AResetWithoutABuiltInStyleChangesNothing)
{
    CktStyleGroupProperty* style = ReadStyleGroup(DefaultsGroupText(StyleRootSubTopicGroup, "<ap:DefaultColor FillColor=\"ff123456\"/>", 0));
    auto* group = dynamic_cast<CktDefaultsGroupProperty*>(ChildNamed(style, StyleRootSubTopicGroup));
    ASSERT_NE(nullptr, group);
    const std::string before = XmlText(style);
    group->ResetDefaultsGroupProperty();
    EXPECT_EQ(before, XmlText(style));
    // The root topic group has no super level: a reset to it changes nothing.
    CktStyleGroupProperty* complete = ReadStyleGroup(DefaultsGroupText("RootTopicDefaultsGroup", "<ap:DefaultColor FillColor=\"ff123456\"/>"));
    const std::string whole = XmlText(complete);
    dynamic_cast<CktDefaultsGroupProperty*>(ChildNamed(complete, "RootTopicDefaultsGroup"))->ResetDefaultsGroupPropertyToSuperLevel();
    EXPECT_EQ(whole, XmlText(complete));
}

}  // namespace
}  // namespace TlDataModelTest

namespace TlDataModelTest {
namespace {

TEST_F(DefaultsValidationTest, UnknownTextsReadAsTheFallbackOfTheirEnumerationAndOneTextHasTwoNumbers)
{
    CktStyleGroupProperty* style = ReadStyleGroup(
        DefaultsGroupText("RootTopicDefaultsGroup",
              "<ap:DefaultSubTopicShape SubTopicShape=\"urn:corvane:Star\"/>"
              "<ap:DefaultLabelFloatingTopicShape LabelFloatingTopicShape=\"urn:corvane:Rectangle\"/>"
              "<ap:DefaultCalloutFloatingTopicShape CalloutFloatingTopicShape=\"urn:corvane:Rectangle\"/>"
              "<ap:DefaultSubTopicsShape SubTopicsConnectionStyle=\"urn:corvane:Zig\" SubTopicsGrowth=\"urn:corvane:Sideways\"/>")
        + "<ap:Structure StructureGrowthDirection=\"urn:corvane:Sideways\"/>");
    CktTopicDefaultsGroupProperty* root = style->GetRootTopicDefaultsGroupProperty();
    EXPECT_EQ(kSubTopicShapeNone, root->GetDefaultSubTopicShapeProperty()->m_subTopicShape.Get());
    EXPECT_EQ(kLabelFloatingTopicShapeRectangle, root->GetDefaultLabelFloatingTopicShapeProperty()->m_labelFloatingTopicShape.Get());
    EXPECT_EQ(2, static_cast<int>(root->GetDefaultLabelFloatingTopicShapeProperty()->m_labelFloatingTopicShape.Get()));
    EXPECT_EQ(9, static_cast<int>(root->GetDefaultCalloutFloatingTopicShapeProperty()->m_calloutFloatingTopicShape.Get()));
    EXPECT_EQ(kSubTopicsConnectionStyleStraight, root->GetDefaultSubTopicsShapeProperty()->m_subTopicsConnectionStyle.Get());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, root->GetDefaultSubTopicsShapeProperty()->m_subTopicsGrowth.Get());
    EXPECT_EQ(kStructureGrowthDirectionAutomatic, style->GetStructureProperty()->m_structureGrowthDirection.GetValue());
    // Set again, the value is written with its own text.
    root->GetDefaultSubTopicShapeProperty()->m_subTopicShape.SetValue(kSubTopicShapeRoundedRectangle);
    EXPECT_NE(std::string::npos, WrittenAttributes(root->GetDefaultSubTopicShapeProperty()).find("SubTopicShape=urn:corvane:RoundedRectangle"));
}

TEST_F(DefaultsValidationTest, AConnectionStyleNodeStartsAtTheFirstEndWhenItIsUsedAgain)
{
    CktStyleGroupProperty* style = ReadStyleGroup(DefaultsGroupText("RelationshipDefaultsGroup", ""));
    auto* group = dynamic_cast<CktRelationshipDefaultsGroupProperty*>(ChildNamed(style, "RelationshipDefaultsGroup"));
    ASSERT_NE(nullptr, group);
    CktConnectionStyleProperty* second = group->GetDefaultSecondConnectionStyleProperty();
    ASSERT_EQ(1u, second->GetArrayIndex());
    const void* node = second;
    second->Delete();
    // The pool hands the node out again: it starts at index 0.
    CktConnectionStyleProperty* reused = CktConnectionStyleProperty::New(m_pMapContext);
    Track(reused);
    EXPECT_EQ(node, static_cast<const void*>(reused));
    EXPECT_EQ(0u, reused->GetArrayIndex());
    // A shape held by no object and by no group has no picture to stand in for its own.
    CktSubTopicShapeProperty* loose = CktSubTopicShapeProperty::New(m_pMapContext);
    Track(loose);
    EXPECT_EQ(nullptr, loose->FindDefaultImageDataProperty());
}

}  // namespace
}  // namespace TlDataModelTest
