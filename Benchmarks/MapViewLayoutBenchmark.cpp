// The layout of generated maps of 1,000, 10,000 and 100,000 topics: a full layout, which measures
// every topic, and a layout after one topic's text changed, which measures that topic alone (also
// on maps whose branches hold callouts, boundaries with summary topics and relationships, on maps
// with relationships between branches, with a relationship and a boundary on the central topic,
// and with free-floating topics); with
// the heap bytes a view and its first layout keep per topic. Texts are measured with a fixed advance
// so that the layout's own cost is what counts. Also the capitalised text of one long title.
#include "CString.h"
#include "CktApplication.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapseCommand.h"
#include "CktApplicationOptions.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewTextMeasurer.h"
#include "CktOffsetProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicProperty.h"
#include "CktVersionInfo.h"
#include "CktXmlDomain.h"
#include "MapViewBenchmarkMaps.h"
#include "TlBenchmarkCallgrind.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace MapViewLayoutBenchmark {

using MapViewBenchmarkSupport::MakeMap;
using MapViewBenchmarkSupport::Map;
using MapViewBenchmarkSupport::MakeView;

}  // namespace MapViewLayoutBenchmark

// Every topic measured again, then arranged.
static void BM_FullLayout(benchmark::State& state)
{
    auto map = MapViewLayoutBenchmark::MakeMap(state.range(0));
    auto view = MapViewLayoutBenchmark::MakeView(map.document.get());
    for (auto _ : state) {
        state.PauseTiming();
        for (CktTopic* topic : map.topics)
            view->GetTopicViewCache(topic)->m_contentDirty = 1;
        view->GetTopicViewCache(map.document->GetCentralTopic())->m_contentDirty = 1;
        state.ResumeTiming();
        view->Layout();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FullLayout)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

namespace MapViewLayoutBenchmark {

// Every branch of the generated map (a main topic with its hundred topics) gets a callout on its
// first sub-topic, a boundary with a summary topic round its second, and a relationship between
// topics of its third and fourth.
void DecorateBranches(const Map& map)
{
    const auto text = [](CktTopic* topic, const char16_t* value) { topic->GetTextProperty()->SetPlainText(CString(value)); };
    for (CktTopic* main : map.topics) {
        if (!main->IsMainTopic() || main->GetSubTopicsToRead()->GetCount() < 4)
            continue;
        CktTopicCollection* subs = main->GetSubTopicsToRead();
        POSITION position = subs->GetHeadPosition();
        CktTopic* sub[4];
        for (CktTopic*& at : sub)
            at = subs->GetNext(position);
        CktTopic* callout = sub[0]->AddFloatingTopic(nullptr);
        text(callout, u"Callout");
        callout->GetOffsetProperty()->SetOffset(5.0f, -8.0f);
        CktBoundary* boundary = sub[1]->GetBoundaryProperty()->AddBoundary(nullptr);
        text(boundary->GetSummaryTopicProperty()->AddTopic(nullptr), u"Summary");
        CktTopic* from = sub[2]->GetSubTopicsToRead()->GetCount() > 0 ? sub[2]->GetSubTopicsToRead()->GetTail() : sub[2];
        CktTopic* to = sub[3]->GetSubTopicsToRead()->GetCount() > 0 ? sub[3]->GetSubTopicsToRead()->GetHead() : sub[3];
        map.document->GetMap()->AddRelationship(from, to, nullptr);
    }
}

// The main topics of the generated map, in order.
std::vector<CktTopic*> MainTopics(const Map& map)
{
    std::vector<CktTopic*> mains;
    for (CktTopic* topic : map.topics) {
        if (topic->IsMainTopic())
            mains.push_back(topic);
    }
    return mains;
}

// The last topic below a main topic.
CktTopic* DeepestOf(CktTopic* main)
{
    CktTopic* topic = main;
    while (topic->GetSubTopicsToRead()->GetCount() > 0)
        topic = topic->GetSubTopicsToRead()->GetTail();
    return topic;
}

// Four relationships, each between the deepest topics of two branches an eighth of the map apart,
// spread over the map: one of them spans its middle.
void RelateBranches(const Map& map)
{
    const std::vector<CktTopic*> mains = MainTopics(map);
    const size_t count = mains.size();
    if (count < 2)
        return;
    for (size_t k = 0; k < 4; ++k) {
        const size_t from = k * count / 4;
        const size_t to = std::min(count - 1, from + count / 8 + 1);
        map.document->GetMap()->AddRelationship(DeepestOf(mains[from]), DeepestOf(mains[to]), nullptr);
    }
}

// A relationship from the central topic to the first main topic, and a boundary round the central
// topic.
void DecorateCentralTopic(const Map& map)
{
    CktTopic* central = map.document->GetCentralTopic();
    map.document->GetMap()->AddRelationship(central, MainTopics(map).front(), nullptr);
    central->GetBoundaryProperty()->AddBoundary(nullptr);
}

// Three free-floating topics beside the map, each with three sub-topics of three.
void AddFreeFloatingTopics(const Map& map)
{
    CktTopic* central = map.document->GetCentralTopic();
    for (int i = 0; i < 3; ++i) {
        CktTopic* free = central->AddFloatingTopic(nullptr);
        free->GetTextProperty()->SetPlainText(CString(u"Free-floating"));
        free->GetOffsetProperty()->SetOffset(-300.0f + 250.0f * static_cast<float>(i), -400.0f);
        for (int j = 0; j < 3; ++j) {
            CktTopic* sub = free->AddSubTopic(nullptr);
            sub->GetTextProperty()->SetPlainText(CString(u"Sub-topic"));
            for (int k = 0; k < 3; ++k)
                sub->AddSubTopic(nullptr)->GetTextProperty()->SetPlainText(CString(u"Leaf"));
        }
    }
}

// One topic's text (the central topic's, or else one in the middle of the map) switches between
// the two texts; each switch is laid out as after an edit.
void RelayoutAfterEdits(benchmark::State& state, const char16_t* first, const char16_t* second, bool central = false,
                        void (*decorate)(const Map&) = nullptr)
{
    auto map = MakeMap(state.range(0));
    if (decorate != nullptr)
        decorate(map);
    auto view = MakeView(map.document.get());
    CktTopic* edited = central ? map.document->GetCentralTopic() : map.topics[map.topics.size() / 2];
    bool switched = false;
    for (auto _ : state) {
        state.PauseTiming();
        switched = !switched;
        edited->GetTextProperty()->SetPlainText(CString(switched ? second : first));
        state.ResumeTiming();
        // Under callgrind started without instrumentation, the relayouts alone are counted.
        CALLGRIND_START_INSTRUMENTATION;
        view->Refresh();
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace MapViewLayoutBenchmark

// One topic's text changes its width; the layout measures it alone and places again only what
// moved.
static void BM_RelayoutAfterOneEdit(benchmark::State& state)
{
    MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Edited", u"An edited, longer text");
}
BENCHMARK(BM_RelayoutAfterOneEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One topic's text grows by a line: every topic below it in the map moves down and is placed again.
static void BM_RelayoutAfterOneEditTaller(benchmark::State& state)
{
    MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Edited", u"Edited\non two lines");
}
BENCHMARK(BM_RelayoutAfterOneEditTaller)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The central topic is renamed to a wider text: every main topic moves sideways.
static void BM_RelayoutAfterCentralRename(benchmark::State& state)
{
    MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Central topic", u"The central topic, renamed", true);
}
BENCHMARK(BM_RelayoutAfterCentralRename)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same edits on a map whose every branch holds a callout, a boundary with a summary topic
// and a relationship.
static void BM_RelayoutAfterOneEditDecorated(benchmark::State& state)
{
    MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Edited", u"An edited, longer text", false,
                                               MapViewLayoutBenchmark::DecorateBranches);
}
BENCHMARK(BM_RelayoutAfterOneEditDecorated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

static void BM_RelayoutAfterOneEditTallerDecorated(benchmark::State& state)
{
    MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Edited", u"Edited\non two lines", false, MapViewLayoutBenchmark::DecorateBranches);
}
BENCHMARK(BM_RelayoutAfterOneEditTallerDecorated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

static void BM_RelayoutAfterCentralRenameDecorated(benchmark::State& state)
{
    MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Central topic", u"The central topic, renamed", true,
                                               MapViewLayoutBenchmark::DecorateBranches);
}
BENCHMARK(BM_RelayoutAfterCentralRenameDecorated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The taller edit and the central rename on maps that join branches: relationships between
// branches, a relationship and a boundary on the central topic, free-floating topics.
#define TL_RELAYOUT_VARIANTS(Name, decorate)                                                                                         \
    static void BM_RelayoutAfterOneEditTaller##Name(benchmark::State& state)                                                         \
    {                                                                                                                                \
        MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Edited", u"Edited\non two lines", false, decorate);                      \
    }                                                                                                                                \
    BENCHMARK(BM_RelayoutAfterOneEditTaller##Name)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);              \
    static void BM_RelayoutAfterCentralRename##Name(benchmark::State& state)                                                         \
    {                                                                                                                                \
        MapViewLayoutBenchmark::RelayoutAfterEdits(state, u"Central topic", u"The central topic, renamed", true, decorate);          \
    }                                                                                                                                \
    BENCHMARK(BM_RelayoutAfterCentralRename##Name)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
TL_RELAYOUT_VARIANTS(Across, MapViewLayoutBenchmark::RelateBranches);
TL_RELAYOUT_VARIANTS(OnCentral, MapViewLayoutBenchmark::DecorateCentralTopic);
TL_RELAYOUT_VARIANTS(FreeFloating, MapViewLayoutBenchmark::AddFreeFloatingTopics);
#undef TL_RELAYOUT_VARIANTS

// The heap bytes a view and its first layout keep, per topic: the layout records and what hangs
// on them.
static void BM_LayoutMemoryPerTopic(benchmark::State& state)
{
    auto map = MapViewLayoutBenchmark::MakeMap(state.range(0));
    double perTopic = 0.0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto view = MapViewLayoutBenchmark::MakeView(map.document.get());
        const size_t after = mallinfo2().uordblks;
        perTopic = static_cast<double>(after - before) / static_cast<double>(map.topics.size() + 1);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_topic"] = perTopic;
}
BENCHMARK(BM_LayoutMemoryPerTopic)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One main topic holds 99,000 of the map's 100,000 topics (a thousand sub-topics of 99 each); a
// topic in the middle of that branch grows by a line. With the argument 1 the branch also holds a
// relationship between two of its topics.
static void BM_RelayoutAfterOneEditTallerInOneBranch(benchmark::State& state)
{
    auto map = MapViewLayoutBenchmark::MakeMap(1000);
    CktTopic* main = map.document->GetCentralTopic()->GetSubTopicsToRead()->GetHead();
    std::vector<CktTopic*> added;
    for (int i = 0; i < 1000; ++i) {
        CktTopic* sub = main->AddSubTopic(nullptr);
        sub->GetTextProperty()->SetPlainText(CString(u"Sub-topic"));
        for (int j = 0; j < 99; ++j) {
            CktTopic* leaf = sub->AddSubTopic(nullptr);
            leaf->GetTextProperty()->SetPlainText(CString(u"A leaf topic"));
            added.push_back(leaf);
        }
    }
    if (state.range(0) != 0)
        map.document->GetMap()->AddRelationship(added[10], added[500], nullptr);
    auto view = MapViewBenchmarkSupport::MakeView(map.document.get());
    CktTopic* edited = added[added.size() / 2];
    bool switched = false;
    for (auto _ : state) {
        state.PauseTiming();
        switched = !switched;
        edited->GetTextProperty()->SetPlainText(CString(switched ? u"Edited\non two lines" : u"Edited"));
        state.ResumeTiming();
        CALLGRIND_START_INSTRUMENTATION;
        view->Refresh();
        CALLGRIND_STOP_INSTRUMENTATION;
    }
}
BENCHMARK(BM_RelayoutAfterOneEditTallerInOneBranch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A branch of the keys benchmark's 100,000-topic map expands again after it was collapsed, laid
// out as after the key: a main topic of 10,000 topics (0) or a sub-topic of 100 leaves in the
// middle of one (1). "measured" counts the topics the expand's layout measures again.
static void BM_ExpandBranch(benchmark::State& state)
{
    std::unique_ptr<CktDocument> document = MapViewBenchmarkSupport::MakeBranchesMap(100000);
    auto view = MapViewBenchmarkSupport::MakeView(document.get());
    // The collapsed flags are kept per view of the document.
    document->AddView(view.get());
    CktTopicCollection* mains = document->GetCentralTopic()->GetSubTopicsToRead();
    // The second main topic, on the left, as the keys benchmark reaches it.
    POSITION at = mains->GetHeadPosition();
    mains->GetNext(at);
    CktTopic* main = mains->GetNext(at);
    CktTopic* topic = main;
    if (state.range(0) != 0) {
        CktTopicCollection* subs = main->GetSubTopicsToRead();
        POSITION position = subs->GetHeadPosition();
        for (size_t i = 0; i < subs->GetCount() / 2; ++i)
            subs->GetNext(position);
        topic = subs->GetAt(position);
    }
    const auto countMeasured = [&] {
        const uint32_t layout = view->GetTopicViewCache(document->GetCentralTopic())->m_measureLayout;
        std::vector<CktTopic*> walk{topic};
        int64_t measured = 0;
        while (!walk.empty()) {
            CktTopic* at = walk.back();
            walk.pop_back();
            measured += view->GetTopicViewCache(at)->m_measureLayout == layout ? 1 : 0;
            CktTopicCollection* below = at->GetSubTopicsToRead();
            for (POSITION position = below->GetHeadPosition(); position != nullptr;)
                walk.push_back(below->GetNext(position));
        }
        return measured;
    };
    int64_t measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CktCollapseCommand::SetTopicCollapsed(topic, 0, true);
        view->Refresh(true, false);
        state.ResumeTiming();
        CktCollapseCommand::SetTopicCollapsed(topic, 0, false);
        view->Refresh(true, false);
        state.PauseTiming();
        measured = countMeasured();
        state.ResumeTiming();
    }
    state.counters["measured"] = static_cast<double>(measured);
    document->RemoveView(view.get());
}
BENCHMARK(BM_ExpandBranch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The shown text of one long title (words of seven letters) in each capitalisation, by its
// length in characters: it should grow linearly.
static void BM_CapitalizeLongTitle(benchmark::State& state)
{
    auto map = MapViewBenchmarkSupport::MakeMap(2);
    CktTextProperty* text = map.document->GetCentralTopic()->GetTextProperty();
    std::u16string title;
    while (title.size() < size_t(state.range(0)))
        title += u"abcdefg ";
    title.resize(size_t(state.range(0)));
    text->SetPlainText(CString(title.c_str()));
    text->SetTextCapitalization(static_cast<EktTextCapitalization>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(text->GetPlainText().GetLength());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CapitalizeLongTitle)
    ->ArgsProduct({{16 << 10, 64 << 10, 256 << 10}, {kTextCapitalizationBookTitleStyle, kTextCapitalizationAllUpperCase}})
    ->Unit(benchmark::kMillisecond);
