// Scripting calls on a map shown in a view: 200 sub-topics made one call at a time on the central
// topic of a map of 1,000 to 20,000 topics, the view laying the map out after each call, or held
// as the scripting host holds it for a batch of calls, laying out once when the batch ends. The
// "layouts" counter is the view's layouts per run. Then the cost of one call against the children
// its parent already has: 200 calls, held, on a main topic or on the central topic that already
// has 1,000 or 8,000 children; the cost per call stays the same.
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktScriptTopic.h"
#include "CktScriptingBase.h"
#include "CktOffsetProperty.h"
#include "CktTopic.h"
#include "MapViewBenchmarkMaps.h"
#include "TlBenchmarkCallgrind.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace MapViewScriptingBenchmark {

constexpr int kCalls = 200;

// The map in an active view, laid out.
std::unique_ptr<CktMapViewController> ShowMap(CktDocument* document)
{
    auto view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
    view->SetTextMeasurer(new MapViewBenchmarkSupport::FixedMeasurer());
    document->AddView(view.get());
    document->SetActiveView(view.get());
    view->Initialize();
    view->Layout();
    return view;
}

void CreateSubtopics(benchmark::State& state, bool held)
{
    uint64_t layouts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(state.range(0));
        CktDocument* document = map.document.get();
        std::unique_ptr<CktMapViewController> view = ShowMap(document);
        const uint64_t before = view->GetLayoutCount();
        state.ResumeTiming();
        {
            std::unique_ptr<CktMapViewController::LayoutHold> hold;
            if (held)
                hold = std::make_unique<CktMapViewController::LayoutHold>(view.get());
            for (int call = 0; call < kCalls; ++call) {
                CktScriptReply reply;
                benchmark::DoNotOptimize(CktScriptTopic(document->GetCentralTopic()).CreateSubtopic({}, -1, &reply));
            }
        }
        state.PauseTiming();
        layouts = view->GetLayoutCount() - before;
        document->RemoveView(view.get());
        view.reset();
        map.document.reset();
        state.ResumeTiming();
    }
    state.counters["layouts"] = static_cast<double>(layouts);
    state.SetComplexityN(state.range(0));
}

void BM_ScriptedSubtopicsLaidOutEach(benchmark::State& state)
{
    CreateSubtopics(state, false);
}
BENCHMARK(BM_ScriptedSubtopicsLaidOutEach)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ScriptedSubtopicsHeld(benchmark::State& state)
{
    CreateSubtopics(state, true);
}
BENCHMARK(BM_ScriptedSubtopicsHeld)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Arguments: the parent (0: a main topic, 1: the central topic) and the children it has before the
// calls.
void BM_ScriptedSubtopicCostPerCallAtChildren(benchmark::State& state)
{
    const bool central = state.range(0) != 0;
    const int64_t children = state.range(1);
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1000);
        CktDocument* document = map.document.get();
        CktTopic* parent = central ? document->GetCentralTopic() : map.topics.front();
        for (int64_t child = 0; child < children; ++child) {
            CktTopic* topic = parent->AddSubTopic(nullptr);
            if (central)
                topic->GetOffsetProperty()->SetOffset(child % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        }
        std::unique_ptr<CktMapViewController> view = ShowMap(document);
        state.ResumeTiming();
        // The calls only: the layout when the batch ends is the map's, not theirs.
        auto hold = std::make_unique<CktMapViewController::LayoutHold>(view.get());
        CALLGRIND_START_INSTRUMENTATION;
        for (int call = 0; call < kCalls; ++call) {
            CktScriptReply reply;
            benchmark::DoNotOptimize(CktScriptTopic(parent).CreateSubtopic({}, -1, &reply));
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        state.PauseTiming();
        hold.reset();
        document->RemoveView(view.get());
        view.reset();
        map.document.reset();
        state.ResumeTiming();
    }
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(kCalls), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScriptedSubtopicCostPerCallAtChildren)
    ->Args({0, 1000})
    ->Args({0, 8000})
    ->Args({1, 1000})
    ->Args({1, 8000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace MapViewScriptingBenchmark
