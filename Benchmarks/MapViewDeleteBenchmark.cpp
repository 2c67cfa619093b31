// Deleting every sub-topic of a topic of 1,000 to 16,000 at once with undo recorded, the
// collection in the map's order or reversed. In the map's order it is linear; reversed, each
// deletion records its index by a walk from the head of the list, so it is quadratic.
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "MapViewBenchmarkMaps.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace MapViewDeleteBenchmark {

void DeleteSiblings(benchmark::State& state, bool reversed)
{
    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
        CktTopic* central = map.document->GetCentralTopic();
        CktDataModelObjectCollection collection;
        for (int64_t i = 0; i < count; ++i) {
            CktTopic* topic = central->AddSubTopic(nullptr);
            if (reversed)
                collection.AddHead(topic);
            else
                collection.AddTail(topic);
        }
        CktDeleteCommand command(map.document.get(), &collection, true);
        state.ResumeTiming();
        map.document->GetCommandProcessor()->ProcessCommand(&command);
        benchmark::DoNotOptimize(central->GetFirstSubTopic());
        state.PauseTiming();
        map.document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

void BM_DeleteSiblingsInMapOrder(benchmark::State& state)
{
    DeleteSiblings(state, false);
}
BENCHMARK(BM_DeleteSiblingsInMapOrder)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DeleteSiblingsReversed(benchmark::State& state)
{
    DeleteSiblings(state, true);
}
BENCHMARK(BM_DeleteSiblingsReversed)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace MapViewDeleteBenchmark
