// Deep chains: a chain of sub-topics as deep as editing allows, with one command on its deepest
// topic and the relayout the active view makes after it, a chain of nested boundaries laid out by
// a fresh view, and a chain opened from a file or deleted. All should grow about linearly with the
// depth. Beside them, a filter over a wide map with half of its topics selected, which should grow
// linearly with the map.
#include "CktApplyFilterCommand.h"
#include "CktBoundaryProperty.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktId.h"
#include "CktInsertTopicCommand.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUndoCommand.h"
#include "MapViewBenchmarkMaps.h"
#include "MapViewBenchmarkStorage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace MapViewDeepChainBenchmark {

// A chain of the given number of levels below the central topic, each with a boundary if asked;
// answers the deepest topic.
CktTopic* AddChain(CktDocument* document, int64_t levels, bool boundaries)
{
    CktTopic* topic = document->GetCentralTopic();
    for (int64_t i = 0; i < levels; ++i) {
        topic = topic->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(u"Level"));
        if (boundaries)
            topic->GetBoundaryProperty()->AddBoundary(nullptr);
    }
    return topic;
}

// Runs the command, laid out by the active view, and undoes it uncounted.
void ProcessAndUndo(benchmark::State& state, CktDocument* document, CktCommand* command)
{
    CktCommand::ProcessInDocument(command);
    state.PauseTiming();
    if (document->GetCommandProcessor()->GetUndoStack().GetCount() != 1)
        state.SkipWithError("the command was not done");
    CktUndoCommand undo(document);
    CktCommand::ProcessInDocument(&undo);
    document->GetCommandProcessor()->ClearUndoRedo();
    state.ResumeTiming();
}

// A new sibling of the deepest topic through the command processor.
void BM_CommandOnTheDeepestTopic(benchmark::State& state)
{
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
    CktDocument* document = map.document.get();
    CktTopic* deepest = AddChain(document, state.range(0), false);
    auto view = MapViewBenchmarkSupport::MakeView(document);
    document->AddView(view.get());
    document->SetActiveView(view.get());
    for (auto _ : state) {
        CktInsertTopicCommand command(document, deepest);
        command.m_mode = CktInsertTopicCommand::kSiblingAfter;
        ProcessAndUndo(state, document, &command);
    }
    document->RemoveView(view.get());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CommandOnTheDeepestTopic)->Arg(120)->Arg(240)->Arg(480)->Arg(966)->Unit(benchmark::kMillisecond)->Complexity();

// A new parent above the whole chain: every topic of it moves one level down.
void BM_NewParentAboveTheChain(benchmark::State& state)
{
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
    CktDocument* document = map.document.get();
    AddChain(document, state.range(0), false);
    auto view = MapViewBenchmarkSupport::MakeView(document);
    document->AddView(view.get());
    document->SetActiveView(view.get());
    const CktId topId = document->GetCentralTopic()->GetFirstSubTopic()->GetObjectId();
    for (auto _ : state) {
        state.PauseTiming();
        CktSelectionProperty* selection = document->GetActiveViewSelectionProperty();
        selection->RemoveAllDataModelObjects();
        selection->AddDataModelObject(document->FindDataModelObjectById(topId));
        state.ResumeTiming();
        CktInsertTopicCommand command(document);
        command.m_mode = CktInsertTopicCommand::kNewParent;
        ProcessAndUndo(state, document, &command);
    }
    document->RemoveView(view.get());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NewParentAboveTheChain)->Arg(120)->Arg(240)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->Complexity();

// The first layout of a chain with a boundary round every sub-topic.
void BM_NestedBoundariesFirstLayout(benchmark::State& state)
{
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
    AddChain(map.document.get(), state.range(0), true);
    for (auto _ : state) {
        auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedBoundariesFirstLayout)->Arg(120)->Arg(240)->Arg(480)->Arg(990)->Unit(benchmark::kMillisecond)->Complexity();

// The same chain over a column of sibling topics at its bottom: every level's outline takes in
// the column's corners, which lie on the column's straight sides.
void BM_NestedBoundariesOverAColumn(benchmark::State& state)
{
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
    CktTopic* deepest = AddChain(map.document.get(), state.range(0), true);
    for (int64_t i = 0; i < state.range(1); ++i)
        deepest->AddSubTopic(nullptr)->GetTextProperty()->SetPlainText(CString(u"Leaf"));
    for (auto _ : state) {
        auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NestedBoundariesOverAColumn)->Args({120, 1000})->Args({990, 1000})->Args({990, 4000})->Unit(benchmark::kMillisecond);

// A chain of that many levels stored once in the temporary folder; answers its path.
const std::string& StoredChain(int64_t levels)
{
    static std::map<int64_t, std::string> paths;
    auto found = paths.find(levels);
    if (found != paths.end())
        return found->second;
    const char* folder = std::getenv("TMPDIR");
    const std::string path =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/tlchain-" + std::to_string(levels) + ".xtlap";
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
    AddChain(map.document.get(), levels, false);
    MapViewBenchmarkSupport::StoreMap(map.document.get(), path);
    return paths[levels] = path;
}

// The chain opened from its file into a fresh document, as File > Open reads it.
void BM_OpenTheChain(benchmark::State& state)
{
    const std::string& path = StoredChain(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<CktDocument> document = MapViewBenchmarkSupport::OpenStoredMap(path);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenTheChain)->Arg(120)->Arg(240)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->Complexity();

// The whole chain deleted from below the central topic.
void BM_DeleteTheChain(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(1);
        AddChain(map.document.get(), state.range(0), false);
        CktTopic* top = map.document->GetCentralTopic()->GetFirstSubTopic();
        state.ResumeTiming();
        top->Delete();
        state.PauseTiming();
        map.document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteTheChain)->Arg(120)->Arg(240)->Arg(480)->Arg(960)->Unit(benchmark::kMillisecond)->Complexity();

// Hide others, sub-topics included, over a map of that many topics with every other topic of no
// sub-topics selected, through the command processor with the active view's relayout.
void BM_FilterOverAWideSelection(benchmark::State& state)
{
    MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(state.range(0));
    CktDocument* document = map.document.get();
    auto view = MapViewBenchmarkSupport::MakeView(document);
    document->AddView(view.get());
    document->SetActiveView(view.get());
    CktSelectionProperty* selection = document->GetActiveViewSelectionProperty();
    bool pick = true;
    for (CktTopic* topic : map.topics) {
        if (topic->GetFirstSubTopic() == nullptr && (pick = !pick))
            selection->AddDataModelObject(topic);
    }
    CktFilterOptionsCommand options(document);
    options.SetShowSelected(true);
    options.SetIncludeSubTopics(true);
    CktCommand::ProcessInDocument(&options);
    document->GetCommandProcessor()->ClearUndoRedo();
    for (auto _ : state) {
        CktApplyFilterCommand command(document, true);
        command.SetMode(CktApplyFilterCommand::kModeApply);
        ProcessAndUndo(state, document, &command);
    }
    document->RemoveView(view.get());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FilterOverAWideSelection)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace MapViewDeepChainBenchmark
