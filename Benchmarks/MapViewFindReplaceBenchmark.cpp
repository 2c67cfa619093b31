// Find and replace all over maps of growing size whose topics all have notes: a find that meets
// no match walks every topic text and every notes text once, and replace all changes one word in
// every topic text and every notes text. Both should grow linearly with the number of topics.
// Replace all of many matches in one topic's text should grow linearly with the matches, in time
// and in the memory its undo step holds.
#include "CMemFile.h"
#include "CktCommandProcessor.h"
#include "CktFindCommand.h"
#include "CktFindCommandState.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktReplaceAllCommand.h"
#include "CktReplaceCommand.h"
#include "CktTextProperty.h"
#include "MapViewBenchmarkMaps.h"
#include "TlBenchmarkMemory.h"

#include <benchmark/benchmark.h>

#include <string>

namespace MapViewFindReplaceBenchmark {

struct NotedMap {
    MapViewBenchmarkSupport::Map map;
    std::unique_ptr<CktMapViewController> view;
};

NotedMap MakeNotedMap(int64_t count)
{
    NotedMap noted{MapViewBenchmarkSupport::MakeMap(count), nullptr};
    const std::string xhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Notes about the <b>topic</b> and more words</p></body></html>";
    for (CktTopic* topic : noted.map.topics) {
        CMemFile file;
        file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }
    CktDocument* document = noted.map.document.get();
    noted.view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
    noted.view->SetTextMeasurer(new MapViewBenchmarkSupport::FixedMeasurer());
    document->AddView(noted.view.get());
    document->SetActiveView(noted.view.get());
    noted.view->Initialize();
    return noted;
}

CktFindAndReplaceQuery Query(const char16_t* find, const char16_t* replacement)
{
    CktFindAndReplaceQuery query;
    query.SetFindText(CString(find));
    query.SetReplacement(CString(replacement));
    query.SetFlags(CktFindAndReplaceQuery::kForward);
    query.SetSearchInMask(CktFindAndReplaceQuery::kSearchTopicText | CktFindAndReplaceQuery::kSearchNotes);
    return query;
}

// One find that meets no match: the whole map, texts and notes, once round.
void BM_FindWithoutMatch(benchmark::State& state)
{
    NotedMap noted = MakeNotedMap(state.range(0));
    CktDocument* document = noted.map.document.get();
    for (auto _ : state) {
        CktFindCommand::ResetFindState(document);
        CktFindCommand find(document);
        find.SetQuery(Query(u"absent", u""));
        document->GetCommandProcessor()->ProcessCommand(&find);
        if (find.GetFoundTopic() != nullptr)
            state.SkipWithError("a match where none is");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindWithoutMatch)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

// Replace all of a word that every topic text ("Topic", "A longer topic") or notes text holds.
void BM_ReplaceAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        NotedMap noted = MakeNotedMap(state.range(0));
        CktDocument* document = noted.map.document.get();
        CktReplaceAllCommand all(document);
        all.SetQuery(Query(u"topic", u"item"));
        state.ResumeTiming();
        document->GetCommandProcessor()->ProcessCommand(&all);
        if (all.GetReplacedCount() < state.range(0))
            state.SkipWithError("not every topic was changed");
        state.PauseTiming();
        noted.map.document->RemoveView(noted.view.get());
        noted.view.reset();
        noted.map.document.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceAll)->Arg(25000)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();

// Replace all of every "ab" in one topic's text of "ab " repeated, formatted when asked (every
// tenth "ab " bold): the counter "held_bytes" is what the heap holds more after the command (the
// undo step).
void ReplaceAllInOneTopic(benchmark::State& state, bool formatted)
{
    std::u16string text;
    for (int64_t match = 0; match < state.range(0); ++match)
        text += u"ab ";
    int64_t held = 0;
    // The first command of the process sets up what every later one shares.
    static const bool warm = [] {
        NotedMap noted = MakeNotedMap(2);
        CktReplaceAllCommand all(noted.map.document.get());
        all.SetQuery(Query(u"topic", u"item"));
        noted.map.document->GetCommandProcessor()->ProcessCommand(&all);
        noted.map.document->RemoveView(noted.view.get());
        return true;
    }();
    (void)warm;
    for (auto _ : state) {
        state.PauseTiming();
        NotedMap noted = MakeNotedMap(2);
        CktDocument* document = noted.map.document.get();
        CktTextProperty* topicText = noted.map.topics.back()->GetTextProperty();
        topicText->SetPlainText(CString(text.data(), text.size()));
        for (uint32_t match = 0; formatted && match < state.range(0); match += 10)
            topicText->SetFontBold(match * 3, match * 3 + 2, true);
        CktFindAndReplaceQuery query = Query(u"ab", u"xyz");
        query.SetSearchInMask(CktFindAndReplaceQuery::kSearchTopicText);
        CktReplaceAllCommand all(document);
        all.SetQuery(query);
        const int64_t before = TlBenchmarkHeapInUse();
        state.ResumeTiming();
        document->GetCommandProcessor()->ProcessCommand(&all);
        state.PauseTiming();
        held = TlBenchmarkHeapInUse() - before;
        if (all.GetReplacedCount() != state.range(0))
            state.SkipWithError("not every match was replaced");
        noted.map.document->RemoveView(noted.view.get());
        noted.view.reset();
        noted.map.document.reset();
        state.ResumeTiming();
    }
    state.counters["held_bytes"] = static_cast<double>(held);
    state.SetComplexityN(state.range(0));
}

void BM_ReplaceAllInOneTopic(benchmark::State& state)
{
    ReplaceAllInOneTopic(state, false);
}
BENCHMARK(BM_ReplaceAllInOneTopic)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();

void BM_ReplaceAllInOneFormattedTopic(benchmark::State& state)
{
    ReplaceAllInOneTopic(state, true);
}
BENCHMARK(BM_ReplaceAllInOneFormattedTopic)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity();

// Replace all in a resources text or a hyperlink address of "ab " repeated.
void BM_ReplaceInString(benchmark::State& state)
{
    std::u16string text;
    for (int64_t match = 0; match < state.range(0); ++match)
        text += u"ab ";
    for (auto _ : state) {
        CString changed(text.data(), text.size());
        if (CktReplaceCommand::ReplaceInString(changed, CString(u"ab"), CString(u"xyz"), false, true) != state.range(0))
            state.SkipWithError("not every match was replaced");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceInString)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace MapViewFindReplaceBenchmark
