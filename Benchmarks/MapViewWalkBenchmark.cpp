// Topic walks over maps of growing size: the walk with every kind of floating topic and the walk
// over what a view shows should both grow linearly with the number of topics.
#include "CktApplication.h"
#include "MapViewBenchmarkApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicProperty.h"
#include "CktVersionInfo.h"
#include "CktVisibleTopicsIterator.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace MapViewWalkBenchmark {

// A map of about the given number of topics: main topics with three sub-topics each, every
// fourth topic with a callout, and a relationship with a callout between neighbouring main topics.
std::unique_ptr<CktDocument> MakeMap(int64_t topics)
{
    static MapViewBenchmarkSupport::Application application;
    auto document = std::make_unique<CktDocument>(nullptr, false);
    CktDataModelContextBuilder builder(document.get());
    CktXmlContext* context = CktApplication::GetApplication()->GetXmlDomain()->CreateContext(document.get(), &builder);
    document->SetContext(std::unique_ptr<CktXmlContext>(context));
    document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
    CktMap* map = CktMap::New(context, static_cast<CktStyleGroupProperty*>(nullptr));
    CktTopic* central = map->GetTopicProperty()->GetTopic();
    document->AttachMap(map);
    CktTopic* previous = nullptr;
    for (int64_t made = 0; made < topics; made += 8) {
        CktTopic* main = central->AddSubTopic(nullptr);
        for (int i = 0; i < 3; ++i)
            main->AddSubTopic(nullptr)->AddFloatingTopic(nullptr);
        if (previous != nullptr)
            map->AddRelationship(previous, main, nullptr)->AddFloatingTopic(nullptr);
        previous = main;
    }
    return document;
}

}  // namespace MapViewWalkBenchmark

// The walk with the given options over a map of range(0) topics.
static void WalkTopics(benchmark::State& state, uint32_t flags)
{
    auto document = MapViewWalkBenchmark::MakeMap(state.range(0));
    CktTopicIteratorOptions options(flags);
    for (auto _ : state) {
        CktTopicIterator walk(document->GetCentralTopic(), &options);
        int64_t count = 0;
        for (; walk.GetCurrentTopic() != nullptr; walk.MoveNext())
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
}

// The central tree only: the cost of reaching the topics through the model.
static void BM_WalkSubTopics(benchmark::State& state)
{
    WalkTopics(state, 0);
}
BENCHMARK(BM_WalkSubTopics)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);

static void BM_WalkEveryTopic(benchmark::State& state)
{
    WalkTopics(state, CktTopicIteratorOptions::AllFloatingTopics);
}
BENCHMARK(BM_WalkEveryTopic)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);

static void BM_WalkVisibleTopics(benchmark::State& state)
{
    auto document = MapViewWalkBenchmark::MakeMap(state.range(0));
    CktMacMapViewController view(document.get(), nullptr, 0, false);
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    for (auto _ : state) {
        CktVisibleTopicsIterator walk(&view, document->GetCentralTopic(), &options, false);
        int64_t count = 0;
        for (; walk.GetCurrentTopic() != nullptr; walk.MoveNext())
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WalkVisibleTopics)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);
