// A top-level window of the application with one content widget and the application's menu bar.
#pragma once

#include <functional>
#include <map>
#include <memory>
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
        // The window was destroyed other than by Close (by another X client, say): it is gone with
        // everything in it. The handler may delete this object.
        std::function<void()> destroyed;
    };

    TlWindow(TlApplication& application, Handlers handlers);
    ~TlWindow();
    TlWindow(const TlWindow&) = delete;
    TlWindow& operator=(const TlWindow&) = delete;

    GtkWindow* GetGtkWindow() const;
    // Before a panel or window is shown: moved, and made smaller where it must be, so that it
    // lies wholly within the work area of the monitor that holds its centre.
    static void KeepWithinWorkArea(GtkWindow* window);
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
    // Active, or holding the keyboard through a menu it popped up (until the menu is gone): the
    // window the keys go to.
    bool IsKeyWindow() const;
    // Closes without asking.
    void Close();

    // A window action "win.<name>" that menus and accelerators reach; a checkable one shows a
    // check mark while checked. Adding a name again replaces the action.
    void AddAction(const std::string& name, bool checkable, std::function<void()> activate);
    void RemoveAction(const std::string& name);
    bool HasAction(const std::string& name) const;
    void SetActionEnabled(const std::string& name, bool enabled);
    void SetActionChecked(const std::string& name, bool checked);
    bool IsActionEnabled(const std::string& name) const;
    bool IsActionChecked(const std::string& name) const;
    // Runs the action as a menu would: nothing when it is disabled.
    bool ActivateAction(const std::string& name);

private:
    GtkWidget* m_window;
    Handlers m_handlers;
    std::string m_title;
    bool m_edited = false;
    bool m_closed = false;

    struct ActionSlot;
    std::map<std::string, std::unique_ptr<ActionSlot>> m_actions;

    void UpdateTitle();
    struct Signals;
    friend struct Signals;
};
