// The splash window shown at start-up: borderless, centred on the screen, with the program's
// icon, name and version; clicks go through it. A second after it shows it fades by 0.1 every
// 0.05 s (where the desktop can draw a window partly transparent) and is gone at the tenth step.
// Its alpha is one float for the process, never reset.
#pragma once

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
    GtkWidget* GetWindow() const { return m_window; }

    // One step of the fade: lowers the alpha by 0.1; answers whether the window still shows.
    bool FadeSplashScreen();
    static float GetAlpha() { return s_alpha; }

    static constexpr unsigned kFirstFadeMilliseconds = 1000;
    static constexpr unsigned kFadeStepMilliseconds = 50;

private:
    void AddSplashFadeTimer(unsigned milliseconds);
    static int OnFadeTimer(void* window);

    GtkWidget* m_window;
    unsigned m_timer = 0;
    static float s_alpha;
};
