// Deep chains: a chain of sub-topics as deep as editing allows, with one command on its deepest
// topic and the relayout the active view makes after it, and a chain of nested boundaries laid
// out by a fresh view. Both should grow about linearly with the depth.
#include "CktBoundaryProperty.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktInsertTopicCommand.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUndoCommand.h"
#include "MapViewBenchmarkMaps.h"

#include <benchmark/benchmark.h>

#include <cstdint>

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

}  // namespace MapViewDeepChainBenchmark
