// A top-level window of the application with one content widget and the application's menu bar.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class TlApplication;

class TlWindow {
public:
    struct Handlers {
        // The user asks to close the window; the owner closes it when it may.
        std::function<void()> closeRequested;
        // The window became the active one.
        std::function<void()> activated;
    };

    TlWindow(TlApplication& application, Handlers handlers);
    ~TlWindow();
    TlWindow(const TlWindow&) = delete;
    TlWindow& operator=(const TlWindow&) = delete;

    GtkWindow* GetGtkWindow() const;
    void SetContent(GtkWidget* widget);
    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    // Marks the window's document edited (a leading "*" in the title).
    void SetEdited(bool edited);
    // Frame in points: position and size of the window.
    void SetFrame(int x, int y, int width, int height);
    void GetFrame(int& x, int& y, int& width, int& height) const;
    void Show();
    void Present();
    bool IsActive() const;
    // Closes without asking.
    void Close();

private:
    GtkWidget* m_window;
    Handlers m_handlers;
    std::string m_title;
    bool m_edited = false;
    bool m_closed = false;

    void UpdateTitle();
    struct Signals;
    friend struct Signals;
};
