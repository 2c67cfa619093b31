#include "ApplicationTestSupport.h"
#include "ChartTestSupport.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktCellRange.h"
#include "CktCellValue.h"
#include "CktCell.h"
#include "CktChartAxesOptionsProperty.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewRenderer.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktGraphicsImage.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace ChartPreviewTest {

using Values = std::vector<std::vector<double>>;

SktChartPreviewData Chart(const Values& values, EktSeriesStyleType style = kSeriesStyleTypeBar,
                          EktChartStackedType stacking = kChartStackedTypeSideBySide)
{
    SktChartPreviewData data;
    data.values = values;
    data.style = style;
    data.stacking = stacking;
    return data;
}

TestSupport::TestBitmap Draw(const SktChartPreviewData& data)
{
    std::unique_ptr<CktChartPreviewRenderer> renderer(CktChartPreviewRenderer::Create());
    std::unique_ptr<CktGraphicsImage> image(renderer->CreatePreviewImage(data));
    EXPECT_NE(nullptr, image);
    if (image != nullptr) {
        EXPECT_TRUE(image->IsNativeFormat());
    }
    return TestSupport::DecodePicture(EncodedBytes(image.get()));
}

// The values are plotted in the rectangle from (30, 10) to (310, 210); each category has an
// equal slot of its width.
struct Probe {
    int x;
    int y;
    uint32_t rgb;
};

struct DrawingCase {
    const char* name;
    SktChartPreviewData data;
    std::vector<Probe> probes;
};

SktChartPreviewData WithGridLines(SktChartPreviewData data)
{
    data.valueGridLines = true;
    return data;
}

SktChartPreviewData WithCategoryLinesAndTicks(SktChartPreviewData data)
{
    data.categoryGridLines = true;
    data.valueTickMarks = kTickMarkTypeOutside;
    return data;
}

SktChartPreviewData WithPoints(SktChartPreviewData data)
{
    data.pointShape = kPointShapeTypeDiamond;
    return data;
}

TEST(CktChartPreviewRendererTest, EachKindOfChartPutsItsShapesWhereTheValuesSay)
{
    const uint32_t first = SeriesRgb(0), second = SeriesRgb(1), third = SeriesRgb(2);
    const std::vector<DrawingCase> cases = {
        // Scale 0..4: a value v reaches y = 210 - 50 v; slots of 93.3 pixels.
        {"bars", Chart({{1, 2, 4}}),
         {{76, 185, first}, {76, 150, kWhite}, {170, 120, first}, {170, 100, kWhite}, {263, 20, first}}},
        // Two series side by side in slots of 140: the first in 44..100, the second in 100..156.
        {"two series", Chart({{4, 2}, {2, 4}}), {{72, 50, first}, {128, 150, second}, {128, 80, kWhite}, {212, 150, first}}},
        // Stacked in 58..142 of the first slot: 0..1 then 1..4.
        {"stacked", Chart({{1, 3}, {3, 1}}, kSeriesStyleTypeBar, kChartStackedTypeStacked),
         {{100, 185, first}, {100, 100, second}, {40, 100, kWhite}}},
        // Shares: 50 / 50 and 25 / 75 of 100.
        {"stacked 100 %", Chart({{1, 1}, {1, 3}}, kSeriesStyleTypeBar, kChartStackedTypeStacked100Percent),
         {{100, 130, first}, {100, 90, second}, {240, 185, first}, {240, 130, second}}},
        // Below 0: scale -2..2, the base at y 110.
        {"negative", Chart({{-2, 2}}), {{100, 160, first}, {100, 60, kWhite}, {240, 60, first}, {240, 160, kWhite}}},
        // From (100, 210) to (240, 10), two pixels wide.
        {"line", Chart({{0, 4}}, kSeriesStyleTypeLine), {{169, 110, first}, {170, 60, kWhite}, {100, 110, kWhite}}},
        // From the first slot's middle (76.7) to the last one's (263.3), up to 110 in the middle.
        {"area", Chart({{2, 2, 4}}, kSeriesStyleTypeArea), {{170, 160, first}, {170, 100, kWhite}, {60, 200, kWhite}}},
        // Points at (76.7, 160), (170, 60) and (263.3, 10), nothing between them.
        {"scatter", Chart({{1, 3, 4}}, kSeriesStyleTypeScatter),
         {{76, 160, first}, {170, 60, first}, {123, 110, kWhite}, {170, 160, kWhite}}},
        // Around (170, 110) with radius 98, clockwise from the top: a quarter, a quarter, a half.
        {"pie", Chart({{1, 1, 2}}, kSeriesStyleTypePie),
         {{210, 70, first}, {210, 150, second}, {130, 110, third}, {35, 15, kWhite}}},
        {"doughnut", Chart({{1, 1, 2}}, kSeriesStyleTypeDoughnut), {{210, 70, first}, {170, 110, kWhite}, {100, 110, third}}},
        // Grid lines at every quarter of 0..4, hidden by the bar where there is one.
        {"grid lines", WithGridLines(Chart({{0, 4}})), {{100, 160, 0xD9D9D9}, {100, 150, kWhite}, {240, 160, first}}},
        // A line between the two slots, and ticks left of the value axis at every quarter.
        {"category lines and ticks", WithCategoryLinesAndTicks(Chart({{4, 4}})),
         {{170, 100, 0xD9D9D9}, {168, 100, kWhite}, {27, 160, 0x404040}, {27, 150, kWhite}, {100, 160, first}}},
        // A mark around each point, also where the line does not pass.
        {"line with points", WithPoints(Chart({{1, 3, 4}}, kSeriesStyleTypeLine)), {{74, 162, first}, {70, 170, kWhite}}},
    };
    for (const DrawingCase& each : cases) {
        SCOPED_TRACE(each.name);
        const TestSupport::TestBitmap bitmap = Draw(each.data);
        ASSERT_EQ(CktChartPreviewRenderer::kPixelWidth, bitmap.width);
        ASSERT_EQ(CktChartPreviewRenderer::kPixelHeight, bitmap.height);
        for (const Probe& probe : each.probes)
            EXPECT_TRUE(PixelIs(bitmap, probe.x, probe.y, probe.rgb));
    }
}

