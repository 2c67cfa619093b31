// The map window: from opening a map file to its first drawn frame, for maps of 1,000, 10,000
// and 100,000 topics, one frame of the visible area drawn while the largest map scrolls, and
// the keys of everyday editing from press to the end of their frame and validation. And notes
// of many short lines, and of one long paragraph, laid out to their end in the notes view.
// GTK needs an X server: run it under xvfb-run, from a Release build.
#include "MapViewBenchmarkMaps.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktMacMapView.h"
#include "CktStoreDocumentCommand.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktNotesView.h"
#include "TlBenchmarkCallgrind.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomWindowBenchmarks {

// GTK, the delegate whose application the windows join, and one stored map per size.
struct Window {
    Window()
    {
        setenv("GSETTINGS_BACKEND", "memory", 1);
        ready = gtk_init_check(nullptr, nullptr);
        delegate = std::make_unique<OktApplicationDelegate>();
        folder = std::filesystem::temp_directory_path() / ("TlWindowBenchmark-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~Window() { std::filesystem::remove_all(folder); }

    const std::string& MapFile(int64_t count)
    {
        auto found = files.find(count);
        if (found != files.end())
            return found->second;
        MapViewBenchmarkSupport::Map map = MapViewBenchmarkSupport::MakeMap(count);
        const std::string path = (folder / ("Map" + std::to_string(count) + ".tlap")).string();
        CktStoreDocumentCommand store(map.document.get(), CString(path.c_str()), false, false, false);
        CktCommand::ProcessInDocument(&store);
        return files.emplace(count, path).first->second;
    }

    bool ready = false;
    std::unique_ptr<OktApplicationDelegate> delegate;
    std::filesystem::path folder;
    std::map<int64_t, std::string> files;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

// Opening the file, laying the map out and drawing the window until the map's first frame.
void BM_FirstFrame(benchmark::State& state)
{
    Window& window = TheWindow();
    if (!window.ready) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    const std::string& path = window.MapFile(state.range(0));
    for (auto _ : state) {
        OktDocumentController controller;
        OktMapDocument* document = controller.OpenPath(path);
        if (document == nullptr) {
            state.SkipWithError("the map did not open");
            return;
        }
        OktMapView* view = document->GetWindowController()->GetMapView();
        while (view->GetFramesDrawn() == 0)
            gtk_main_iteration_do(TRUE);
        state.PauseTiming();
        controller.CloseAll();
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        state.ResumeTiming();
    }
    state.counters["topics"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FirstFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the window's visible area of the 100,000-topic map, scrolled a quarter of the
// window further each time, drawn the way the window draws it.
void BM_ScrollFrame(benchmark::State& state)
{
    Window& window = TheWindow();
    if (!window.ready) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    OktDocumentController controller;
    OktMapDocument* document = controller.OpenPath(window.MapFile(100000));
    if (document == nullptr) {
        state.SkipWithError("the map did not open");
        return;
    }
    OktMapView* view = document->GetWindowController()->GetMapView();
    TlCanvas* canvas = view->GetCanvas();
    while (view->GetFramesDrawn() == 0)
        gtk_main_iteration_do(TRUE);
    const TlRect start = canvas->GetVisibleRect();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(start.width),
                                                          static_cast<int>(start.height));
    double step = 0.0;
    for (auto _ : state) {
        step += start.height / 4.0;
        if (step > canvas->GetContentHeight() - start.height)
            step = 0.0;
        canvas->ScrollToPoint(start.x, step);
        const TlRect visible = canvas->GetVisibleRect();
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, -visible.x, -visible.y);
        view->DrawCanvas(cr, {visible}, 1);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    controller.CloseAll();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

// ---- Keys on an open map ----

// One open map per size, kept open for the key benchmarks; each benchmark selects its topic first.
struct OpenMap {
    OktDocumentController controller;
    OktMapDocument* document = nullptr;
    OktMapView* view = nullptr;
};

OpenMap* TheOpenMap(int64_t count)
{
    // Left open at the exit: closing after the application's statics are gone is not safe.
    static auto* maps = new std::map<int64_t, std::unique_ptr<OpenMap>>;
    std::unique_ptr<OpenMap>& open = (*maps)[count];
    if (open == nullptr) {
        open = std::make_unique<OpenMap>();
        open->document = open->controller.OpenPath(TheWindow().MapFile(count));
        if (open->document == nullptr)
            return nullptr;
        open->document->GetWindowController()->GetWindow()->SetFrame(0, 0, 1000, 700);
        open->view = open->document->GetWindowController()->GetMapView();
        while (open->view->GetFramesDrawn() == 0)
            gtk_main_iteration_do(TRUE);
    }
    return open.get();
}

// Everything the main loop has to do, done.
void DrainMainLoop()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

void FinishFrame(OktMapView* view, uint64_t frames);

// A key press and release put into GDK's queue as the X server delivers them, then handled up
// to the end of the frame the key asks for and of the work left for the idle loop (validation).
void SendKey(OktMapView* view, unsigned keyval, unsigned state = 0)
{
    GtkWidget* widget = view->GetCanvas()->GetWidget();
    GdkDisplay* display = gtk_widget_get_display(widget);
    guint16 keycode = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) && count > 0)
        keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    const uint64_t frames = view->GetFramesDrawn();
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(gtk_widget_get_toplevel(widget))));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = state;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
    FinishFrame(view, frames);
}

// Undo, as its key runs it, to the end of its frame and validation.
void SendUndo(OpenMap* open)
{
    const uint64_t frames = open->view->GetFramesDrawn();
    open->document->GetWindowController()->GetWindow()->ActivateAction("undo");
    FinishFrame(open->view, frames);
}

void FinishFrame(OktMapView* view, uint64_t frames)
{
    const gint64 end = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while (view->GetFramesDrawn() == frames && g_get_monotonic_time() < end) {
        if (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        else
            g_usleep(50);
    }
    DrainMainLoop();
}

// Selects the topic, ends any editing and lets the frame clock rest, untimed.
void SelectForKeys(OpenMap* open, CktTopic* topic)
{
    CktDocument* document = open->view->GetInternalDocument();
    CktSelectionCommand select(document);
    select.SelectTopic(topic);
    CktCommand::ProcessInDocument(&select);
    DrainMainLoop();
}

void RestFrameClock(OktMapView* view = nullptr)
{
    // The frame clock draws at most one frame a refresh interval: rest until a whole interval
    // passes with no frame drawn, so that a frame asked for before does not delay the next key's.
    for (int rests = 0; rests < 10; ++rests) {
        const uint64_t frames = view != nullptr ? view->GetFramesDrawn() : 0;
        g_usleep(20000);
        DrainMainLoop();
        if (view == nullptr || view->GetFramesDrawn() == frames)
            break;
    }
}

// The first main topic's first sub-topic's first sub-topic: a leaf.
CktTopic* FirstLeaf(CktDocument* document)
{
    CktTopic* topic = document->GetCentralTopic();
    for (int level = 0; level < 3 && !topic->GetSubTopics()->IsEmpty(); ++level)
        topic = topic->GetSubTopics()->GetHead();
    return topic;
}

CktTopic* FirstMainTopic(CktDocument* document)
{
    return document->GetCentralTopic()->GetSubTopics()->GetHead();
}

// The open map of the size, or null with the benchmark skipped.
OpenMap* OpenForKeys(benchmark::State& state, int64_t count)
{
    if (!TheWindow().ready) {
        state.SkipWithError("no X display: run under xvfb-run");
        return nullptr;
    }
    OpenMap* open = TheOpenMap(count);
    if (open == nullptr)
        state.SkipWithError("the map did not open");
    return open;
}

enum BenchKey { kLetter, kArrow, kTab, kInsert, kReturn, kDelete, kUndo, kPageDown };

// The middle one of the times, in milliseconds.
double MedianOfKeyTimes(std::vector<double> times)
{
    if (times.empty())
        return 0.0;
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
}

// The key's time from its press to the end of the frame it asks for and of the validation after
// it, on maps of 1,000, 10,000 and 100,000 topics; the counter "median_ms" is the median key.
// Undo runs its action, as its accelerator would (the benchmark's windows join no running
// application, which holds the accelerators); Page Down alternates with Page Up from the top.
void BM_Key(benchmark::State& state)
{
    OpenMap* open = OpenForKeys(state, state.range(1));
    if (open == nullptr)
        return;
    OktMapView* view = open->view;
    CktDocument* document = view->GetInternalDocument();
    const auto key = static_cast<BenchKey>(state.range(0));
    SelectForKeys(open, key == kLetter ? FirstMainTopic(document) : FirstLeaf(document));
    if (key == kPageDown) {
        TlCanvas* canvas = view->GetCanvas();
        if (canvas->GetContentHeight() < canvas->GetVisibleRect().height * 2.0) {
            state.SkipWithError("the map is less than two pages high");
            return;
        }
        canvas->ScrollToPoint(canvas->GetVisibleRect().x, 0.0);
        DrainMainLoop();
    }
    RestFrameClock(view);
    if (key == kLetter) {
        SendKey(view, GDK_KEY_a);
        RestFrameClock(view);
    }
    std::vector<double> times;
    const auto timed = [&times](const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    bool down = true;
    for (auto _ : state) {
        switch (key) {
        case kLetter:
            // Under callgrind started without instrumentation, the timed keys alone are counted.
            CALLGRIND_START_INSTRUMENTATION;
            timed([&] { SendKey(view, GDK_KEY_b); });
            CALLGRIND_STOP_INSTRUMENTATION;
            break;
        case kArrow:
            timed([&] { SendKey(view, down ? GDK_KEY_Down : GDK_KEY_Up); });
            down = !down;
            break;
        case kPageDown:
            timed([&] { SendKey(view, down ? GDK_KEY_Page_Down : GDK_KEY_Page_Up); });
            down = !down;
            break;
        case kTab:
            timed([&] { SendKey(view, down ? GDK_KEY_Tab : GDK_KEY_ISO_Left_Tab, down ? 0 : GDK_SHIFT_MASK); });
            down = !down;
            break;
        case kInsert:
        case kReturn:
            CALLGRIND_START_INSTRUMENTATION;
            timed([&] { SendKey(view, key == kInsert ? GDK_KEY_Insert : GDK_KEY_Return); });
            CALLGRIND_STOP_INSTRUMENTATION;
            state.PauseTiming();
            SendKey(view, GDK_KEY_Escape);
            SendUndo(open);
            SelectForKeys(open, FirstLeaf(document));
            break;
        case kDelete:
            CALLGRIND_START_INSTRUMENTATION;
            timed([&] { SendKey(view, GDK_KEY_Delete); });
            CALLGRIND_STOP_INSTRUMENTATION;
            state.PauseTiming();
            SendUndo(open);
            SelectForKeys(open, FirstLeaf(document));
            break;
        case kUndo: {
            state.PauseTiming();
            const uint32_t topics = document->GetTopicCount();
            SendKey(view, GDK_KEY_Delete);
            RestFrameClock(view);
            state.ResumeTiming();
            CALLGRIND_START_INSTRUMENTATION;
            timed([&] { SendUndo(open); });
            CALLGRIND_STOP_INSTRUMENTATION;
            state.PauseTiming();
            if (document->GetTopicCount() != topics) {
                state.SkipWithError("the undo did not bring the topic back");
                return;
            }
            SelectForKeys(open, FirstLeaf(document));
            break;
        }
        }
        if (key != kUndo && key != kInsert && key != kReturn && key != kDelete)
            state.PauseTiming();
        RestFrameClock(view);
        state.ResumeTiming();
    }
    if (key == kLetter) {
        SendKey(view, GDK_KEY_Escape);
        SendUndo(open);
    }
    state.counters["topics"] = static_cast<double>(state.range(1));
    state.counters["median_ms"] = MedianOfKeyTimes(times);
    // One callgrind part per key and size.
    const std::string part = "key:" + std::to_string(state.range(0)) + "/topics:" + std::to_string(state.range(1));
    CALLGRIND_DUMP_STATS_AT(part.c_str());
}
BENCHMARK(BM_Key)
    ->ArgNames({"key", "topics"})
    ->ArgsProduct({{kLetter, kArrow, kTab, kInsert, kReturn, kDelete, kUndo, kPageDown}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The Delete key on 10,000 selected topics (the first 100 main topics with their subtrees) of
// the 100,000-topic map, then its undo, each to the end of its frame and validation (the sum).
void BM_DeleteManyAndUndo(benchmark::State& state)
{
    OpenMap* open = OpenForKeys(state, 100000);
    if (open == nullptr)
        return;
    OktMapView* view = open->view;
    CktDocument* document = view->GetInternalDocument();
    // The recovery copy writes the whole map when its timer comes due, whatever the key: no part
    // of the delete or its undo, though a slow run (a profiler's) meets it inside them.
    CktApplicationOptions* options = CktApplication::GetOptions();
    const bool recovery = options->GetFlag(kOptionFlagUseAutoRecovery);
    options->SetFlag(kOptionFlagUseAutoRecovery, false);
    const auto select = [&] {
        CktSelectionCommand selection(document);
        CktTopicCollection* mains = document->GetCentralTopic()->GetSubTopics();
        int count = 0;
        for (POSITION position = mains->GetHeadPosition(); position != nullptr && count < 100; ++count) {
            CktTopic* main = mains->GetNext(position);
            if (count == 0)
                selection.SelectTopic(main);
            else
                selection.AddToSelection(main);
        }
        CktCommand::ProcessInDocument(&selection);
        DrainMainLoop();
    };
    for (auto _ : state) {
        state.PauseTiming();
        select();
        RestFrameClock();
        state.ResumeTiming();
        CALLGRIND_START_INSTRUMENTATION;
        SendKey(view, GDK_KEY_Delete);
        CALLGRIND_STOP_INSTRUMENTATION;
        state.PauseTiming();
        RestFrameClock();
        state.ResumeTiming();
        CALLGRIND_START_INSTRUMENTATION;
        SendUndo(open);
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    options->SetFlag(kOptionFlagUseAutoRecovery, recovery);
    state.counters["topics"] = 10000;
}
BENCHMARK(BM_DeleteManyAndUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window's validation of every action, as after each key, with a leaf (0) or the central
// topic (1) selected.
void BM_ValidateActions(benchmark::State& state)
{
    OpenMap* open = OpenForKeys(state, state.range(1));
    if (open == nullptr)
        return;
    CktDocument* document = open->view->GetInternalDocument();
    SelectForKeys(open, state.range(0) == 0 ? FirstLeaf(document) : document->GetCentralTopic());
    for (auto _ : state)
        open->document->GetWindowController()->ValidateActions();
    state.counters["topics"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_ValidateActions)
    ->ArgNames({"central", "topics"})
    ->ArgsProduct({{0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The notes set into the notes view of a window 400 pixels wide, laid out to their end (the view
// does it while idle), scrolled to their end and that screen drawn; the longest the window was
// held at a time (setting the notes, one turn of its loop, or the drawing), in seconds.
double ShowNotesToTheirEnd(const CktNotesRichText& notes, cairo_surface_t* surface, benchmark::State& state)
{
    double longest = 0;
    const auto held = [&longest](auto&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    OktNotesView view({});
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 600);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(scrolled), view.GetWidget());
    gtk_container_add(GTK_CONTAINER(window), scrolled);
    gtk_widget_show_all(window);
    held([&] { view.SetRichText(notes); });
    while (gtk_events_pending())
        held([] { gtk_main_iteration_do(FALSE); });
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(view.GetBuffer(), &end);
    gtk_text_view_scroll_to_iter(GTK_TEXT_VIEW(view.GetWidget()), &end, 0.0, TRUE, 0.0, 1.0);
    while (gtk_events_pending())
        held([] { gtk_main_iteration_do(FALSE); });
    cairo_t* context = cairo_create(surface);
    // The scroll may leave a size to allocate that no event brings.
    held([&] {
        gtk_container_check_resize(GTK_CONTAINER(window));
        gtk_widget_draw(window, context);
    });
    cairo_destroy(context);
    state.PauseTiming();
    gtk_widget_destroy(window);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    state.ResumeTiming();
    return longest;
}

// Notes of that many bytes in lines of 80 characters, shown to their end.
void BM_NotesOfManyShortLines(benchmark::State& state)
{
    if (!TheWindow().ready) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    CktNotesRichText notes;
    std::string line;
    while (line.size() < 79)
        line += "abcdefg ";
    line.resize(79);
    for (int64_t size = 0; size < state.range(0); size += 80) {
        CktNotesParagraph paragraph;
        paragraph.runs.push_back(CktNotesRun{line, {}, -1});
        notes.paragraphs.push_back(std::move(paragraph));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 600);
    for (auto _ : state)
        ShowNotesToTheirEnd(notes, surface, state);
    cairo_surface_destroy(surface);
    state.counters["lines"] = static_cast<double>(notes.paragraphs.size());
}
BENCHMARK(BM_NotesOfManyShortLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A note of one paragraph of that many bytes of words (or, with a third argument of 0, of one
// word), in runs of the second argument's bytes alternately plain and bold (0: one run), shown
// to its end; the longest the window was held at a time is a counter of its own.
void BM_NotesOfOneLongParagraph(benchmark::State& state)
{
    if (!TheWindow().ready) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    std::string text;
    text.reserve(static_cast<size_t>(state.range(0)) + 8);
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += state.range(2) != 0 ? "abcdefg " : "abcdefgh";
    text.resize(static_cast<size_t>(state.range(0)));
    CktNotesRichText notes;
    notes.paragraphs.emplace_back();
    const auto run = static_cast<size_t>(state.range(1));
    for (size_t at = 0; at < text.size(); at += run != 0 ? run : text.size()) {
        CktNotesRun made{text.substr(at, run != 0 ? run : text.size()), {}, -1};
        made.format.bold = run != 0 && at / run % 2 == 1;
        notes.paragraphs.back().runs.push_back(std::move(made));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 600);
    double longest = 0;
    for (auto _ : state)
        longest = std::max(longest, ShowNotesToTheirEnd(notes, surface, state));
    cairo_surface_destroy(surface);
    state.counters["longest_held_s"] = longest;
    state.counters["MB"] = static_cast<double>(state.range(0)) / 1e6;
}
BENCHMARK(BM_NotesOfOneLongParagraph)
    ->Args({1000000, 0, 1})
    ->Args({4000000, 0, 1})
    ->Args({10000000, 0, 1})
    ->Args({10000000, 1000, 1})
    ->Args({1000000, 0, 0})
    ->Args({10000000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace ThoughtLoomWindowBenchmarks
