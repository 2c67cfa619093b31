// A map of 2,000 topics of which 200 hold a table of 50 rows and 20 columns with numbers and
// formulas, laid out and drawn whole, beside the same map without the tables; and one formula
// cell shown again after one of the cells it names changed. Both maps are also saved once to a
// temporary folder and opened through the document storage, as File > Open does, alone and
// followed by the first layout and drawing. Also a running total of thousands of rows, and long
// formulas of ranges over empty cells.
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
#include "CktXercesReaderGrammarPool.h"
#include "CktXercesSchemaCache.h"
#include "CktXmlContext.h"
#include "MapViewBenchmarkMaps.h"
#include "MapViewBenchmarkParse.h"
#include "MapViewBenchmarkStorage.h"

#include <AppKit/TlTextEngine.h>

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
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

// The whole map drawn into a 1000 x 750 bitmap.
void DrawWholeMap(CktMapViewController* view)
{
    CktFloatRect bounds;
    view->GetMapBounds(bounds);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(1000, 750, 0, 0, 1000, 750, bounds, CktGraphicsContext::kExport));
    canvas->BeginDrawing();
    view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
}

// Every topic measured again, arranged, and the whole map drawn.
void LayOutAndDraw(const MapViewBenchmarkSupport::Map& map, CktMapViewController* view)
{
    for (CktTopic* topic : map.topics)
        view->GetTopicViewCache(topic)->m_contentDirty = 1;
    view->GetTopicViewCache(map.document->GetCentralTopic())->m_contentDirty = 1;
    view->Layout();
    DrawWholeMap(view);
}

// The topics below the given one that hold a table of the benchmark's size.
int CountTables(CktTopic* topic)
{
    int count = 0;
    for (CktTopic* sub = topic->GetFirstSubTopic(); sub != nullptr; sub = sub->GetNextSibling()) {
        CktTableBusinessDataProperty* table = CktMapViewTableManager::GetTopicTable(sub);
        if (table != nullptr && table->m_numberOfRows.GetValue() == kRows && table->m_numberOfColumns.GetValue() == kColumns)
            ++count;
        count += CountTables(sub);
    }
    return count;
}

