// Scripting calls on a map shown in a view: 200 sub-topics made one call at a time on the central
// topic of a map of 1,000 to 20,000 topics, the view laying the map out after each call, or held
// as the scripting host holds it for a batch of calls, laying out once when the batch ends. The
// "layouts" counter is the view's layouts per run.
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktScriptTopic.h"
#include "CktScriptingBase.h"
#include "CktTopic.h"
#include "MapViewBenchmarkMaps.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace MapViewScriptingBenchmark {

constexpr int kCalls = 200;

void CreateSubtopics(benchmark::State& state, bool held)
{
    uint64_t layouts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(state.range(0));
        CktDocument* document = map.document.get();
        auto view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
        view->SetTextMeasurer(new MapViewBenchmarkSupport::FixedMeasurer());
        document->AddView(view.get());
        document->SetActiveView(view.get());
        view->Initialize();
        view->Layout();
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

}  // namespace MapViewScriptingBenchmark
