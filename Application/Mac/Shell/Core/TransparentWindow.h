// A borderless window whose background may be see-through: where the screen composites windows
// it takes the screen's RGBA visual, and what its background picture leaves clear shows what lies
// behind; elsewhere it is opaque and the clear parts are white. It stays above other windows, may
// take the keyboard (unless made as a pop-up), and offers key presses and left or right button
// presses to its delegate first; a true answer consumes the event.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkEventButton GdkEventButton;

class TransparentWindow;

class TransparentWindowDelegate {
public:
    virtual ~TransparentWindowDelegate() = default;
    virtual bool HandlesKeyDown(GdkEventKey* event, TransparentWindow* window) = 0;
    virtual bool HandlesMouseDown(GdkEventButton* event, TransparentWindow* window) = 0;
};

// The window's background: cleared, then the picture composited at the top-left corner.
class TransparentView {
public:
    TransparentView() = default;
    ~TransparentView();
    TransparentView(const TransparentView&) = delete;
    TransparentView& operator=(const TransparentView&) = delete;

    // Keeps a reference to the picture; null draws nothing but the clear background.
    void SetBackgroundImage(cairo_surface_t* picture);
    cairo_surface_t* GetBackgroundImage() const { return m_backgroundImage; }
    // Draws the background; an opaque window gets white where the picture is clear.
    void Draw(cairo_t* cr, bool transparent) const;

private:
    cairo_surface_t* m_backgroundImage = nullptr;
};

class TransparentWindow {
public:
    // A top-level window takes the keyboard when asked; a pop-up one never does.
    TransparentWindow(int width, int height, bool popup = false);
    ~TransparentWindow();
    TransparentWindow(const TransparentWindow&) = delete;
    TransparentWindow& operator=(const TransparentWindow&) = delete;

    GtkWidget* GetWindow() const { return m_window; }
    TransparentView& GetView() { return m_view; }
    void SetDelegate(TransparentWindowDelegate* delegate) { m_delegate = delegate; }
    TransparentWindowDelegate* GetDelegate() const { return m_delegate; }
    // Whether the window has the RGBA visual of a compositing screen.
    bool IsTransparent() const { return m_transparent; }
    bool CanBecomeKeyWindow() const { return !m_popup; }

    // Gives a window that is not yet realized the RGBA visual when the screen composites;
    // answers whether it did.
    static bool UseRgbaVisual(GtkWidget* window);

private:
    GtkWidget* m_window;
    TransparentView m_view;
    TransparentWindowDelegate* m_delegate = nullptr;
    bool m_transparent = false;
    bool m_popup;

    struct Signals;
    friend struct Signals;
};
