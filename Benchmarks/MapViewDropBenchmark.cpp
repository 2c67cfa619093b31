// Files dropped from a file manager onto the central topic of a map shown in a view: 2,000 and
// 8,000 files, each becoming a main topic linked to its file, placed around the drop point.
// Linear in the number of files: the larger drop takes about four times the smaller one. The
// "walked" counter is the topics the drop's topic walks met.
#include "CktClipboard.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDropCommand.h"
#include "CktMemoryPasteboard.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "MapViewBenchmarkMaps.h"
#include "TlBenchmarkCallgrind.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace MapViewDropBenchmark {

void BM_FilesDroppedAsMainTopics(benchmark::State& state)
{
    const int64_t files = state.range(0);
    CktPasteboardItem item{CktPasteboard::TypeFileNames, {}, {}};
    for (int64_t index = 0; index < files; ++index) {
        const std::string path = "/tmp/dropped/file-" + std::to_string(index) + ".txt";
        item.fileNames.emplace_back(path.c_str(), static_cast<unsigned long>(path.size()));
    }
    CktMemoryPasteboard pasteboard;
    pasteboard.Write({item});
    size_t dropped = 0;
    uint64_t walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1000);
        CktDocument* document = map.document.get();
        std::unique_ptr<CktMapViewController> view = MapViewBenchmarkSupport::MakeView(document);
        document->AddView(view.get());
        document->SetActiveView(view.get());
        view->Layout();
        CktTopic* central = document->GetCentralTopic();
        const size_t before = central->GetSubTopics()->GetCount();
        CktClipboard reader(document, static_cast<CktDataObject*>(nullptr));
        reader.SetPasteboard(&pasteboard);
        CktDropCommand drop(document, CktDropCommand::kDropAsSubTopics, 0, true, true, true, true, &reader, 120.0f, 40.0f, 0,
                            central, nullptr);
        const uint64_t walkedBefore = CktTopicIterator::GetWalkedTopicCount();
        state.ResumeTiming();
        CALLGRIND_START_INSTRUMENTATION;
        document->GetCommandProcessor()->ProcessCommand(&drop);
        CALLGRIND_STOP_INSTRUMENTATION;
        state.PauseTiming();
        walked = CktTopicIterator::GetWalkedTopicCount() - walkedBefore;
        dropped = central->GetSubTopics()->GetCount() - before;
        document->RemoveView(view.get());
        view.reset();
        map.document.reset();
        state.ResumeTiming();
    }
    state.counters["dropped"] = static_cast<double>(dropped);
    state.counters["walked"] = static_cast<double>(walked);
    state.SetComplexityN(files);
}
BENCHMARK(BM_FilesDroppedAsMainTopics)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace MapViewDropBenchmark
