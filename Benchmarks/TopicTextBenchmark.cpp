// Topic text: reading RTF (it should grow linearly with the input), and laying a topic's text out
// with the widest-word and short-last-line rules through Pango against the fixed-advance engine.
#include "AppKit/TlAttributedString.h"
#include "AppKit/TlTextEngine.h"
#include "CktRichTextCache.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace TopicTextBenchmark {

std::string Rtf(size_t paragraphs)
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 LiberationSans;\\f1 LiberationSerif;}{\\colortbl;\\red255\\green0\\blue0;}";
    for (size_t i = 0; i < paragraphs; ++i)
        rtf += "\\f0\\fs24 Plain text of a paragraph, \\b bold\\b0 , {\\i\\cf1 coloured} and \\u8364? money.\\par\n";
    return rtf + "}";
}

TlAttributedString TopicText()
{
    TlTextAttributes attributes;
    attributes.font = TlFont::WithName("LiberationSans", 12.0f);
    return TlAttributedString(u"Quarterly planning: collect the team's proposals and agree on three goals", attributes);
}

}  // namespace TopicTextBenchmark

static void BM_ReadRtf(benchmark::State& state)
{
    const std::string rtf = TopicTextBenchmark::Rtf(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TlAttributedString::FromRTF(rtf).GetLength());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rtf.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRtf)->RangeMultiplier(8)->Range(8, 8 << 9)->Complexity(benchmark::oN);

static void BM_LayOutTopicTextPango(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::CreateTextStorage(120.0, 1e7, text));
}
BENCHMARK(BM_LayOutTopicTextPango);

// The measure of the same wrapping text as a view makes it, from the measures of its words kept
// between measures (the first measure of each word apart).
static void BM_MeasureTopicTextPangoByWords(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    std::unique_ptr<TlWordMeasures> words = TlTextEngine::Pango().CreateWordMeasures();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::MeasureTextStorage(120.0, text, words.get()));
}
BENCHMARK(BM_MeasureTopicTextPangoByWords);

static void BM_MeasureTopicTextPangoInFull(benchmark::State& state)
{
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::MeasureTextStorage(120.0, text));
}
BENCHMARK(BM_MeasureTopicTextPangoInFull);

static void BM_LayOutTopicTextFixed(benchmark::State& state)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine use(engine);
    const TlAttributedString text = TopicTextBenchmark::TopicText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CktRichTextCache::CreateTextStorage(120.0, 1e7, text));
}
BENCHMARK(BM_LayOutTopicTextFixed);
