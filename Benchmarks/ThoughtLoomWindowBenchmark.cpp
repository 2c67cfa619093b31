// The map window: from opening a map file to its first drawn frame, for maps of 1,000, 10,000
// and 100,000 topics, and one frame of the visible area drawn while the largest map scrolls.
// GTK needs an X server: run it under xvfb-run, from a Release build.
#include "MapViewBenchmarkMaps.h"

#include "CktCommand.h"
#include "CktMacMapView.h"
#include "CktStoreDocumentCommand.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"

#include <AppKit/TlCanvas.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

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

}  // namespace ThoughtLoomWindowBenchmarks