// Both maps saved once through the storage into a temporary folder, removed at exit.
class SavedMaps {
public:
    SavedMaps()
    {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tltablesXXXXXX";
        if (mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        m_folder = folder;
        for (int withTables = 0; withTables < 2; ++withTables) {
            auto map = MakeTablesMap(withTables != 0);
            MapViewBenchmarkSupport::StoreMap(map.document.get(), Path(withTables != 0));
        }
    }
    ~SavedMaps()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::string Path(bool withTables) const { return m_folder + (withTables ? "/tables.tlap" : "/plain.tlap"); }

private:
    std::string m_folder;
};

// The saved map, checked once after a first open: a map that lost its tables on the way
// measures nothing.
const std::string& SavedMap(bool withTables)
{
    static SavedMaps saved;
    static std::string paths[2];
    std::string& path = paths[withTables ? 1 : 0];
    if (path.empty()) {
        auto document = MapViewBenchmarkSupport::OpenStoredMap(saved.Path(withTables));
        if (CountTables(document->GetCentralTopic()) != (withTables ? kTables : 0))
            throw std::runtime_error("the opened map does not hold the tables that were saved");
        path = saved.Path(withTables);
    }
    return path;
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

// The same with the program's text engine: cell and topic texts laid out and drawn by Pango.
static void BM_LayOutAndDrawMapWithTablesInPango(benchmark::State& state)
{
    TlScopedTextEngine scoped(TlTextEngine::Pango());
    auto map = MapViewTablesBenchmark::MakeTablesMap(state.range(0) != 0);
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    for (auto _ : state)
        MapViewTablesBenchmark::LayOutAndDraw(map, view.get());
}
BENCHMARK(BM_LayOutAndDrawMapWithTablesInPango)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every topic measured again and arranged, and a window of 1000 x 750 pixels drawn at 100 %
// round the first topic that holds a table (the same topic without it). Even arguments the
// fixed-advance engine, odd ones Pango.
static void BM_LayOutAndDrawWindowRoundATable(benchmark::State& state)
{
    TlFixedAdvanceTextEngine fixed;
    TlScopedTextEngine scoped(state.range(0) % 2 != 0 ? TlTextEngine::Pango() : static_cast<TlTextEngine&>(fixed));
    auto map = MapViewTablesBenchmark::MakeTablesMap(state.range(0) / 2 != 0);
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    const CktFloatRect topic = view->GetTopicViewCache(map.topics.at(0))->m_topicRect;
    // 1000 x 750 pixels at 96 pixels an inch, in millimetres.
    const float width = 1000.0f * 25.4f / 96.0f, height = 750.0f * 25.4f / 96.0f;
    const CktFloatRect area(topic.x + topic.width / 2 - width / 2, topic.y + topic.height / 2 - height / 2, width, height);
    for (auto _ : state) {
        for (CktTopic* each : map.topics)
            view->GetTopicViewCache(each)->m_contentDirty = 1;
        view->GetTopicViewCache(map.document->GetCentralTopic())->m_contentDirty = 1;
        view->Layout();
        std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(1000, 750, 0, 0, 1000, 750, area, CktGraphicsContext::kExport));
        canvas->BeginDrawing();
        view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
        canvas->EndDrawing();
    }
}
BENCHMARK(BM_LayOutAndDrawWindowRoundATable)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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

// Opening the saved map through the storage into a fresh document (argument as above).
static void BM_OpenMapWithTables(benchmark::State& state)
{
    const std::string& path = MapViewTablesBenchmark::SavedMap(state.range(0) != 0);
    for (auto _ : state) {
        auto document = MapViewBenchmarkSupport::OpenStoredMap(path);
        benchmark::DoNotOptimize(document.get());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMapWithTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The saved map's XML parsed alone, without elements made (even arguments the map without
// tables, odd ones with them): 0-1 validating over the schemas the open used; 2-3 only checked
// to be well formed; 4-5 validating with the schema information the document reader asks for,
// handed to a handler that keeps none. The parser's own share of an open.
class TablesBenchmarkPsviSink : public xercesc::PSVIHandler {
public:
    void handleElementPSVI(const XMLCh* const, const XMLCh* const, xercesc::PSVIElement*) override {}
    void handlePartialElementPSVI(const XMLCh* const, const XMLCh* const, xercesc::PSVIElement*) override {}
    void handleAttributesPSVI(const XMLCh* const, const XMLCh* const, xercesc::PSVIAttributeList*) override {}
};

static void BM_ParseMapWithTables(benchmark::State& state)
{
    const int64_t kind = state.range(0) / 2;
    const std::string& path = MapViewTablesBenchmark::SavedMap(state.range(0) % 2 != 0);
    const std::string xml = MapViewBenchmarkSupport::InnerXml(path);
    auto document = MapViewBenchmarkSupport::OpenStoredMap(path);
    auto* cache = dynamic_cast<CktXercesSchemaCache*>(document->GetContext()->GetSchemaCache());
    if (cache == nullptr) {
        state.SkipWithError("no schema cache");
        return;
    }
    TablesBenchmarkPsviSink sink;
    // The pool as the document reader sees it, whose schema model each parse takes.
    CktXercesReaderGrammarPool pool(cache->GetGrammarPool());
    for (auto _ : state) {
        const bool parsed = kind == 1 ? MapViewBenchmarkSupport::ParseWellFormed(xml)
                                      : MapViewBenchmarkSupport::ParseValidating(&pool, cache, {}, xml,
                                                                                 kind == 2 ? &sink : nullptr);
        if (!parsed)
            state.SkipWithError("the map XML was refused");
    }
    state.counters["xml_bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_ParseMapWithTables)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// What a user waits for: opening the saved map, the new view's first layout and the first
// drawing of the whole map.
static void BM_OpenLayOutAndDrawMapWithTables(benchmark::State& state)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine scoped(engine);
    const std::string& path = MapViewTablesBenchmark::SavedMap(state.range(0) != 0);
    for (auto _ : state) {
        auto document = MapViewBenchmarkSupport::OpenStoredMap(path);
        auto view = MapViewBenchmarkSupport::MakeView(document.get());
        view->Layout();
        MapViewTablesBenchmark::DrawWholeMap(view.get());
        state.PauseTiming();
        view.reset();
        document.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLayOutAndDrawMapWithTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

namespace MapViewTablesBenchmark {

// A table of one column of numbers and a running total beside it (B5 is =SUM(A1:A5)), and the
// cell C1 summing every total, on the central topic of a small map.
CktTableBusinessDataProperty* MakeRunningTotal(MapViewBenchmarkSupport::Map& map, uint32_t rows)
{
    CktTopic* topic = map.topics.at(0);
    CktBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty();
    group->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeTable);
    CktTableBusinessDataProperty* table = group->GetTableBusinessDataProperty();
    table->BeforeModified();
    table->m_numberOfRows.SetValue(rows);
    table->m_numberOfColumns.SetValue(3);
    const CString columns[] = {CString(u"urn:c:0"), CString(u"urn:c:1"), CString(u"urn:c:2")};
    for (uint32_t column = 0; column < 3; ++column)
        table->AddColumn(columns[column], column);
    for (uint32_t row = 0; row < rows; ++row) {
        CktRow* tableRow = table->AddRow(CString(("urn:r:" + std::to_string(row)).c_str()), row);
        CktCellValue* value = tableRow->AddCell(columns[0])->GetCellValue();
        value->SetNumber(row + 0.5);
        value->SetType(kTableDataValueTypeNumber);
        table->SetCellFormula(tableRow->AddCell(columns[1]), CString(("=SUM(A1:A" + std::to_string(row + 1) + ")").c_str()));
    }
    table->SetCellFormula(table->GetRow(0)->AddCell(columns[2]), CString(("=SUM(B1:B" + std::to_string(rows) + ")").c_str()));
    table->AfterModified();
    return table;
}

// A formula of that many bytes made of sums over a hundred columns and a thousand rows, beside
// the cell that holds it, of an empty table.
std::string FormulaOfEmptyRanges(size_t bytes)
{
    std::string formula = "=0";
    while (formula.size() + 15 <= bytes)
        formula += "+SUM(D1:CY1000)";
    return formula;
}

}  // namespace MapViewTablesBenchmark

// The last running total of so many rows shown (one range of every row), and the cell summing
// all the totals (each total evaluated once in the evaluation).
static void BM_ShowRunningTotal(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(2);
    const uint32_t rows = uint32_t(state.range(0));
    CktTableBusinessDataProperty* table = MapViewTablesBenchmark::MakeRunningTotal(map, rows);
    const bool all = state.range(1) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CktMapViewTableManager::GetCellText(table, all ? 0 : rows - 1, all ? 2 : 1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShowRunningTotal)->ArgsProduct({{250, 500, 1000, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

// A formula of 19 KB (about as long as muParser reads) and one of 1 MB, of ranges over empty
// cells, shown in a table of one row.
static void BM_ShowFormulaOfEmptyRanges(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(2);
    CktTableBusinessDataProperty* table = MapViewTablesBenchmark::MakeRunningTotal(map, 1);
    table->SetCellFormula(table->GetRow(0)->GetCell(CString(u"urn:c:2")),
                          CString(MapViewTablesBenchmark::FormulaOfEmptyRanges(size_t(state.range(0))).c_str()));
    for (auto _ : state)
        benchmark::DoNotOptimize(CktMapViewTableManager::GetCellText(table, 0, 2));
}
BENCHMARK(BM_ShowFormulaOfEmptyRanges)->Arg(19 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
