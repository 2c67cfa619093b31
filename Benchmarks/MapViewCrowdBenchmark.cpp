// Layouts of maps a person would not make by hand: 50 to 200 floating topics with an offset
// priority, all at one point, which the layout spreads to free places.
#include "CktMapViewController.h"
#include "CktOffsetProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "MapViewBenchmarkMaps.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace MapViewCrowdBenchmark {

void BM_FloatingTopicsAtOnePoint(benchmark::State& state)
{
    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
        CktTopic* central = map.document->GetCentralTopic();
        for (int64_t i = 0; i < count; ++i) {
            CktTopic* topic = central->AddFloatingTopic(nullptr);
            topic->GetTextProperty()->SetPlainText(CString(u"Floating"));
            topic->GetOffsetProperty()->SetOffset(40.0f, 30.0f);
            topic->GetOffsetProperty()->SetOffsetPriority(1);
        }
        state.ResumeTiming();
        auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
        view->Layout();
        state.PauseTiming();
        view.reset();
        map.document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_FloatingTopicsAtOnePoint)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace MapViewCrowdBenchmark
