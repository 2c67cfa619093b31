// The window of one map document: the map view in its scrolled canvas, the place of the side
// panels of later features, a bottom bar with the zoom, the title with the edited mark.
#pragma once

#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class OktMapDocument;
class OktMapView;
class TlWindow;

class OktMapWindowController {
public:
    explicit OktMapWindowController(OktMapDocument* document);
    ~OktMapWindowController();
    OktMapWindowController(const OktMapWindowController&) = delete;
    OktMapWindowController& operator=(const OktMapWindowController&) = delete;

    OktMapDocument* GetDocument() const { return m_document; }
    OktMapView* GetMapView() const { return m_mapView.get(); }
    TlWindow* GetWindow() const { return m_window.get(); }
    GtkWindow* GetGtkWindow() const;

    void ShowWindow();
    // The title follows the document's name and edited state.
    void SynchronizeWindowTitle();
    std::string GetZoomText() const;
    // Before every save: what is pending in the window reaches the document, and the window's
    // frame is stored in the map (a new value only when it changed).
    void DocumentWillSave();

    // The stored window frame: a custom attribute of the central topic.
    static const char* const kWindowFrameName;
    static std::string GetWindowFrameNamespace();
    // "{{x, y}, {w, h}}", and back; reading answers false for text that gives no frame or the
    // zero frame.
    static std::string FrameToString(double x, double y, double width, double height);
    static bool FrameFromString(const std::string& text, double& x, double& y, double& width, double& height);

private:
    void ZoomChanged();
    // Places the window where the map says it was; false when the map holds no frame.
    bool RestoreWindowFrame();

    OktMapDocument* m_document;
    std::unique_ptr<TlWindow> m_window;
    std::unique_ptr<OktMapView> m_mapView;
    GtkWidget* m_zoomLabel = nullptr;
    GtkWidget* m_sidePanels = nullptr;
};
