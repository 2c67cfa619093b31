// The splash window shown at start-up: borderless, centred on the screen, with the program's
// icon, name and version on a rounded panel; where the screen composites windows the corners
// are see-through and a soft shadow surrounds the panel, elsewhere the panel fills the window;
// clicks go through it, and it stays in front of the windows the program maps after it. A second
// after it shows it fades by 0.1 every 0.05 s (where the desktop can draw a window partly
// transparent) and is gone at the tenth step. Its alpha is one float for the process, never reset.
#pragma once

#include "TransparentWindow.h"

#include <string>

typedef struct _GtkWidget GtkWidget;

class SplashScreenWindow {
public:
    SplashScreenWindow(const std::string& name, const std::string& version);
    ~SplashScreenWindow();
    SplashScreenWindow(const SplashScreenWindow&) = delete;
    SplashScreenWindow& operator=(const SplashScreenWindow&) = delete;

    // Orders the window front and starts the fade.
    void Show();
    bool IsVisible() const;
    GtkWidget* GetWindow() const { return m_window.GetWindow(); }
    bool IsTransparent() const { return m_window.IsTransparent(); }
    // The panel picture drawn behind the window's content.
    cairo_surface_t* GetBackgroundImage() { return m_window.GetView().GetBackgroundImage(); }

    // One step of the fade: lowers the alpha by 0.1; answers whether the window still shows.
    bool FadeSplashScreen();
    static float GetAlpha() { return s_alpha; }

    static constexpr unsigned kFirstFadeMilliseconds = 1000;
    static constexpr unsigned kFadeStepMilliseconds = 50;
    // The width of the shadow around the panel of a see-through window, and the panel's corner
    // radius.
    static constexpr int kShadowWidth = 8;
    static constexpr double kCornerRadius = 14.0;

private:
    void AddSplashFadeTimer(unsigned milliseconds);
    static int OnFadeTimer(void* window);
    // While it shows, the window stays in front of every window the program maps after it.
    void KeepInFront(bool keep);
    static int OnWindowMapped(struct _GSignalInvocationHint*, unsigned count, const struct _GValue* values, void* window);
    // The panel picture of the window's size.
    void MakeBackground();

    TransparentWindow m_window;
    unsigned m_timer = 0;
    unsigned long m_mapHook = 0;
    static float s_alpha;
};
