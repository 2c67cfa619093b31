// Selecting and pasting many objects in a map shown in a view: Select All, Select Subtree and the
// menu check of Select Siblings over a map of 1,000 to 100,000 topics, and a paste of as many
// lines of plain text, or of RTF paragraphs. Each reports the peak memory the step takes beyond the map itself.
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktHostView.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktSelectAllCommand.h"
#include "CktSelectSiblingsCommand.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "MapViewBenchmarkMaps.h"
#include "TlBenchmarkCallgrind.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace MapViewSelectionBenchmark {

// A window that takes the invalidated rectangles and counts them.
class CountingHostView : public CktHostView {
public:
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return size; }
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override { return size; }
    void ScrollRectToVisible(const CktFloatRect&) override {}
    void InvalidateRect(const CktFloatRect&) override { ++m_rects; }
    void InvalidateAll() override { ++m_rects; }
    void Invalidate(const std::vector<CktFloatRect>* rects, bool) override { m_rects += rects != nullptr ? rects->size() : 1; }
    CktTooltipManager* GetTooltipManager() override { return nullptr; }
    bool IsFocusView() override { return true; }
    CktFloatRect GetVisibleRect() override { return CktFloatRect(-500.0f, -400.0f, 1000.0f, 800.0f); }

    size_t m_rects = 0;
};

// Resident memory now and at its peak since the last reset, in bytes.
size_t ReadStatusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return static_cast<size_t>(std::stoull(line.substr(prefix.size())));
    return 0;
}

void ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

struct ShownMap {
    MapViewBenchmarkSupport::Map map;
    CountingHostView host;
    std::unique_ptr<CktMapViewController> view;
};

std::unique_ptr<ShownMap> ShowMap(int64_t count)
{
    auto shown = std::make_unique<ShownMap>();
    shown->map = MapViewBenchmarkSupport::MakeMap(count);
    CktDocument* document = shown->map.document.get();
    shown->view = std::make_unique<CktMacMapViewController>(document, &shown->host, 0, false);
    shown->view->SetTextMeasurer(new MapViewBenchmarkSupport::FixedMeasurer());
    document->AddView(shown->view.get());
    document->SetActiveView(shown->view.get());
    shown->view->Initialize();
    shown->view->Layout();
    return shown;
}

void CloseMap(std::unique_ptr<ShownMap>& shown)
{
    shown->map.document->RemoveView(shown->view.get());
    shown->view.reset();
    shown->map.document.reset();
    shown.reset();
}

void SelectOnly(CktDocument* document, CktDataModelObject* object)
{
    CktSelectionCommand selection(document);
    selection.ClearSelection();
    if (object != nullptr)
        selection.AddToSelection(object);
}

// Runs the step on a freshly shown map, reporting the selection's size and the peak resident
// memory above the shown map's.
template <class TPrepare, class TStep>
void Measure(benchmark::State& state, int64_t count, TPrepare&& prepare, TStep&& step)
{
    double peakMegabytes = 0.0;
    size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ShownMap> shown = ShowMap(count);
        prepare(*shown);
        ResetPeakResident();
        const size_t before = ReadStatusKilobytes("VmRSS");
        state.ResumeTiming();
        CALLGRIND_START_INSTRUMENTATION;
        step(*shown);
        CALLGRIND_STOP_INSTRUMENTATION;
        state.PauseTiming();
        const size_t peak = ReadStatusKilobytes("VmHWM");
        peakMegabytes = std::max(peakMegabytes, static_cast<double>(peak > before ? peak - before : 0) / 1024.0);
        std::unique_ptr<CktDataModelObjectCollection> objects(
            shown->map.document->GetActiveViewSelectionProperty()->CreateDataModelObjectCollection());
        selected = static_cast<size_t>(objects->GetCount());
        CloseMap(shown);
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(selected);
    state.counters["peak_MB_over_map"] = peakMegabytes;
    state.SetComplexityN(state.range(0));
}

void BM_SelectAll(benchmark::State& state)
{
    Measure(state, state.range(0), [](ShownMap& shown) { SelectOnly(shown.map.document.get(), shown.map.topics.front()); },
            [](ShownMap& shown) {
                CktSelectAllCommand command(shown.map.document.get());
                command.SetAllKinds();
                shown.map.document->GetCommandProcessor()->ProcessCommand(&command);
            });
}
BENCHMARK(BM_SelectAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SelectSubtree(benchmark::State& state)
{
    Measure(state, state.range(0), [](ShownMap& shown) { SelectOnly(shown.map.document.get(), shown.map.document->GetCentralTopic()); },
            [](ShownMap& shown) {
                CktSelectAllCommand command(shown.map.document.get());
                command.SetSubtreeKinds();
                shown.map.document->GetCommandProcessor()->ProcessCommand(&command);
            });
}
BENCHMARK(BM_SelectSubtree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The menu check that follows a Select All: may Select Siblings add anything?
void BM_SelectSiblingsCheckAfterSelectAll(benchmark::State& state)
{
    Measure(state, state.range(0),
            [](ShownMap& shown) {
                CktSelectAllCommand command(shown.map.document.get());
                command.SetAllKinds();
                shown.map.document->GetCommandProcessor()->ProcessCommand(&command);
            },
            [](ShownMap& shown) {
                CktSelectSiblingsCommand command(shown.map.document.get());
                benchmark::DoNotOptimize(command.CanExecute());
            });
}
BENCHMARK(BM_SelectSiblingsCheckAfterSelectAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the pasteboard holds pasted as sub-topics of the central topic of a 1,000-topic map.
void MeasurePasteAsSubTopics(benchmark::State& state)
{
    Measure(state, 1000, [](ShownMap& shown) { SelectOnly(shown.map.document.get(), shown.map.document->GetCentralTopic()); },
            [](ShownMap& shown) {
                CktDocument* document = shown.map.document.get();
                CktPasteCommand paste(document, CktPasteCommand::kPasteAsSubTopics, 0, nullptr, document->GetCentralTopic(),
                                      nullptr, nullptr, true, true, true, true);
                document->GetCommandProcessor()->ProcessCommand(&paste);
            });
    CktPasteboard::InstallGeneral(nullptr);
}

// Lines of plain text pasted as sub-topics of the central topic, which selects them all.
void BM_PasteLines(benchmark::State& state)
{
    static CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    std::string text;
    for (int64_t line = 0; line < state.range(0); ++line)
        text += "Line " + std::to_string(line) + "\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    MeasurePasteAsSubTopics(state);
}
// The map pasted into holds 1,000 topics; the argument is the number of lines.
BENCHMARK(BM_PasteLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Paragraphs of RTF, a word of each bold, pasted as sub-topics of the central topic.
void BM_PasteRtfParagraphs(benchmark::State& state)
{
    static CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 LiberationSans;}\\f0\\fs24 ";
    for (int64_t paragraph = 0; paragraph < state.range(0); ++paragraph)
        rtf += "Paragraph {\\b " + std::to_string(paragraph) + "}\\par\n";
    rtf += "}";
    pasteboard.Write({{CktDataSource::RtfName, {rtf.begin(), rtf.end()}, {}}});
    MeasurePasteAsSubTopics(state);
}
BENCHMARK(BM_PasteRtfParagraphs)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace MapViewSelectionBenchmark
