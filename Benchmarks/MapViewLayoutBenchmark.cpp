// The layout of generated maps of 1,000, 10,000 and 100,000 topics: a full layout, which measures
// every topic, and a layout after one topic's text changed, which measures that topic alone;
// with the heap bytes a view and its first layout keep per topic. Texts are measured with a fixed advance
// so that the layout's own cost is what counts.
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewTextMeasurer.h"
#include "CktOffsetProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicProperty.h"
#include "CktVersionInfo.h"
#include "CktXmlDomain.h"
#include "MapViewBenchmarkApplication.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace MapViewLayoutBenchmark {

// Every character advances 2 and every line is 5 high; the other texts are empty.
class FixedMeasurer : public CktMapViewTextMeasurer {
public:
    CktFloatSize MeasureText(CktTextProperty* text, float, bool, float, bool, bool, CktRichTextCache*) override
    {
        return CktFloatSize{2.0f * static_cast<float>(text->GetPlainText().GetLength()), 5.0f};
    }
    CktFloatSize MeasureNumbering(CktTopic*, const CString&) override { return {}; }
    CktFloatSize MeasureStamp(CktTopic*, CktVersionProperty*, CktDateTimeStampsProperty*) override { return {}; }
    CktFloatSize MeasureTaskInformation(CktTopic*, CktTaskProperty*) override { return {}; }
    CktFloatSize MeasureTextLabels(CktTopic*, CktTextLabelsProperty*, bool) override { return {}; }
};

// A map of the given number of topics: main topics on both sides, each with nine sub-topics of
// ten sub-topics each, with texts of a few lengths.
struct Map {
    std::unique_ptr<CktDocument> document;
    std::vector<CktTopic*> topics;
};

Map MakeMap(int64_t count)
{
    static MapViewBenchmarkSupport::Application application;
    static const char16_t* const texts[] = {u"Topic", u"A longer topic", u"x", u"Some more words"};
    Map result;
    result.document = std::make_unique<CktDocument>(nullptr, false);
    CktDocument* document = result.document.get();
    CktDataModelContextBuilder builder(document);
    CktXmlContext* context = CktApplication::GetApplication()->GetXmlDomain()->CreateContext(document, &builder);
    document->SetContext(context);
    document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
    CktMap* map = CktMap::New(context, static_cast<CktStyleGroupProperty*>(nullptr));
    CktTopic* central = map->GetTopicProperty()->GetTopic();
    document->AttachMap(map);
    const auto add = [&](CktTopic* parent) {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(texts[result.topics.size() % 4]));
        result.topics.push_back(topic);
        return topic;
    };
    while (static_cast<int64_t>(result.topics.size()) + 1 < count) {
        CktTopic* main = add(central);
        main->GetOffsetProperty()->SetOffset(result.topics.size() % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        for (int i = 0; i < 9 && static_cast<int64_t>(result.topics.size()) + 1 < count; ++i) {
            CktTopic* sub = add(main);
            for (int j = 0; j < 10 && static_cast<int64_t>(result.topics.size()) + 1 < count; ++j)
                add(sub);
        }
    }
    return result;
}

std::unique_ptr<CktMapViewController> MakeView(CktDocument* document)
{
    auto view = std::make_unique<CktMapViewController>(document, nullptr, 0, false);
    view->SetTextMeasurer(new FixedMeasurer());
    view->Initialize();
    return view;
}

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

// One topic's text changes; the layout measures it alone and places the map again.
static void BM_RelayoutAfterOneEdit(benchmark::State& state)
{
    auto map = MapViewLayoutBenchmark::MakeMap(state.range(0));
    auto view = MapViewLayoutBenchmark::MakeView(map.document.get());
    CktTopic* edited = map.topics[map.topics.size() / 2];
    bool longer = false;
    for (auto _ : state) {
        state.PauseTiming();
        longer = !longer;
        edited->GetTextProperty()->SetPlainText(CString(longer ? u"An edited, longer text" : u"Edited"));
        state.ResumeTiming();
        view->Refresh();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RelayoutAfterOneEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