TEST(CktChartPreviewRendererTest, ChartsWithoutValuesStillDrawTheirFrame)
{
    const std::vector<SktChartPreviewData> charts = {Chart({}), Chart({{}}), Chart({{0, 0}}),
                                                     Chart({}, kSeriesStyleTypePie), Chart({{-1, 0}}, kSeriesStyleTypePie),
                                                     Chart({{}}, kSeriesStyleTypeArea), Chart({{5}}, kSeriesStyleTypeLine)};
    for (const SktChartPreviewData& chart : charts) {
        const TestSupport::TestBitmap bitmap = Draw(chart);
        ASSERT_EQ(CktChartPreviewRenderer::kPixelWidth, bitmap.width);
        EXPECT_TRUE(PixelIs(bitmap, 5, 5, kWhite));
    }
    // The value axis of an empty chart.
    EXPECT_TRUE(PixelIs(Draw(Chart({})), 30, 100, 0x404040));
}

TEST(CktChartPreviewRendererTest, TheValueScaleCoversTheValuesAndZeroUnlessItsEndsAreFixed)
{
    struct ScaleCase {
        const char* name;
        SktChartPreviewData data;
        double low;
        double high;
    };
    SktChartPreviewData fixed = Chart({{1, 30}});
    fixed.hasMinimum = fixed.hasMaximum = true;
    fixed.minimum = 10;
    fixed.maximum = 20;
    SktChartPreviewData onlyMinimum = Chart({{1, 3}});
    onlyMinimum.hasMinimum = true;
    onlyMinimum.minimum = 5;
    const std::vector<ScaleCase> cases = {
        {"positive", Chart({{1, 2, 4}}), 0, 4},
        {"both signs", Chart({{-2, 3}}), -2, 3},
        {"side by side", Chart({{1, 2}, {3, -1}}), -1, 3},
        {"stacked", Chart({{1, 2}, {3, -1}}, kSeriesStyleTypeBar, kChartStackedTypeStacked), -1, 4},
        {"stacked lines", Chart({{1, 2}, {3, 2}}, kSeriesStyleTypeLine, kChartStackedTypeStacked), 0, 4},
        {"100 %", Chart({{1, 3}, {3, 1}}, kSeriesStyleTypeArea, kChartStackedTypeStacked100Percent), 0, 100},
        {"scatter never stacks", Chart({{1, 2}, {3, 2}}, kSeriesStyleTypeScatter, kChartStackedTypeStacked), 0, 3},
        {"all zero", Chart({{0, 0}}), 0, 1},
        {"nothing", Chart({}), 0, 1},
        {"fixed ends", fixed, 10, 20},
        {"a minimum above the values", onlyMinimum, 5, 6},
    };
    for (const ScaleCase& each : cases) {
        SCOPED_TRACE(each.name);
        double low = -99, high = -99;
        CktChartPreviewRenderer::GetValueScale(each.data, low, high);
        EXPECT_EQ(each.low, low);
        EXPECT_EQ(each.high, high);
    }
    // Ends so large that a step of 1 vanishes still make a scale.
    SktChartPreviewData huge = Chart({{1}});
    huge.hasMinimum = huge.hasMaximum = true;
    huge.minimum = huge.maximum = 1e20;
    double low = 0, high = 0;
    CktChartPreviewRenderer::GetValueScale(huge, low, high);
    EXPECT_GT(high, low);
    EXPECT_EQ(CktChartPreviewRenderer::kPixelWidth, Draw(huge).width);
}

