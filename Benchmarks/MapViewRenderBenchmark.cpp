// Drawing generated maps of 1,000, 10,000 and 100,000 topics into a bitmap canvas: the whole map
// scaled onto a fixed canvas, and fixed visible areas, whose time must not grow with the map beyond
// what they show. The area round the central topic holds the start of every main topic's line (one
// main topic per hundred topics); the area round a sub-topic of the first main topic holds as many
// objects in every map.
#include "CktFloatRect.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRenderer.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktTopicMapViewCache.h"
#include "MapViewBenchmarkMaps.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace MapViewRenderBenchmark {

// A 1000 × 750 pixel canvas showing the source rectangle of the map.
std::unique_ptr<CktOffscreenBitmapCanvas> MakeCanvas(const CktFloatRect& source)
{
    return std::unique_ptr<CktOffscreenBitmapCanvas>(
        CktOffscreenBitmapCanvas::Create(1000, 750, 0, 0, 1000, 750, source, CktGraphicsContext::kExport));
}

// Draws the laid-out view onto the canvas.
void DrawOnce(CktMapViewController* view, CktOffscreenBitmapCanvas* canvas)
{
    canvas->BeginDrawing();
    view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
}

// Draws the source rectangle onto a new canvas: making the bitmap is part of the time.
void DrawOnce(CktMapViewController* view, const CktFloatRect& source)
{
    DrawOnce(view, MakeCanvas(source).get());
}

}  // namespace MapViewRenderBenchmark

static void BM_DrawWholeMap(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(state.range(0));
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    CktFloatRect bounds;
    view->GetMapBounds(bounds);
    for (auto _ : state)
        MapViewRenderBenchmark::DrawOnce(view.get(), bounds);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawWholeMap)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A window's worth of map round the central topic.
static void BM_DrawVisibleArea(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(state.range(0));
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    const CktFloatRect central = view->GetTopicViewCache(map.document->GetCentralTopic())->m_topicRect;
    const CktFloatRect area(central.x + central.width / 2 - 100.0f, central.y + central.height / 2 - 75.0f, 200.0f, 150.0f);
    for (auto _ : state)
        MapViewRenderBenchmark::DrawOnce(view.get(), area);
}
BENCHMARK(BM_DrawVisibleArea)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A window's worth of map round the first sub-topic of the first main topic's first sub-topic.
static void BM_DrawVisibleAreaInASubtree(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(state.range(0));
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    const CktFloatRect topic = view->GetTopicViewCache(map.topics.at(2))->m_topicRect;
    const CktFloatRect area(topic.x + topic.width / 2 - 100.0f, topic.y + topic.height / 2 - 75.0f, 200.0f, 150.0f);
    for (auto _ : state)
        MapViewRenderBenchmark::DrawOnce(view.get(), area);
}
BENCHMARK(BM_DrawVisibleAreaInASubtree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The area round a sub-topic drawn again and again into one canvas: the pass alone, without the
// making of the bitmap, whose page faults swamp what the pass costs.
static void BM_DrawVisibleAreaInASubtreeIntoOneCanvas(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(state.range(0));
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    const CktFloatRect topic = view->GetTopicViewCache(map.topics.at(2))->m_topicRect;
    auto canvas = MapViewRenderBenchmark::MakeCanvas(
        CktFloatRect(topic.x + topic.width / 2 - 100.0f, topic.y + topic.height / 2 - 75.0f, 200.0f, 150.0f));
    for (auto _ : state)
        MapViewRenderBenchmark::DrawOnce(view.get(), canvas.get());
}
BENCHMARK(BM_DrawVisibleAreaInASubtreeIntoOneCanvas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The area round the central topic, likewise into one canvas.
static void BM_DrawVisibleAreaIntoOneCanvas(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(state.range(0));
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    view->Layout();
    const CktFloatRect central = view->GetTopicViewCache(map.document->GetCentralTopic())->m_topicRect;
    auto canvas = MapViewRenderBenchmark::MakeCanvas(
        CktFloatRect(central.x + central.width / 2 - 100.0f, central.y + central.height / 2 - 75.0f, 200.0f, 150.0f));
    for (auto _ : state)
        MapViewRenderBenchmark::DrawOnce(view.get(), canvas.get());
}
BENCHMARK(BM_DrawVisibleAreaIntoOneCanvas)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
