// Gathering a selection of many topics into the inspector's selection proxy: a whole pass at
// once (after Select All), and the same pass cut into slices while a rubber band is dragged.
// The longest slice is what the window waits for between two frames while the band moves; the
// slices report it as "longest_slice_ms" and their number as "slices".
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktSelectAllCommand.h"
#include "MapViewBenchmarkMaps.h"
#include "OktSelectionProxy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace MapViewInspectorBenchmark {

struct InspectedMap {
    MapViewBenchmarkSupport::Map map;
    std::unique_ptr<CktMapViewController> view;
    std::unique_ptr<OktSelectionProxy> proxy;
};

// Every topic selected; the proxy made before, so that it has gathered nothing of it yet.
std::unique_ptr<InspectedMap> InspectEveryTopic(int64_t count)
{
    auto inspected = std::make_unique<InspectedMap>();
    inspected->map = MapViewBenchmarkSupport::MakeMap(count);
    CktDocument* document = inspected->map.document.get();
    inspected->view = MapViewBenchmarkSupport::MakeView(document);
    document->AddView(inspected->view.get());
    document->SetActiveView(inspected->view.get());
    OktSelectionProxy::Host host;
    host.document = [document] { return document; };
    host.isMainWindow = [] { return true; };
    inspected->proxy = std::make_unique<OktSelectionProxy>(host);
    CktSelectAllCommand all(document);
    all.SetAllKinds();
    document->GetCommandProcessor()->ProcessCommand(&all);
    return inspected;
}

void CloseInspected(std::unique_ptr<InspectedMap>& inspected)
{
    inspected->proxy.reset();
    inspected->map.document->RemoveView(inspected->view.get());
    inspected->view.reset();
    inspected->map.document.reset();
    inspected.reset();
}

void BM_GatherWholeSelection(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<InspectedMap> inspected = InspectEveryTopic(state.range(0));
        state.ResumeTiming();
        inspected->proxy->SelectionChanged();
        inspected->proxy->Update(OktSelectionProxy::kUpdateSelection);
        state.PauseTiming();
        CloseInspected(inspected);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GatherWholeSelection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GatherInSlicesDuringRubberBand(benchmark::State& state)
{
    double longest = 0.0;
    int slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<InspectedMap> inspected = InspectEveryTopic(state.range(0));
        OktSelectionProxy& proxy = *inspected->proxy;
        proxy.SetReducedUIFidelity(true);
        proxy.SelectionChanged();
        state.ResumeTiming();
        slices = 0;
        for (int32_t flags = OktSelectionProxy::kUpdateSelection; slices == 0 || proxy.IsPassInProgress(); flags = 0) {
            const auto start = std::chrono::steady_clock::now();
            proxy.Update(flags);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            ++slices;
        }
        state.PauseTiming();
        proxy.SetReducedUIFidelity(false);
        CloseInspected(inspected);
        state.ResumeTiming();
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = slices;
}
BENCHMARK(BM_GatherInSlicesDuringRubberBand)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace MapViewInspectorBenchmark
