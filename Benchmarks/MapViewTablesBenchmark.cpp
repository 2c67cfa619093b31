// A map of 2,000 topics of which 200 hold a table of 50 rows and 20 columns with numbers and
// formulas, laid out and drawn whole, beside the same map without the tables; and one formula
// cell shown again after one of the cells it names changed.
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktColumn.h"
#include "CktFloatRect.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewTableManager.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopicMapViewCache.h"
#include "MapViewBenchmarkMaps.h"

#include <AppKit/TlTextEngine.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace MapViewTablesBenchmark {

constexpr int64_t kTopics = 2000;
constexpr int kTables = 200;
constexpr uint32_t kRows = 50;
constexpr uint32_t kColumns = 20;

// Numbers in the first 18 columns; the 19th sums its row, the 20th adds the row above.
void FillTable(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty();
    group->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeTable);
    CktTableBusinessDataProperty* table = group->GetTableBusinessDataProperty();
    table->BeforeModified();
    table->m_numberOfRows.SetValue(kRows);
    table->m_numberOfColumns.SetValue(kColumns);
    std::vector<CString> columns;
    for (uint32_t column = 0; column < kColumns; ++column) {
        columns.push_back(CString(("urn:c:" + std::to_string(column)).c_str()));
        table->AddColumn(columns.back(), column);
    }
    for (uint32_t row = 0; row < kRows; ++row) {
        CktRow* tableRow = table->AddRow(CString(("urn:r:" + std::to_string(row)).c_str()), row);
        for (uint32_t column = 0; column + 2 < kColumns; ++column) {
            CktCellValue* value = tableRow->AddCell(columns[column])->GetCellValue();
            value->SetNumber(row * 100.0 + column + 0.5);
            value->SetType(kTableDataValueTypeNumber);
        }
        const std::string name = std::to_string(row + 1);
        table->SetCellFormula(tableRow->AddCell(columns[kColumns - 2]), CString(("=SUM(A" + name + ":R" + name + ")").c_str()));
        const std::string chained = row == 0 ? "=S1" : "=T" + std::to_string(row) + "+S" + name;
        table->SetCellFormula(tableRow->AddCell(columns[kColumns - 1]), CString(chained.c_str()));
    }
    // The formulas in view: the first column sums the next two.
    for (uint32_t row = 0; row < 12; ++row) {
        const std::string name = std::to_string(row + 1);
        table->SetCellFormula(table->GetRow(row)->GetCell(columns[0]), CString(("=B" + name + "+C" + name).c_str()));
    }
    table->AfterModified();
}

MapViewBenchmarkSupport::Map MakeTablesMap(bool withTables)
{
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(kTopics);
    if (withTables)
        for (int index = 0; index < kTables; ++index)
            FillTable(map.topics.at(size_t(index) * map.topics.size() / kTables));
    return map;
}

// Every topic measured again, arranged, and the whole map drawn.
void LayOutAndDraw(const MapViewBenchmarkSupport::Map& map, CktMapViewController* view)
{
    for (CktTopic* topic : map.topics)
        view->GetTopicViewCache(topic)->m_contentDirty = 1;
    view->GetTopicViewCache(map.document->GetCentralTopic())->m_contentDirty = 1;
    view->Layout();
    CktFloatRect bounds;
    view->GetMapBounds(bounds);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(1000, 750, 0, 0, 1000, 750, bounds, CktGraphicsContext::kExport));
    canvas->BeginDrawing();
    view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
}

}  // namespace MapViewTablesBenchmark

// Argument 0: the map without tables; 1: with them. Cell texts are measured with a fixed
// advance, as the topics' texts are.
static void BM_LayOutAndDrawMapWithTables(benchmark::State& state)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine scoped(engine);
    auto map = MapViewTablesBenchmark::MakeTablesMap(state.range(0) != 0);
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    for (auto _ : state)
        MapViewTablesBenchmark::LayOutAndDraw(map, view.get());
}
BENCHMARK(BM_LayOutAndDrawMapWithTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A window's worth of map round the first topic that holds a table (the same topic without it).
static void BM_DrawAreaRoundATable(benchmark::State& state)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine scoped(engine);
    auto map = MapViewTablesBenchmark::MakeTablesMap(state.range(0) != 0);
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    const CktFloatRect topic = view->GetTopicViewCache(map.topics.at(0))->m_topicRect;
    const CktFloatRect area(topic.x + topic.width / 2 - 100.0f, topic.y + topic.height / 2 - 75.0f, 200.0f, 150.0f);
    for (auto _ : state) {
        std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(1000, 750, 0, 0, 1000, 750, area, CktGraphicsContext::kExport));
        canvas->BeginDrawing();
        view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
        canvas->EndDrawing();
    }
}
BENCHMARK(BM_DrawAreaRoundATable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Building the map in memory: the tables' share of making it.
static void BM_MakeMapWithTables(benchmark::State& state)
{
    for (auto _ : state) {
        auto map = MapViewTablesBenchmark::MakeTablesMap(state.range(0) != 0);
        benchmark::DoNotOptimize(map.document.get());
    }
}
BENCHMARK(BM_MakeMapWithTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Showing the chained cell at the bottom of the last column after a number it depends on
// changed, and a cell that depends on nothing that changed.
static void BM_ShowFormulaCellAfterAnEdit(benchmark::State& state)
{
    auto map = MapViewTablesBenchmark::MakeTablesMap(true);
    CktTableBusinessDataProperty* table = CktMapViewTableManager::GetTopicTable(map.topics.at(0));
    CktCellValue* edited = table->GetRow(0)->GetCell(CString(u"urn:c:1"))->GetCellValue();
    const uint32_t row = state.range(0) != 0 ? MapViewTablesBenchmark::kRows - 1 : 0;
    double number = 1.0;
    for (auto _ : state) {
        edited->SetNumber(number += 1.0);
        benchmark::DoNotOptimize(CktMapViewTableManager::GetCellText(table, row, MapViewTablesBenchmark::kColumns - 1));
    }
}
BENCHMARK(BM_ShowFormulaCellAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