// Reading the chart of a table topic.
class CktChartPreviewReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument());
        m_pTopic = AddSubTopic(m_document.get());
        m_pTable = m_pTopic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
        m_pChart = m_pTopic->GetBusinessDataGroupProperty()
                       ->GetTableBusinessDataGroupProperty()
                       ->GetChartBusinessDataGroupProperty();
    }
    // The chart changes made here leave the application's renewal pending: a command takes it.
    void TearDown() override
    {
        CktTestCommand flush(m_document.get(), u"IDS_TEST", [](CktTestCommand&) {});
        m_document->GetCommandProcessor()->ProcessCommand(&flush);
    }
    SktChartPreviewData Read() { return CktChartPreviewRenderer::ReadChart(m_pTable, m_pChart); }

    std::unique_ptr<CktDocument> m_document;
    CktTopic* m_pTopic = nullptr;
    CktTableBusinessDataProperty* m_pTable = nullptr;
    CktChartBusinessDataGroupProperty* m_pChart = nullptr;
};

TEST_F(CktChartPreviewReadTest, TheRangeGivesSeriesOfColumnsOrRowsWithZeroForCellsWithoutANumber)
{
    FillChartTable(m_pTable, {{1, 2, 3}, {4, std::nullopt, 6}, {7, 8}, {9, 9, 9}});
    // A number kept in a text cell is not a number of the chart.
    CktCellValue* texted = m_pTable->GetRow(0u)->GetCell(CString(u"urn:col:2"))->GetCellValue();
    texted->SetType(kTableDataValueTypeText);

    EXPECT_TRUE(Read().values.empty());  // no range yet
    m_pTable->GetChartCellRange()->SetRange(0, 1, 2, 2);
    EXPECT_EQ((Values {{2, 0, 8}, {0, 6, 0}}), Read().values);

    m_pChart->GetChartSeriesShapesOptionsProperty()->m_groupBy.SetValue(kGroupByTypeRows);
    EXPECT_EQ((Values {{2, 0}, {0, 6}, {8, 0}}), Read().values);

    // A range beyond the table takes what the table has; a removed row leaves a gap that is skipped.
    m_pTable->GetChartCellRange()->SetRange(1, 0, 100, 100);
    m_pTable->RemoveRow(m_pTable->GetRow(2u));
    EXPECT_EQ((Values {{4, 0, 6}, {9, 9, 9}}), Read().values);

    // A range the table does not reach.
    m_pTable->GetChartCellRange()->SetRange(50, 50, 60, 60);
    EXPECT_TRUE(Read().values.empty());
}

TEST_F(CktChartPreviewReadTest, TheChartSettingsAreTakenFromTheOptions)
{
    SktChartPreviewData data = Read();
    EXPECT_EQ(kSeriesStyleTypeBar, data.style);
    EXPECT_EQ(kChartStackedTypeSideBySide, data.stacking);
    EXPECT_FALSE(data.valueGridLines);
    EXPECT_FALSE(data.hasMinimum);
    EXPECT_FALSE(data.hasMaximum);

    m_pChart->GetChartSeriesShapesOptionsProperty()->m_seriesStyle.SetValue(kSeriesStyleTypePie);
    m_pChart->GetChartSeriesShapesOptionsProperty()->m_pointShape.SetValue(kPointShapeTypeDiamond);
    m_pChart->GetGeneralChartOptionsProperty()->m_chartStackedType.SetValue(kChartStackedTypeStacked);
    CktChartAxesOptionsProperty* values = m_pChart->GetChartYAxesOptionsProperty();
    values->m_showGridLines.SetValue(true);
    values->m_tickMarkType.SetValue(kTickMarkTypeCross);
    values->m_minimumValue.SetValue(-5.0f);
    values->m_maximumValue.SetValue(50.0f);
    values->m_scaleUnit.SetValue(-1.0f);  // not a usable step
    m_pChart->GetChartXAxesOptionsProperty()->m_showGridLines.SetValue(true);
    data = Read();
    EXPECT_EQ(kSeriesStyleTypePie, data.style);
    EXPECT_EQ(kPointShapeTypeDiamond, data.pointShape);
    EXPECT_EQ(kChartStackedTypeStacked, data.stacking);
    EXPECT_TRUE(data.valueGridLines);
    EXPECT_EQ(kTickMarkTypeCross, data.valueTickMarks);
    EXPECT_TRUE(data.hasMinimum);
    EXPECT_EQ(-5.0, data.minimum);
    EXPECT_TRUE(data.hasMaximum);
    EXPECT_EQ(50.0, data.maximum);
    EXPECT_EQ(0.0, data.scaleUnit);
    EXPECT_TRUE(data.categoryGridLines);
}

