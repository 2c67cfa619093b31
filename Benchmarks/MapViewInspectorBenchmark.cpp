// Gathering a selection of many topics into the inspector's selection proxy: a whole pass at
// once (after Select All), the same pass cut into slices while a rubber band is dragged, and
// the queued pass in idle slices. The second argument 0 reads every topic in full (the
// reference), 1 uses the pass's shortcuts (remembered defaults, settled members skipped).
// The longest slice is what the window waits for between two frames; the sliced benchmarks
// report it as "longest_slice_ms", the median as "median_slice_ms", the slices longer than the
// proxy's 1/120 s as "over_limit_ms" (over all iterations), the same in the thread's CPU time
// ("..._cpu_ms": what a loaded machine's other work does not stretch) and the number of
// slices of one pass as "slices". BM_ReadTopicShapes times the costliest single step of a
// topic's reading alone: the shape command made on the topic and its shape and margins read, in
// the thread's CPU time, per topic ("first_read_cpu_ms", "median_read_cpu_ms", "p99_read_cpu_ms",
// "longest_read_cpu_ms").
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktSelectAllCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"
#include "MapViewBenchmarkMaps.h"
#include "OktSelectionProxy.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace MapViewInspectorBenchmark {

struct InspectedMap {
    MapViewBenchmarkSupport::Map map;
    std::unique_ptr<CktMapViewController> view;
    std::unique_ptr<OktSelectionProxy> proxy;
};

// Every topic selected; the proxy made before, so that it has gathered nothing of it yet.
std::unique_ptr<InspectedMap> InspectEveryTopic(int64_t count, bool shortcuts)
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
    inspected->proxy->SetGatheringShortcuts(shortcuts);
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
        std::unique_ptr<InspectedMap> inspected = InspectEveryTopic(state.range(0), state.range(1) != 0);
        state.ResumeTiming();
        inspected->proxy->SelectionChanged();
        inspected->proxy->Update(OktSelectionProxy::kUpdateSelection);
        state.PauseTiming();
        CloseInspected(inspected);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GatherWholeSelection)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"topics", "shortcuts"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One pass after a selection change, slice by slice: during a rubber band each slice is an
// update on the proxy's timer, otherwise the queued update and then the main loop's idle turns.
// Every slice of every iteration is kept: the longest and the median, and how many passed the
// proxy's slice.
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void GatherInSlices(benchmark::State& state, bool rubberBand)
{
    std::vector<double> durations;
    std::vector<double> cpuDurations;
    int slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<InspectedMap> inspected = InspectEveryTopic(state.range(0), state.range(1) != 0);
        OktSelectionProxy& proxy = *inspected->proxy;
        proxy.SetReducedUIFidelity(rubberBand);
        proxy.SelectionChanged();
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        state.ResumeTiming();
        slices = 0;
        while (slices == 0 || proxy.IsPassInProgress()) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMilliseconds();
            if (rubberBand)
                proxy.Update(slices == 0 ? OktSelectionProxy::kUpdateSelection : 0);
            else if (slices == 0)
                proxy.DelayedUpdate();
            else
                g_main_context_iteration(nullptr, FALSE);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            durations.push_back(took.count());
            cpuDurations.push_back(ThreadCpuMilliseconds() - cpuStart);
            ++slices;
        }
        state.PauseTiming();
        proxy.SetReducedUIFidelity(false);
        CloseInspected(inspected);
        state.ResumeTiming();
    }
    const double limit = OktSelectionProxy::kTimeSlice * 1000.0;
    const auto report = [&](std::vector<double>& taken, const std::string& suffix) {
        std::sort(taken.begin(), taken.end());
        state.counters["longest_slice" + suffix] = taken.empty() ? 0.0 : taken.back();
        state.counters["median_slice" + suffix] = taken.empty() ? 0.0 : taken[taken.size() / 2];
        state.counters["over_limit" + suffix] = static_cast<double>(taken.end() - std::upper_bound(taken.begin(), taken.end(), limit));
    };
    report(durations, "_ms");
    report(cpuDurations, "_cpu_ms");
    state.counters["slices"] = slices;
}

void BM_GatherInSlicesDuringRubberBand(benchmark::State& state)
{
    GatherInSlices(state, true);
}
BENCHMARK(BM_GatherInSlicesDuringRubberBand)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"topics", "shortcuts"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_GatherInIdleSlices(benchmark::State& state)
{
    GatherInSlices(state, false);
}
BENCHMARK(BM_GatherInIdleSlices)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"topics", "shortcuts"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReadTopicShapes(benchmark::State& state)
{
    std::unique_ptr<InspectedMap> inspected = InspectEveryTopic(state.range(0), true);
    CktDocument* document = inspected->map.document.get();
    std::vector<CktTopic*> topics;
    std::unique_ptr<CktDataModelObjectCollection> objects(document->GetActiveViewSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
        if (auto* topic = dynamic_cast<CktTopic*>(objects->GetNext(position)))
            topics.push_back(topic);
    }
    std::vector<double> taken;
    for (auto _ : state) {
        for (CktTopic* topic : topics) {
            const double start = ThreadCpuMilliseconds();
            CktTopicShapeCommand shapes(document, topic);
            benchmark::DoNotOptimize(shapes.GetShape(CktTopicShapeCommand::kSubTopic));
            for (int side = 0; side < 4; ++side)
                benchmark::DoNotOptimize(shapes.GetMargin(CktTopicShapeCommand::kSubTopic, side));
            taken.push_back(ThreadCpuMilliseconds() - start);
        }
    }
    // The first read of the process loads what later ones find made.
    state.counters["first_read_cpu_ms"] = taken.empty() ? 0.0 : taken.front();
    std::sort(taken.begin(), taken.end());
    state.counters["median_read_cpu_ms"] = taken.empty() ? 0.0 : taken[taken.size() / 2];
    state.counters["p99_read_cpu_ms"] = taken.empty() ? 0.0 : taken[taken.size() * 99 / 100];
    state.counters["longest_read_cpu_ms"] = taken.empty() ? 0.0 : taken.back();
    state.counters["reads"] = static_cast<double>(taken.size());
    CloseInspected(inspected);
}
BENCHMARK(BM_ReadTopicShapes)->Arg(1000)->ArgName("topics")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace MapViewInspectorBenchmark
