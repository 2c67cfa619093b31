#include "AppKit/TlApplication.h"

#include "AppKit/TlMenu.h"
#include "TlSettleAnswer.h"

#include <gtk/gtk.h>

struct TlApplication::MenuBar {
    GMenuModel* model = nullptr;
    TlMenu::Places places;
    std::map<std::string, std::string> labels;  // the labels SetMenuBar gave

    ~MenuBar()
    {
        if (model != nullptr)
            g_object_unref(model);
    }
};

struct TlApplication::Signals {
    // GTK matches each key press against the key bindings of all its widget classes through a
    // table by key code that it builds at the first press: hundreds of keymap look-ups the user
    // would wait for at his first key. It is built once the first windows are up and the program
    // is idle.
    static void BuildKeyBindingTableWhenIdle()
    {
        static bool scheduled = false;
        if (scheduled)
            return;
        scheduled = true;
        g_idle_add_full(
            G_PRIORITY_LOW,
            +[](gpointer) -> gboolean {
                GtkWidget* probe = gtk_drawing_area_new();
                g_object_ref_sink(probe);
                // A plain letter, bound to nothing on a drawing area: nothing is activated.
                gtk_bindings_activate(G_OBJECT(probe), GDK_KEY_a, static_cast<GdkModifierType>(0));
                g_object_unref(probe);
                return G_SOURCE_REMOVE;
            },
            nullptr, nullptr);
    }
    static void Startup(GApplication*, gpointer data)
    {
        auto* application = static_cast<TlApplication*>(data);
        // GTK is set up by now: programs started from here see the user's own setting.
        if (application->m_glOffForStartup) {
            g_unsetenv("GDK_GL");
            application->m_glOffForStartup = false;
        }
        TlAnswerSettleProbes();
        if (application->m_handlers.startup)
            application->m_handlers.startup();
    }
    static void Activate(GApplication*, gpointer data)
    {
        auto* application = static_cast<TlApplication*>(data);
        if (application->m_handlers.activate)
            application->m_handlers.activate();
        BuildKeyBindingTableWhenIdle();
    }
    static void Open(GApplication*, GFile** files, gint count, gchar*, gpointer data)
    {
        auto* application = static_cast<TlApplication*>(data);
        std::vector<std::string> paths;
        for (gint i = 0; i < count; ++i) {
            if (char* path = g_file_get_path(files[i])) {
                paths.emplace_back(path);
                g_free(path);
            }
        }
        if (application->m_handlers.open)
            application->m_handlers.open(paths);
        BuildKeyBindingTableWhenIdle();
    }
    static void Shutdown(GApplication*, gpointer data)
    {
        auto* application = static_cast<TlApplication*>(data);
        if (application->m_handlers.shutdown)
            application->m_handlers.shutdown();
    }
    static void Action(GSimpleAction*, GVariant*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }
    static void FreeAction(gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }
};

TlApplication::TlApplication(const std::string& applicationId, Handlers handlers) : m_handlers(std::move(handlers))
{
    m_application = gtk_application_new(applicationId.c_str(), G_APPLICATION_HANDLES_OPEN);
    // The windows' class (the program's name, the last part of the id) is the same however the
    // program was started, so that desktops find its entry by it.
    if (g_get_prgname() == nullptr || applicationId.compare(applicationId.rfind('.') + 1, std::string::npos, g_get_prgname()) != 0)
        g_set_prgname(applicationId.substr(applicationId.rfind('.') + 1).c_str());
    g_signal_connect(m_application, "startup", G_CALLBACK(&Signals::Startup), this);
    g_signal_connect(m_application, "activate", G_CALLBACK(&Signals::Activate), this);
    g_signal_connect(m_application, "open", G_CALLBACK(&Signals::Open), this);
    g_signal_connect(m_application, "shutdown", G_CALLBACK(&Signals::Shutdown), this);
}

TlApplication::~TlApplication()
{
    g_signal_handlers_disconnect_by_data(m_application, this);
    g_object_unref(m_application);
}

