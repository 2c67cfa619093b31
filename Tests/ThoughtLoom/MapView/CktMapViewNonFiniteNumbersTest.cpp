// Numbers in a document that are not finite (NaN, the infinities, a float beyond its range) are
// read as absent, lengths beyond what a map can hold are cut, and the map they would have placed
// lays out at finite coordinates.
#include "ApplicationTestSupport.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDocument.h"
#include "CktLineStyleProperty.h"
#include "CktFixedAdvanceTextMeasurer.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktOffsetProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicShapeProperty.h"
#include "CktUnitAttribute.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace NonFiniteNumbersTests {

// True only when all four numbers are finite, so one NaN or infinity fails the rectangle. The edge
// sum is not covered: a finite x and a finite width near the float limit can still add up to
// infinity, which is why some tests below also bound GetMaxX or GetMinY.
bool IsFinite(const CktFloatRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// The two helpers belong together and share the number fifteen: AddBranch builds the branch in the
// source document, the test stores it and edits the file's text, and FiniteTopicsOfTheBranch opens
// that file and measures the result. Full success is 17, from one central topic, one main topic
// and fifteen sub-topics.
class NonFiniteNumbersTest : public StorageTest {
protected:
    // A main topic of fifteen sub-topics.
    CktTopic* AddBranch(CktDocument* source)
    {
        CktTopic* main = AddSubTopic(source);
        SetText(main, u"Main");
        // Changing this count means changing the check in FiniteTopicsOfTheBranch and the 17 in
        // the tests that call it.
        for (int i = 0; i < 15; ++i)
            SetText(main->AddSubTopic(nullptr), u"Topic");
        return main;
    }
    // Opens the map of one such branch and lays it out: how many of the central topic, the main
    // topic and its sub-topics lie at finite coordinates.
    int FiniteTopicsOfTheBranch(const std::string& path)
    {
        CktDocument* read = EmptyDocument();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function returns int. After a failed open the code runs on, so the central topic is
        // tested for null below.
        EXPECT_TRUE(Open(read, path, false)) << (m_host.Reports().empty() ? std::string() : m_host.Reports().back());
        CktTopic* central = CentralTopic(read);
        CktTopic* main = central != nullptr ? central->GetSubTopics()->GetHead() : nullptr;
        // A missing branch gives 0 and not a partial count, so the caller's comparison with 17
        // fails as well.
        if (main == nullptr || main->GetSubTopics()->GetCount() != 15) {
            ADD_FAILURE() << "the branch did not come back";
            return 0;
        }
        CktMacMapViewController controller(read, nullptr, 0, false);
        controller.Initialize();
        // The measurer has to be in place before Layout, since the rectangles read afterwards come
        // from that one run.
        controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
        controller.Layout();
        std::vector<CktTopic*> shown = {central, main};
        for (CktTopic* sub = main->GetSubTopics()->GetHead(); sub; sub = sub->GetNextSibling())
            shown.push_back(sub);
        int finite = 0;
        for (CktTopic* topic : shown) {
            const CktTopicMapViewCache* record = controller.GetTopicViewCache(topic);
            // The bool adds 1 or 0: a topic counts when its own, outer and subtree rectangles are
            // all finite, so one bad number in any of them lowers the total by one.
            finite += IsFinite(record->m_topicRect) && IsFinite(record->m_outerRect) && IsFinite(record->m_subtreeRect);
        }
        return finite;
    }
};

// Swaps the first attribute value that equals the written text. It returns void because ASSERT_NE
// needs that, and a failed assertion leaves only this helper: the calling test goes on with the
// XML unchanged.
void ReplaceAttribute(std::string& xml, const std::string& written, const std::string& replacement)
{
    // With the quotes in the search the whole value must match: looking for 1.500000 does not hit
    // the tail of 11.500000. A value that occurs twice is replaced at its first place only, so
    // tests pick numbers unlikely to turn up elsewhere in the file.
    const size_t at = xml.find("\"" + written + "\"");
    ASSERT_NE(std::string::npos, at) << written;
    // Starting one past the match keeps the opening quote, and the length without quotes keeps the
    // closing one.
    xml.replace(at + 1, written.size(), replacement);
}


TEST_F(NonFiniteNumbersTest, AreReadAsAbsentAndTheMapLaysOutAtFiniteCoordinates)
{
    CktDocument* source = NewDocument();
    CktTopic* topic = AddSubTopic(source);
    SetText(topic, u"Step");
    // Uneven numbers that six decimals write exactly, so that 11.5 can be found again as
    // 11.500000. The same holds for the margins, width and spacings below.
    topic->GetOffsetProperty()->SetOffset(11.5f, 22.5f);
    auto* shape = topic->GetTopicShapeProperty();
    shape->m_leftMargin.SetValue(3.25f);
    // This margin is left alone in the file and serves as the control: it shows that a bad
    // neighbour does not take the good value with it.
    shape->m_topMargin.SetValue(1.75f);
    CktStructureProperty* structure = source->GetMap()->GetStyleGroupProperty()->GetStructureProperty();
    structure->m_mainTopicLineWidth.SetValue(1.0625f);
    structure->m_siblingSpacing.SetValue(4.375f);
    structure->m_parentChildSpacing.SetValue(6.625f);
    const std::string path = Path("Plan.xtlap");
    ASSERT_TRUE(Store(source, path));

    std::string xml = ReadBytes(path);
    // NaN and both infinities are each used at least once, spread over offsets, a margin, a line
    // width and spacings.
    ReplaceAttribute(xml, "11.500000", "NaN");
    ReplaceAttribute(xml, "22.500000", "INF");
    ReplaceAttribute(xml, "3.250000", "-INF");
    ReplaceAttribute(xml, "1.062500", "NaN");
    ReplaceAttribute(xml, "4.375000", "INF");
    ReplaceAttribute(xml, "6.625000", "NaN");
    WriteBytes(path, xml);

    // Reading into a second document makes sure the values checked come from the edited file and
    // not from the objects set above.
    CktDocument* read = EmptyDocument();
    ASSERT_TRUE(Open(read, path, false)) << (m_host.Reports().empty() ? std::string() : m_host.Reports().back());
    CktTopic* central = CentralTopic(read);
    CktTopic* step = central->GetSubTopics()->GetHead();
    // The text shows that the topic itself was read, so the null offsets below mean dropped
    // numbers and not a lost topic.
    EXPECT_EQ(CString(u"Step"), step->GetTextProperty()->GetPlainText());
    EXPECT_TRUE(step->GetOffsetProperty()->m_cx.IsNull());
    EXPECT_TRUE(step->GetOffsetProperty()->m_cy.IsNull());
    auto* readShape = step->GetTopicShapeProperty();
    EXPECT_TRUE(readShape->m_leftMargin.IsNull());
    // A finite neighbour stays as it was.
    ASSERT_FALSE(readShape->m_topMargin.IsNull());
    EXPECT_FLOAT_EQ(1.75f, readShape->m_topMargin.GetValue());
    CktStructureProperty* readStructure = read->GetMap()->GetStyleGroupProperty()->GetStructureProperty();
    // The open gives a main-topic line width that is absent the default one.
    EXPECT_TRUE(readStructure->m_mainTopicLineWidth.IsNull() || std::isfinite(readStructure->m_mainTopicLineWidth.GetValue()));
    EXPECT_TRUE(readStructure->m_siblingSpacing.IsNull());
    EXPECT_TRUE(readStructure->m_parentChildSpacing.IsNull());

    CktMacMapViewController controller(read, nullptr, 0, false);
    controller.Initialize();
    controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    controller.Layout();
    // Absent values must also leave a usable layout, so the central topic, whose children the
    // spacings place, is checked along with the edited one.
    for (CktTopic* shown : {central, step}) {
        const CktTopicMapViewCache* record = controller.GetTopicViewCache(shown);
        EXPECT_TRUE(IsFinite(record->m_topicRect));
        EXPECT_TRUE(IsFinite(record->m_outerRect));
    }
}

TEST_F(NonFiniteNumbersTest, HugeFiniteLengthsAreCutAndTheMapLaysOutAtFiniteCoordinates)
{
    CktDocument* source = NewDocument();
    CktTopic* topic = AddSubTopic(source);
    SetText(topic, u"Step");
    topic->GetOffsetProperty()->SetOffset(11.5f, 22.5f);
    auto* shape = topic->GetTopicShapeProperty();
    shape->m_leftMargin.SetValue(3.25f);
    shape->m_topMargin.SetValue(1.75f);
    // An untouched second main topic, so the layout check also covers a neighbour of the topic
    // with the huge numbers. It is the tail of the list read back below.
    CktTopic* sibling = AddSubTopic(source);
    SetText(sibling, u"Next");
    const std::string path = Path("Huge.xtlap");
    ASSERT_TRUE(Store(source, path));

    // The largest floats, written as the program writes numbers.
    const std::string largest = "340282346638528859811704183484516925440.000000";
    std::string xml = ReadBytes(path);
    ReplaceAttribute(xml, "11.500000", largest);
    // The minus sign tests the lower limit: a cut that looked at the upper bound alone would let
    // this value through.
    ReplaceAttribute(xml, "22.500000", "-" + largest);
    ReplaceAttribute(xml, "3.250000", largest);
    WriteBytes(path, xml);

    CktDocument* read = EmptyDocument();
    ASSERT_TRUE(Open(read, path, false)) << (m_host.Reports().empty() ? std::string() : m_host.Reports().back());
    CktTopic* central = CentralTopic(read);
    CktTopic* step = central->GetSubTopics()->GetHead();
    // Unlike NaN and infinity, a finite number is not dropped: it is cut to the limit and keeps
    // its sign.
    EXPECT_FLOAT_EQ(CktUnitAttribute::kLargestLength, step->GetOffsetProperty()->m_cx.GetValue());
    EXPECT_FLOAT_EQ(-CktUnitAttribute::kLargestLength, step->GetOffsetProperty()->m_cy.GetValue());
    EXPECT_FLOAT_EQ(CktUnitAttribute::kLargestLength, step->GetTopicShapeProperty()->m_leftMargin.GetValue());
    EXPECT_FLOAT_EQ(1.75f, step->GetTopicShapeProperty()->m_topMargin.GetValue());

    CktMacMapViewController controller(read, nullptr, 0, false);
    controller.Initialize();
    controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    controller.Layout();
    for (CktTopic* shown : {central, step, central->GetSubTopics()->GetTail()}) {
        const CktTopicMapViewCache* record = controller.GetTopicViewCache(shown);
        EXPECT_TRUE(IsFinite(record->m_topicRect));
        EXPECT_TRUE(IsFinite(record->m_outerRect));
        // Of the order of the largest length, not of the largest float.
        EXPECT_LT(std::fabs(record->m_outerRect.GetMaxX()), 1.0e7f);
        // The offset was pushed towards large x and small y, so the right edge and the minimum y
        // edge are the ones that would run away.
        EXPECT_LT(std::fabs(record->m_outerRect.GetMinY()), 1.0e7f);
    }
}

TEST_F(NonFiniteNumbersTest, HugeFiniteStyleSizesLayEveryTopicOutAtFiniteCoordinates)
{
    CktDocument* source = NewDocument();
    CktTopic* main = AddBranch(source);
    // Sub-topics on a curve, whose depth is the width factor times the stack's extent.
    CktSubTopicsShapeProperty* curve = main->GetSubTopicsShapeProperty();
    curve->m_subTopicsShape.SetValue(kSubTopicsShapeConvexEllipse);
    // The factor is set so that it gets written and can be replaced: the largest float times any
    // extent above 1 overflows to infinity.
    curve->m_subTopicsShapeWidthFactor.SetValue(1.5f);
    const std::string path = Path("HugeStyle.xtlap");
    ASSERT_TRUE(Store(source, path));

    // Every number the map and its styles were written with becomes the largest float.
    std::string xml = ReadBytes(path);
    // Matches attributes with a plain letter name and a decimal number, so counts without a point
    // stay. The lookahead spares version, as in the XML declaration's 1.0. The sign lies outside
    // the captured name, so x="-2.500000" becomes the positive largest float.
    xml = std::regex_replace(xml, std::regex(" ((?!version=)[A-Za-z]+)=\"-?[0-9]+\\.[0-9]+\""),
                             " $1=\"340282346638528859811704183484516925440.000000\"");
    WriteBytes(path, xml);
    EXPECT_EQ(17, FiniteTopicsOfTheBranch(path));
}

// The map's own spacings are added to every gap between siblings and between a parent and its
// sub-topics: the largest float there still lays every topic out at finite coordinates.
TEST_F(NonFiniteNumbersTest, HugeFiniteMapSpacingsLayEveryTopicOutAtFiniteCoordinates)
{
    CktDocument* source = NewDocument();
    AddBranch(source);
    CktStructureProperty* structure = source->GetMap()->GetStyleGroupProperty()->GetStructureProperty();
    // Three different values, so that each replacement below finds its own attribute.
    structure->m_siblingSpacing.SetValue(4.375f);
    structure->m_parentChildSpacing.SetValue(6.625f);
    structure->m_minimumMainTopicsHeight.SetValue(8.125f);
    const std::string path = Path("HugeSpacing.xtlap");
    ASSERT_TRUE(Store(source, path));

    const std::string largest = "340282346638528859811704183484516925440.000000";
    std::string xml = ReadBytes(path);
    ReplaceAttribute(xml, "4.375000", largest);
    ReplaceAttribute(xml, "6.625000", largest);
    ReplaceAttribute(xml, "8.125000", largest);
    WriteBytes(path, xml);
    EXPECT_EQ(17, FiniteTopicsOfTheBranch(path));
}

// A boundary's summary topic hangs beyond half the boundary's line: with the largest float there
// it still lies within the largest length, where drawing can reach it.
TEST_F(NonFiniteNumbersTest, AHugeBoundaryLineKeepsTheSummaryTopicWithinTheLargestLength)
{
    CktDocument* source = NewDocument();
    CktTopic* main = AddBranch(source);
    CktBoundary* boundary = main->GetBoundaryProperty()->AddBoundary(nullptr);
    SetText(boundary->AddSummaryTopic(nullptr), u"Summary");
    boundary->GetLineStyleProperty()->m_lineWidth.SetValue(9.375f);
    const std::string path = Path("HugeLine.xtlap");
    ASSERT_TRUE(Store(source, path));
    std::string xml = ReadBytes(path);
    ReplaceAttribute(xml, "9.375000", "340282346638528859811704183484516925440.000000");
    WriteBytes(path, xml);

    CktDocument* read = EmptyDocument();
    ASSERT_TRUE(Open(read, path, false));
    CktTopic* readMain = CentralTopic(read)->GetSubTopics()->GetHead();
    CktBoundaryProperty* boundaries = readMain->FindBoundaryProperty();
    // The terms are tested left to right, so a null or empty property stops the check before
    // GetBoundary is followed. The loop below dereferences the summary topic without another test.
    ASSERT_TRUE(boundaries != nullptr && !boundaries->IsEmpty() && boundaries->GetBoundary()->GetSummaryTopic() != nullptr);
    CktMacMapViewController controller(read, nullptr, 0, false);
    controller.Initialize();
    controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    controller.Layout();
    for (CktTopic* topic : {readMain, boundaries->GetBoundary()->GetSummaryTopic()}) {
        const CktTopicMapViewCache* record = controller.GetTopicViewCache(topic);
        // Both topics run through the same assertions, so the trace tells in a failure message
        // which one it was.
        SCOPED_TRACE(topic == readMain ? "main topic" : "summary topic");
        EXPECT_TRUE(IsFinite(record->m_topicRect) && IsFinite(record->m_outerRect) && IsFinite(record->m_subtreeRect));
        // Being finite is not enough here, since 1e38 would pass. Both edges are bounded, so the
        // check holds whichever side of the central topic the branch is laid out on.
        EXPECT_LT(std::fabs(record->m_subtreeRect.GetMinX()), 1.0e7f);
        EXPECT_LT(std::fabs(record->m_subtreeRect.GetMaxX()), 1.0e7f);
    }
}

}  // namespace NonFiniteNumbersTests
}  // namespace ThoughtLoomTest