TEST_F(CktChartPreviewReadTest, HostileNumbersAreHeldWithinBounds)
{
    FillChartTable(m_pTable, {{1e300}, {-1e300}, {std::numeric_limits<double>::infinity()}});
    m_pTable->GetChartCellRange()->SetRange(0, 0, 2, 0);
    const SktChartPreviewData data = Read();
    EXPECT_EQ((Values {{1e15, -1e15, 0}}), data.values);
    SktChartPreviewData stacked = data;
    stacked.stacking = kChartStackedTypeStacked;
    EXPECT_EQ(CktChartPreviewRenderer::kPixelWidth, Draw(stacked).width);
}

// A range of 10,000 by 10,000 cells gives no more values than the picture has pixels across:
// evenly spaced series and categories, and for a pie slices that sum their runs of categories.
TEST_F(CktChartPreviewReadTest, AHugeRangeIsSampledToThePictureWidth)
{
    constexpr uint32_t kSide = 10000;
    constexpr size_t kKept = CktChartPreviewRenderer::kPixelWidth;
    m_pTable->BeforeModified();
    std::vector<CString> columns;
    for (uint32_t index = 0; index < kSide; ++index) {
        columns.push_back(CString(("urn:col:" + std::to_string(index)).c_str()));
        m_pTable->AddColumn(columns.back(), index);
    }
    for (uint32_t index = 0; index < kSide; ++index) {
        CktRow* row = m_pTable->AddRow(CString(("urn:row:" + std::to_string(index)).c_str()), index);
        // Ones down the first column, the row's index on the diagonal.
        for (uint32_t column : {0u, index}) {
            CktCellValue* value = row->AddCell(columns[column])->GetCellValue();
            value->SetNumber(column == 0 ? 1.0 : index);
            value->SetType(kTableDataValueTypeNumber);
            if (index == 0)
                break;
        }
    }
    m_pTable->AfterModified();
    m_pTable->GetChartCellRange()->SetRange(0, 0, kSide - 1, kSide - 1);

    SktChartPreviewData data = Read();
    ASSERT_EQ(kKept, data.GetSeriesCount());
    ASSERT_EQ(kKept, data.GetCategoryCount());
    // The k-th kept series and category are column and row k × 10,000 / 320.
    EXPECT_EQ(1.0, data.values[0][0]);
    EXPECT_EQ(1.0, data.values[0][5]);
    EXPECT_EQ(31.0, data.values[1][1]);
    EXPECT_EQ(0.0, data.values[1][2]);
    EXPECT_EQ(9968.0, data.values[kKept - 1][kKept - 1]);
    std::unique_ptr<CktChartPreviewRenderer> renderer(CktChartPreviewRenderer::Create());
    std::unique_ptr<CktGraphicsImage> preview(renderer->CreatePreviewImage(data));
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(CktChartPreviewRenderer::kPixelWidth, preview->GetPixelSize().width);

    m_pChart->GetChartSeriesShapesOptionsProperty()->m_seriesStyle.SetValue(kSeriesStyleTypePie);
    data = Read();
    ASSERT_EQ(kKept, data.GetCategoryCount());
    double total = 0.0;
    for (double slice : data.values[0])
        total += slice;
    EXPECT_EQ(static_cast<double>(kSide), total);
    EXPECT_EQ(31.0, data.values[0][0]);
    preview.reset(renderer->CreatePreviewImage(data));
    ASSERT_NE(nullptr, preview);
}

}  // namespace ChartPreviewTest
}  // namespace ThoughtLoomTest