void TlApplication::SetWindowIcon(const std::string& iconName, const std::vector<std::string>& pictureFiles)
{
    GList* pictures = nullptr;
    for (const std::string& file : pictureFiles)
        if (GdkPixbuf* picture = gdk_pixbuf_new_from_file(file.c_str(), nullptr))
            pictures = g_list_append(pictures, picture);
    if (pictures != nullptr)
        gtk_window_set_default_icon_list(pictures);
    else
        gtk_window_set_default_icon_name(iconName.c_str());
    g_list_free_full(pictures, g_object_unref);
}

int TlApplication::Run(int argc, char** argv)
{
    // When the display opens GDK loads OpenGL to choose visuals for it (with Mesa, its driver and
    // shader compiler: a few hundred milliseconds of the launch); no window here draws with it.
    if (g_getenv("GDK_GL") == nullptr) {
        g_setenv("GDK_GL", "disable", TRUE);
        m_glOffForStartup = true;
    }
    return g_application_run(G_APPLICATION(m_application), argc, argv);
}

void TlApplication::Quit()
{
    g_application_quit(G_APPLICATION(m_application));
}

void TlApplication::Hold()
{
    g_application_hold(G_APPLICATION(m_application));
}

void TlApplication::Release()
{
    g_application_release(G_APPLICATION(m_application));
}

void TlApplication::AddAction(const std::string& name, std::function<void()> action)
{
    GSimpleAction* simple = g_simple_action_new(name.c_str(), nullptr);
    g_signal_connect_data(simple, "activate", G_CALLBACK(&Signals::Action), new std::function<void()>(std::move(action)),
                          &Signals::FreeAction, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(m_application), G_ACTION(simple));
    g_object_unref(simple);
}

void TlApplication::SetAccelerators(const std::string& detailedName, const std::vector<std::string>& accelerators)
{
    std::vector<const char*> list;
    for (const std::string& accelerator : accelerators)
        list.push_back(accelerator.c_str());
    list.push_back(nullptr);
    gtk_application_set_accels_for_action(m_application, detailedName.c_str(), list.data());
}

void TlApplication::SetActionEnabled(const std::string& name, bool enabled)
{
    if (GAction* action = g_action_map_lookup_action(G_ACTION_MAP(m_application), name.c_str()))
        g_simple_action_set_enabled(G_SIMPLE_ACTION(action), enabled ? TRUE : FALSE);
}

bool TlApplication::IsActionEnabled(const std::string& name) const
{
    GAction* action = g_action_map_lookup_action(G_ACTION_MAP(m_application), name.c_str());
    return action != nullptr && g_action_get_enabled(action);
}

bool TlApplication::LoadMenuBar(const std::string& builderPath)
{
    GtkBuilder* builder = gtk_builder_new();
    GError* error = nullptr;
    bool loaded = gtk_builder_add_from_file(builder, builderPath.c_str(), &error) != 0;
    if (error != nullptr)
        g_error_free(error);
    GObject* menu = loaded ? gtk_builder_get_object(builder, "menubar") : nullptr;
    if (menu != nullptr && G_IS_MENU_MODEL(menu))
        gtk_application_set_menubar(m_application, G_MENU_MODEL(menu));
    g_object_unref(builder);
    return menu != nullptr;
}

void TlApplication::SetMenuBar(const TlMenu& menu)
{
    auto bar = std::make_unique<MenuBar>();
    bar->model = menu.CreateModel(&bar->places);
    for (const auto& [action, place] : bar->places) {
        GMenuItem* item = g_menu_item_new_from_model(G_MENU_MODEL(place.first), place.second);
        gchar* label = nullptr;
        if (g_menu_item_get_attribute(item, G_MENU_ATTRIBUTE_LABEL, "s", &label))
            bar->labels[action] = label;
        g_free(label);
        g_object_unref(item);
    }
    gtk_application_set_menubar(m_application, bar->model);
    m_menuBar = std::move(bar);
}

void TlApplication::SetMenuBarLabels(const std::map<std::string, std::string>& labels)
{
    if (m_menuBar == nullptr)
        return;
    for (const auto& [action, place] : m_menuBar->places) {
        auto given = labels.find(action);
        TlMenu::Relabel(place, given != labels.end() ? given->second : m_menuBar->labels[action]);
    }
}
