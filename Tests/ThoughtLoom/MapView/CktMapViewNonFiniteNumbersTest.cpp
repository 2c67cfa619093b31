// Numbers in a document that are not finite (NaN, the infinities, a float beyond its range) are
// read as absent, lengths beyond what a map can hold are cut, and the map they would have placed
// lays out at finite coordinates.
#include "ApplicationTestSupport.h"
#include "CktDocument.h"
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

namespace ThoughtLoomTest {
namespace NonFiniteNumbersTests {

using NonFiniteNumbersTest = StorageTest;

void ReplaceAttribute(std::string& xml, const std::string& written, const std::string& replacement)
{
    const size_t at = xml.find("\"" + written + "\"");
    ASSERT_NE(std::string::npos, at) << written;
    xml.replace(at + 1, written.size(), replacement);
}

bool IsFinite(const CktFloatRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

TEST_F(NonFiniteNumbersTest, AreReadAsAbsentAndTheMapLaysOutAtFiniteCoordinates)
{
    CktDocument* source = NewDocument();
    CktTopic* topic = AddSubTopic(source);
    SetText(topic, u"Step");
    topic->GetOffsetProperty()->SetOffset(11.5f, 22.5f);
    auto* shape = topic->GetTopicShapeProperty();
    shape->m_leftMargin.SetValue(3.25f);
    shape->m_topMargin.SetValue(1.75f);
    CktStructureProperty* structure = source->GetMap()->GetStyleGroupProperty()->GetStructureProperty();
    structure->m_mainTopicLineWidth.SetValue(1.0625f);
    structure->m_siblingSpacing.SetValue(4.375f);
    structure->m_parentChildSpacing.SetValue(6.625f);
    const std::string path = Path("Plan.xtlap");
    ASSERT_TRUE(Store(source, path));

    std::string xml = ReadBytes(path);
    ReplaceAttribute(xml, "11.500000", "NaN");
    ReplaceAttribute(xml, "22.500000", "INF");
    ReplaceAttribute(xml, "3.250000", "-INF");
    ReplaceAttribute(xml, "1.062500", "NaN");
    ReplaceAttribute(xml, "4.375000", "INF");
    ReplaceAttribute(xml, "6.625000", "NaN");
    WriteBytes(path, xml);

    CktDocument* read = EmptyDocument();
    ASSERT_TRUE(Open(read, path, false)) << (m_host.Reports().empty() ? std::string() : m_host.Reports().back());
    CktTopic* central = CentralTopic(read);
    CktTopic* step = central->GetSubTopics()->GetHead();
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
    CktTopic* sibling = AddSubTopic(source);
    SetText(sibling, u"Next");
    const std::string path = Path("Huge.xtlap");
    ASSERT_TRUE(Store(source, path));

    // The largest floats, written as the program writes numbers.
    const std::string largest = "340282346638528859811704183484516925440.000000";
    std::string xml = ReadBytes(path);
    ReplaceAttribute(xml, "11.500000", largest);
    ReplaceAttribute(xml, "22.500000", "-" + largest);
    ReplaceAttribute(xml, "3.250000", largest);
    WriteBytes(path, xml);

    CktDocument* read = EmptyDocument();
    ASSERT_TRUE(Open(read, path, false)) << (m_host.Reports().empty() ? std::string() : m_host.Reports().back());
    CktTopic* central = CentralTopic(read);
    CktTopic* step = central->GetSubTopics()->GetHead();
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
        EXPECT_LT(std::fabs(record->m_outerRect.GetMinY()), 1.0e7f);
    }
}

TEST_F(NonFiniteNumbersTest, HugeFiniteStyleSizesLayEveryTopicOutAtFiniteCoordinates)
{
    CktDocument* source = NewDocument();
    CktTopic* main = AddSubTopic(source);
    SetText(main, u"Main");
    for (int i = 0; i < 15; ++i)
        SetText(main->AddSubTopic(nullptr), u"Topic");
    // Sub-topics on a curve, whose depth is the width factor times the stack's extent.
    CktSubTopicsShapeProperty* curve = main->GetSubTopicsShapeProperty();
    curve->m_subTopicsShape.SetValue(kSubTopicsShapeConvexEllipse);
    curve->m_subTopicsShapeWidthFactor.SetValue(1.5f);
    const std::string path = Path("HugeStyle.xtlap");
    ASSERT_TRUE(Store(source, path));

    // Every number the map and its styles were written with becomes the largest float.
    std::string xml = ReadBytes(path);
    xml = std::regex_replace(xml, std::regex(" ((?!version=)[A-Za-z]+)=\"-?[0-9]+\\.[0-9]+\""),
                             " $1=\"340282346638528859811704183484516925440.000000\"");
    WriteBytes(path, xml);

    CktDocument* read = EmptyDocument();
    ASSERT_TRUE(Open(read, path, false)) << (m_host.Reports().empty() ? std::string() : m_host.Reports().back());
    CktTopic* central = CentralTopic(read);
    CktTopic* readMain = central->GetSubTopics()->GetHead();
    ASSERT_EQ(15, readMain->GetSubTopics()->GetCount());
    CktMacMapViewController controller(read, nullptr, 0, false);
    controller.Initialize();
    controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    controller.Layout();
    int finite = 0;
    const CktTopicMapViewCache* record = controller.GetTopicViewCache(central);
    finite += IsFinite(record->m_topicRect) && IsFinite(record->m_outerRect);
    record = controller.GetTopicViewCache(readMain);
    finite += IsFinite(record->m_topicRect) && IsFinite(record->m_outerRect);
    for (CktTopic* shown = readMain->GetSubTopics()->GetHead(); shown; shown = shown->GetNextSibling()) {
        record = controller.GetTopicViewCache(shown);
        finite += IsFinite(record->m_topicRect) && IsFinite(record->m_outerRect);
    }
    EXPECT_EQ(17, finite);
}

}  // namespace NonFiniteNumbersTests
}  // namespace ThoughtLoomTest
