// HTML of another program pasted into notes, in shapes that once made the paste quadratic:
// scripts without an end, ampersands that start no reference, one element with many attributes,
// and many paragraphs of one list item that hold only white space. Each should grow linearly with
// the bytes pasted.
#include "CktNotesHtml.h"
#include "CktNotesRichText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace NotesHtmlBenchmark {

enum Shape { kUnendedScripts, kAmpersands, kAttributes, kBlankItemParagraphs };

// About that many bytes of HTML of the shape.
std::string Html(Shape shape, size_t bytes)
{
    std::string html;
    html.reserve(bytes + 32);
    switch (shape) {
    case kUnendedScripts:
        while (html.size() < bytes)
            html += "<script>x";
        break;
    case kAmpersands:
        html.assign(bytes, '&');
        break;
    case kAttributes:
        html = "<p";
        for (size_t i = 0; html.size() < bytes; ++i) {
            char attribute[24];
            std::snprintf(attribute, sizeof attribute, " a%07zu=1", i);
            html += attribute;
        }
        html += ">x</p>";
        break;
    case kBlankItemParagraphs:
        html = "<ul><li>";
        while (html.size() < bytes)
            html += "<p> ";
        html += "<p>x</ul>";
        break;
    }
    return html;
}

void Paste(benchmark::State& state, Shape shape)
{
    const std::string html = Html(shape, static_cast<size_t>(state.range(0)) << 10);
    for (auto _ : state) {
        CktNotesRichText text;
        benchmark::DoNotOptimize(CktNotesHtml::Read(html, text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
    state.SetComplexityN(state.range(0));
}

}  // namespace NotesHtmlBenchmark

// Kilobytes of HTML, at two sizes a factor of four apart.
#define TL_NOTES_HTML_BENCHMARK(name, shape)                                                                                   \
    static void BM_##name(benchmark::State& state) { NotesHtmlBenchmark::Paste(state, NotesHtmlBenchmark::shape); }   \
    BENCHMARK(BM_##name)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

TL_NOTES_HTML_BENCHMARK(PasteUnendedScripts, kUnendedScripts);
TL_NOTES_HTML_BENCHMARK(PasteAmpersands, kAmpersands);
TL_NOTES_HTML_BENCHMARK(PasteAttributes, kAttributes);
TL_NOTES_HTML_BENCHMARK(PasteBlankItemParagraphs, kBlankItemParagraphs);
