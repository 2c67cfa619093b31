// Defaults groups read from XML: the default properties they gain, what each default is filled
// with by the group's kind, level and mandatory state, and the attributes it is then written
// with. Values read from the file survive.
#include "CktConnectionStyleProperty.h"
#include "CktDefaultsGroupProperty.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "Style/StyleTestSupport.h"

namespace TlDataModelTest {
namespace {

// The tests here share one path: defaults XML is built as text, read as a style group, and then
// examined for what reading added to it.
class DefaultsValidationTest : public StyleTest {
protected:
    // The default of that name in the first group of that name, after reading.
    CktXmlElement* ReadDefault(const std::string& children, const char* group, const char* name, unsigned skip = 0)
    {
        // The inner lookup picks the group in the style and the outer one the default in that
        // group. The skip count passes over defaults of the same name, so 1 gives the second of
        // two.
        CktStyleGroupProperty* style = ReadStyleGroup(children);
        return ChildNamed(ChildNamed(style, group), name, skip);
    }
};

// Builds the XML of one defaults group. A negative level leaves the attribute out, while level 0
// is written, so a group without a level and a group at level 0 are different input: Group("X",
// "", 0) gives <ap:X Level="0"></ap:X>.
std::string Group(const std::string& name, const std::string& content, int level = -1)
{
    std::string text = "<ap:" + name;
    if (level >= 0)
        text += " Level=\"" + std::to_string(level) + "\"";
    return text + ">" + content + "</ap:" + name + ">";
}

const char RootSubTopicGroup[] = "RootSubTopicDefaultsGroup";

// Each case reads one group from XML, picks one default in it and compares the complete set of
// written attributes. An attribute too many fails just as one too few does, so a change to a
// filling rule shows up in the cases of the groups it touches.
TEST_F(DefaultsValidationTest, EachDefaultIsFilledByItsGroupAndWrittenWithExactlyThoseAttributes)
{
    // The element has no attributes, so whatever is written for it afterwards was filled in by its
    // group.
    const std::string emptyShape = "<ap:DefaultSubTopicShape/>";
    // Expected only in the mandatory group, RootTopicDefaultsGroup; in the other groups tested
    // here the horizontal margins stay absent.
    const std::string horizontalMargins = "BottomMargin=0.000000 LeftMargin=0.000000 RightMargin=0.000000 TopMargin=0.000000";
    // Expected in the mandatory group and for label shapes in LabelTopicDefaultsGroup. The
    // vertical sub-topic margins of the level groups are different and are spelled out in their
    // own cases.
    const std::string verticalMargins25 = "VerticalBottomMargin=2.500000 VerticalLeftMargin=2.500000 VerticalRightMargin=2.500000 VerticalTopMargin=2.500000";
    // One row is one default of one group. Rows do not affect each other, because the XML is read
    // anew for each of them.
    struct Case {
        // Used in the failure message only; it tells which row of the loop failed.
        const char* name;
        // The whole content of the style group. A row may leave the default itself out, as
        // "mandatory callout shape" does, and then also proves that reading creates it.
        std::string children;
        // The group's element name decides its kind. The same empty sub-topic shape at level 0
        // gains margins and a vertical shape in RootSubTopicDefaultsGroup, but nothing in the
        // org-chart and callout groups.
        const char* group;
        const char* element;
        // Matters for the two connection styles, which share one element name: 0 is the first end,
        // 1 the second. The file gives only one with an arrow; it stays the first, and the second
        // is created with NoArrow.
        unsigned skip;
        // Name=value pairs separated by spaces, without quotes. They go through SortedAttributes
        // before the comparison, so their order here is free; some rows put TopMargin before
        // SubTopicShape. An empty text means that the default is written without attributes.
        std::string expected;
    };
    // Reading fills what is absent and keeps a value of its own: fill ff112233 stays while the
    // line colour is added, and width 80 stays beside six added layout values. Vertical sub-topic
    // margins depend on the level: 2.0 at level 0, 1.0 at level 1, and 0.0 at levels 2 and 3,
    // where the shape becomes Line. Texts that name no known value, such as Star, Wide, Zig and
    // Dots, are written back as read. One row differs: alignment Top at level 2 comes out as
    // Center, along with a dual-vertical alignment and a growth direction that the same group
    // without it does not gain.
    const Case cases[] = {
        {"mandatory colour", Group("RootTopicDefaultsGroup", "<ap:DefaultText><ap:Font/></ap:DefaultText>"), "RootTopicDefaultsGroup",
         "DefaultColor", 0, "FillColor=00000000 LineColor=ff000000"},
        {"colour read keeps its own values", Group("RootTopicDefaultsGroup", "<ap:DefaultColor FillColor=\"ff112233\"/>"),
         "RootTopicDefaultsGroup", "DefaultColor", 0, "FillColor=ff112233 LineColor=ff000000"},
        {"colour of a group that is not mandatory", Group("CalloutTopicDefaultsGroup", "<ap:DefaultColor/>"), "CalloutTopicDefaultsGroup",
         "DefaultColor", 0, ""},
        {"mandatory sub-topic shape", Group("RootTopicDefaultsGroup", emptyShape), "RootTopicDefaultsGroup", "DefaultSubTopicShape", 0,
         horizontalMargins + " SubTopicShape=urn:corvane:Oval " + verticalMargins25 + " VerticalSubTopicShape=urn:corvane:Rectangle"},
        {"sub-topic shape, level 0", Group(RootSubTopicGroup, emptyShape, 0), RootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=2.000000 VerticalLeftMargin=2.000000 VerticalRightMargin=2.000000 VerticalSubTopicShape=urn:corvane:Rectangle VerticalTopMargin=2.000000"},
        {"sub-topic shape, level 1", Group(RootSubTopicGroup, emptyShape, 1), RootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=1.000000 VerticalLeftMargin=1.000000 VerticalRightMargin=1.000000 VerticalSubTopicShape=urn:corvane:Rectangle VerticalTopMargin=1.000000"},
        {"sub-topic shape, level 3", Group(RootSubTopicGroup, emptyShape, 3), RootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=0.000000 VerticalLeftMargin=0.000000 VerticalRightMargin=0.000000 VerticalSubTopicShape=urn:corvane:Line VerticalTopMargin=0.000000"},
        {"sub-topic shape of a free-floating tree level", Group("LabelSubTopicDefaultsGroup", emptyShape, 2), "LabelSubTopicDefaultsGroup",
         "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=0.000000 VerticalLeftMargin=0.000000 VerticalRightMargin=0.000000 VerticalSubTopicShape=urn:corvane:Line VerticalTopMargin=0.000000"},
        {"sub-topic shape in an org-chart level", Group("OrgChartSubTopicDefaultsGroup", emptyShape, 0), "OrgChartSubTopicDefaultsGroup",
         "DefaultSubTopicShape", 0, ""},
        {"sub-topic shape in a callout level", Group("CalloutSubTopicDefaultsGroup", emptyShape, 0), "CalloutSubTopicDefaultsGroup",
         "DefaultSubTopicShape", 0, ""},
        {"a vertical shape of its own", Group(RootSubTopicGroup, "<ap:DefaultSubTopicShape VerticalSubTopicShape=\"urn:corvane:Hexagon\"/>", 3),
         RootSubTopicGroup, "DefaultSubTopicShape", 0,
         "VerticalBottomMargin=0.000000 VerticalLeftMargin=0.000000 VerticalRightMargin=0.000000 VerticalSubTopicShape=urn:corvane:Hexagon VerticalTopMargin=0.000000"},
        {"an unknown shape text", Group("CalloutTopicDefaultsGroup", "<ap:DefaultSubTopicShape SubTopicShape=\"urn:corvane:Star\"/>"),
         "CalloutTopicDefaultsGroup", "DefaultSubTopicShape", 0, "SubTopicShape=urn:corvane:Star"},
        {"mandatory label shape", Group("RootTopicDefaultsGroup", ""), "RootTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0,
         horizontalMargins + " LabelFloatingTopicShape=urn:corvane:None " + verticalMargins25
             + " VerticalLabelFloatingTopicShape=urn:corvane:None"},
        {"label shape of free-floating topics", Group("LabelTopicDefaultsGroup", "<ap:DefaultLabelFloatingTopicShape/>"),
         "LabelTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0,
         verticalMargins25 + " VerticalLabelFloatingTopicShape=urn:corvane:Rectangle"},
        {"label shape with a vertical shape of its own",
         Group("LabelTopicDefaultsGroup", "<ap:DefaultLabelFloatingTopicShape VerticalLabelFloatingTopicShape=\"urn:corvane:Oval\"/>"),
         "LabelTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0,
         verticalMargins25 + " VerticalLabelFloatingTopicShape=urn:corvane:Oval"},
        {"label shape in the callout group", Group("CalloutTopicDefaultsGroup", "<ap:DefaultLabelFloatingTopicShape/>"),
         "CalloutTopicDefaultsGroup", "DefaultLabelFloatingTopicShape", 0, ""},
        {"callout shape in the label group", Group("LabelTopicDefaultsGroup", "<ap:DefaultCalloutFloatingTopicShape/>"),
         "LabelTopicDefaultsGroup", "DefaultCalloutFloatingTopicShape", 0, ""},
        {"mandatory callout shape", Group("RootTopicDefaultsGroup", ""), "RootTopicDefaultsGroup", "DefaultCalloutFloatingTopicShape", 0,
         "BottomMargin=0.000000 CalloutFloatingTopicShape=urn:corvane:None LeftMargin=0.000000 RightMargin=0.000000 TopMargin=0.000000 " + verticalMargins25
             + " VerticalCalloutFloatingTopicShape=urn:corvane:None"},
        {"mandatory topic layout with a width of its own", Group("RootTopicDefaultsGroup", "<ap:DefaultTopicLayout Width=\"80\"/>"),
         "RootTopicDefaultsGroup", "DefaultTopicLayout", 0,
         "MinimumHeight=5.000000 Padding=1.000000 TopicLayoutHorizontalAlignment=urn:corvane:Center TopicLayoutVerticalAlignment=urn:corvane:Center "
         "TopicTextAndImagePosition=urn:corvane:TextRightImageLeft TopicWidthControl=urn:corvane:AutoWidth Width=80.000000"},
        {"an unknown width control", Group("LabelTopicDefaultsGroup", "<ap:DefaultTopicLayout TopicWidthControl=\"urn:corvane:Wide\"/>"),
         "LabelTopicDefaultsGroup", "DefaultTopicLayout", 0, "TopicWidthControl=urn:corvane:Wide"},
        {"mandatory sub-topics shape", Group("RootTopicDefaultsGroup", ""), "RootTopicDefaultsGroup", "DefaultSubTopicsShape", 0,
         "DistanceBetweenSiblings=1.000000 DistanceFromParent=10.000000 SubTopicsAlignment=urn:corvane:Center "
         "SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsConnectionPoint=urn:corvane:Center "
         "SubTopicsConnectionStyle=urn:corvane:Curve SubTopicsDepth=3 SubTopicsGrowth=urn:corvane:Horizontal "
         "SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal SubTopicsShape=urn:corvane:Vertical SubTopicsShapeWidthFactor=1.000000 "
         "SubTopicsTreeConnectionPoint=urn:corvane:Inside SubTopicsVerticalAlignment=urn:corvane:Middle "
         "SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow "
         "VerticalSubTopicsTreeConnectionPoint=urn:corvane:Inside"},
        {"sub-topics shape at level 2 aligned to the top",
         Group(RootSubTopicGroup, "<ap:DefaultSubTopicsShape SubTopicsAlignment=\"urn:corvane:Top\"/>", 2), RootSubTopicGroup,
         "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsGrowth=urn:corvane:Horizontal "
         "SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow"},
        {"sub-topics shape at level 2 with nothing", Group(RootSubTopicGroup, "", 2), RootSubTopicGroup, "DefaultSubTopicsShape", 0,
         "SubTopicsGrowth=urn:corvane:Horizontal VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow"},
        {"sub-topics shape at level 0 fixes both sets", Group("CalloutSubTopicDefaultsGroup", "", 0), "CalloutSubTopicDefaultsGroup",
         "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsGrowth=urn:corvane:Horizontal "
         "SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal SubTopicsVerticalAlignment=urn:corvane:Middle "
         "SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000"},
        {"sub-topics shape of free-floating topics", Group("LabelTopicDefaultsGroup", "<ap:DefaultSubTopicsShape SubTopicsGrowthDirection=\"urn:corvane:Right\"/>"),
         "LabelTopicDefaultsGroup", "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsDepth=3 "
         "SubTopicsGrowth=urn:corvane:Horizontal SubTopicsGrowthDirection=urn:corvane:Right SubTopicsVerticalAlignment=urn:corvane:Middle "
         "SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000 "
         "VerticalSubTopicsConnectionPoint=urn:corvane:Outside VerticalSubTopicsConnectionStyle=urn:corvane:Elbow"},
        {"an unknown connection style", Group("CalloutTopicDefaultsGroup", "<ap:DefaultSubTopicsShape SubTopicsConnectionStyle=\"urn:corvane:Zig\"/>"),
         "CalloutTopicDefaultsGroup", "DefaultSubTopicsShape", 0,
         "SubTopicsAlignment=urn:corvane:Center SubTopicsAlignmentDualVertical=urn:corvane:Center SubTopicsConnectionStyle=urn:corvane:Zig "
         "SubTopicsGrowth=urn:corvane:Horizontal SubTopicsGrowthDirection=urn:corvane:AutomaticHorizontal "
         "SubTopicsVerticalAlignment=urn:corvane:Middle SubTopicsVerticalGrowthDirection=urn:corvane:AutomaticVertical "
         "VerticalDistanceBetweenSiblings=1.000000 VerticalDistanceFromParent=10.000000"},
        {"a single connection style is the first end's",
         Group("RelationshipDefaultsGroup", "<ap:DefaultConnectionStyle ConnectionShape=\"urn:corvane:Arrow\"/>"), "RelationshipDefaultsGroup",
         "DefaultConnectionStyle", 0, "ConnectionShape=urn:corvane:Arrow"},
        {"the second end's is made", Group("RelationshipDefaultsGroup", "<ap:DefaultConnectionStyle ConnectionShape=\"urn:corvane:Arrow\"/>"),
         "RelationshipDefaultsGroup", "DefaultConnectionStyle", 1, "ConnectionShape=urn:corvane:NoArrow"},
        {"relationship line shape", Group("RelationshipDefaultsGroup", "<ap:DefaultRelationshipLineShape/>"), "RelationshipDefaultsGroup",
         "DefaultRelationshipLineShape", 0, "LineShape=urn:corvane:Bezier"},
        {"relationship line style", Group("RelationshipDefaultsGroup", ""), "RelationshipDefaultsGroup", "DefaultLineStyle", 0,
         "LineDashStyle=urn:corvane:Solid LineWidth=1.500000"},
        {"an unknown dash style", Group("RelationshipDefaultsGroup", "<ap:DefaultLineStyle LineDashStyle=\"urn:corvane:Dots\"/>"),
         "RelationshipDefaultsGroup", "DefaultLineStyle", 0, "LineDashStyle=urn:corvane:Dots LineWidth=1.500000"},
        {"boundary line style with a width of its own", Group("BoundaryDefaultsGroup", "<ap:DefaultLineStyle LineWidth=\"3\"/>"),
         "BoundaryDefaultsGroup", "DefaultLineStyle", 0, "LineDashStyle=urn:corvane:Solid LineWidth=3.000000"},
        {"boundary shape", Group("BoundaryDefaultsGroup", "<ap:DefaultBoundaryShape/>"), "BoundaryDefaultsGroup", "DefaultBoundaryShape", 0,
         "BoundaryShape=urn:corvane:Lines Margin=0.000000"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, so one run shows all
    // the groups that a changed rule affects.
    for (const Case& c : cases)
        EXPECT_EQ(SortedAttributes(c.expected), WrittenAttributes(ReadDefault(c.children, c.group, c.element, c.skip))) << c.name;
}

// Looks at which default elements exist after reading, where the test before looks at their
// attributes.
TEST_F(DefaultsValidationTest, AGroupGainsTheDefaultsAFileLeftOut)
{
    // The root topic group is given its text only and the relationship group nothing, so the other
    // defaults found in them below were created by reading.
    CktStyleGroupProperty* style = ReadStyleGroup(Group("RootTopicDefaultsGroup", "<ap:DefaultText><ap:Font/></ap:DefaultText>")
                                                  + Group("RelationshipDefaultsGroup", "") + "<ap:ImageDefaultsGroup/>");
    // The seven defaults that the root topic group must have once it is read, whether or not the
    // file had them.
    const char* topicDefaults[] = {"DefaultText", "DefaultColor", "DefaultSubTopicShape", "DefaultLabelFloatingTopicShape",
                                   "DefaultCalloutFloatingTopicShape", "DefaultTopicLayout", "DefaultSubTopicsShape"};
    CktXmlElement* root = ChildNamed(style, "RootTopicDefaultsGroup");
    for (const char* name : topicDefaults)
        EXPECT_NE(nullptr, ChildNamed(root, name)) << name;
    // The text's mandatory values.
    EXPECT_EQ("PlainText= TextAlignment=urn:corvane:Center TextCapitalization=urn:corvane:None VerticalTextAlignment=urn:corvane:Top",
              WrittenAttributes(ChildNamed(root, "DefaultText")));
    // The cast is needed for the getters of the two connection styles, which cannot be told apart
    // by element name.
    auto* relationship = dynamic_cast<CktRelationshipDefaultsGroupProperty*>(ChildNamed(style, "RelationshipDefaultsGroup"));
    ASSERT_NE(nullptr, relationship);
    ASSERT_NE(nullptr, relationship->GetDefaultFirstConnectionStyleProperty());
    ASSERT_NE(nullptr, relationship->GetDefaultSecondConnectionStyleProperty());
    // The array index marks the end: 0 for the first and 1 for the second. Both styles are created
    // here, since the file's group was empty, and they still have to be numbered in this order.
    EXPECT_EQ(0u, relationship->GetDefaultFirstConnectionStyleProperty()->GetArrayIndex());
    EXPECT_EQ(1u, relationship->GetDefaultSecondConnectionStyleProperty()->GetArrayIndex());
    // An image group holds nothing and is written all the same.
    EXPECT_NE(std::string::npos, XmlText(style).find("<ap:ImageDefaultsGroup/>"));
}

// Compares what the getters return with what the file says. In some kinds of group the getter
// answers with a value fixed by the kind and not with the one read.
TEST_F(DefaultsValidationTest, GrowthGettersInsideTheStyleFollowTheGroupKind)
{
    // All four groups get this same text, so any difference between their answers comes from the
    // kind of group alone.
    const std::string shape = "<ap:DefaultSubTopicsShape SubTopicsGrowth=\"urn:corvane:Horizontal\" "
                              "SubTopicsGrowthDirection=\"urn:corvane:LeftAndRight\" SubTopicsVerticalGrowthDirection=\"urn:corvane:UpAndDown\"/>";
    CktStyleGroupProperty* style = ReadStyleGroup(Group(RootSubTopicGroup, shape, 1) + Group("RootTopicDefaultsGroup", shape)
                                                  + Group("CalloutTopicDefaultsGroup", shape) + Group("OrgChartTopicDefaultsGroup", shape));
    // Returns the sub-topics shape of the named group; the cast gives null when the child found is
    // of another class.
    auto shapeOf = [&](const char* group) {
        return dynamic_cast<CktSubTopicsShapeProperty*>(ChildNamed(ChildNamed(style, group), "DefaultSubTopicsShape"));
    };
    ASSERT_NE(nullptr, shapeOf("RootTopicDefaultsGroup"));
    // The root topic group is the one whose getter passes on the direction from the file,
    // LeftAndRight.
    EXPECT_EQ(kSubTopicsGrowthDirectionLeftAndRight, shapeOf("RootTopicDefaultsGroup")->GetSubTopicsGrowthDirection());
    // At level 1 the directions from the file are not used: LeftAndRight reads as
    // AutomaticHorizontal and, on the next line, UpAndDown as AutomaticVertical.
    EXPECT_EQ(kSubTopicsGrowthDirectionAutomaticHorizontal, shapeOf(RootSubTopicGroup)->GetSubTopicsGrowthDirection());
    EXPECT_EQ(kSubTopicsVerticalGrowthDirectionAutomaticVertical, shapeOf(RootSubTopicGroup)->GetSubTopicsVerticalGrowthDirection());
    // The callout topic group gives the automatic direction as well, although it is a topic group
    // without a level, like the root topic group.
    EXPECT_EQ(kSubTopicsGrowthDirectionAutomaticHorizontal, shapeOf("CalloutTopicDefaultsGroup")->GetSubTopicsGrowthDirection());
    // The file says Horizontal, but an org-chart group answers Vertical; the root group below
    // confirms that the same text reads as Horizontal elsewhere.
    EXPECT_EQ(kSubTopicsGrowthVertical, shapeOf("OrgChartTopicDefaultsGroup")->GetSubTopicsGrowth());
    EXPECT_EQ(kSubTopicsGrowthHorizontal, shapeOf("RootTopicDefaultsGroup")->GetSubTopicsGrowth());
}

// Covers two resets that have nothing to take values from. Both must leave the group as it was and
// not clear it, or the colour read from the file would be lost.
TEST_F(DefaultsValidationTest, AResetWithoutABuiltInStyleChangesNothing)
{
    // The fill colour is a value that a reset would have to replace or drop, so a reset that did
    // something would show in the XML.
    CktStyleGroupProperty* style = ReadStyleGroup(Group(RootSubTopicGroup, "<ap:DefaultColor FillColor=\"ff123456\"/>", 0));
    auto* group = dynamic_cast<CktDefaultsGroupProperty*>(ChildNamed(style, RootSubTopicGroup));
    ASSERT_NE(nullptr, group);
    // The snapshot is the XML of the whole style group, so a change to another default, or one
    // added or removed, is noticed as well as a changed colour.
    const std::string before = XmlText(style);
    group->ResetDefaultsGroupProperty();
    EXPECT_EQ(before, XmlText(style));
    // The root topic group has no super level: a reset to it changes nothing.
    CktStyleGroupProperty* complete = ReadStyleGroup(Group("RootTopicDefaultsGroup", "<ap:DefaultColor FillColor=\"ff123456\"/>"));
    // Taken after reading and not from the input text, because reading has already added the
    // group's mandatory defaults; the reset is measured against that completed state.
    const std::string whole = XmlText(complete);
    dynamic_cast<CktDefaultsGroupProperty*>(ChildNamed(complete, "RootTopicDefaultsGroup"))->ResetDefaultsGroupPropertyToSuperLevel();
    EXPECT_EQ(whole, XmlText(complete));
}

}  // namespace
}  // namespace TlDataModelTest
