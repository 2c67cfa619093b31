// The one GtkApplication of the process: its start-up, the files it is asked to open (from the
// command line or the desktop), its actions with their accelerators and its main menu.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkApplication GtkApplication;
class TlMenu;

class TlApplication {
public:
    struct Handlers {
        // Once, before any window.
        std::function<void()> startup;
        // Started without files, or asked again to show itself.
        std::function<void()> activate;
        // Files to open, as paths.
        std::function<void(const std::vector<std::string>&)> open;
        // Once, after the main loop ended.
        std::function<void()> shutdown;
    };

    TlApplication(const std::string& applicationId, Handlers handlers);
    ~TlApplication();
    TlApplication(const TlApplication&) = delete;
    TlApplication& operator=(const TlApplication&) = delete;

    // Runs the main loop; answers the exit status.
    int Run(int argc, char** argv);
    void Quit();
    // While held, the main loop runs on without any window; each Hold is matched by a Release.
    void Hold();
    void Release();
    GtkApplication* GetGtkApplication() const { return m_application; }

    // An application action "app.<name>", and its accelerators ("<Primary>s", ...).
    void AddAction(const std::string& name, std::function<void()> action);
    void SetAccelerators(const std::string& detailedName, const std::vector<std::string>& accelerators);
    void SetActionEnabled(const std::string& name, bool enabled);
    // False for an action that does not exist.
    bool IsActionEnabled(const std::string& name) const;
    // The main menu from the object "menubar" of a GtkBuilder file; false when it cannot be read.
    bool LoadMenuBar(const std::string& builderPath);
    // The main menu from the tree; its items keep their places for SetMenuBarLabels.
    void SetMenuBar(const TlMenu& menu);
    // The icon of every window: the pictures that load of the files (one per size), else the
    // themed icon of the name.
    static void SetWindowIcon(const std::string& iconName, const std::vector<std::string>& pictureFiles);
    // New labels by detailed action name ("win.undo"); items of other actions keep the labels
    // they were given by SetMenuBar.
    void SetMenuBarLabels(const std::map<std::string, std::string>& labels);

private:
    GtkApplication* m_application;
    Handlers m_handlers;
    struct MenuBar;
    std::unique_ptr<MenuBar> m_menuBar;
    // GDK's OpenGL is turned off for the start-up only (see Run).
    bool m_glOffForStartup = false;

    struct Signals;
    friend struct Signals;
};
