#include "AppKit/TlWindow.h"

#include "AppKit/TlApplication.h"
#include "AppKit/TlExceptionGuard.h"
#include "AppKit/TlMenu.h"
#include "TlXErrorTrap.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <string_view>

struct TlWindow::Signals {
    static gboolean Delete(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* window = static_cast<TlWindow*>(data);
        // Never closed here: the owner closes the window itself when it may.
        if (window->m_handlers.closeRequested)
            window->m_handlers.closeRequested();
        return TRUE;
    }
    static void Destroyed(GtkWidget*, gpointer data)
    {
        auto* window = static_cast<TlWindow*>(data);
        if (window->m_closed)
            return;
        window->m_closed = true;
        // A copy: the handler may delete the window.
        const std::function<void()> destroyed = window->m_handlers.destroyed;
        if (destroyed)
            destroyed();
    }
    static void Active(GObject*, GParamSpec*, gpointer data)
    {
        auto* window = static_cast<TlWindow*>(data);
        if (gtk_window_is_active(GTK_WINDOW(window->m_window)) && window->m_handlers.activated)
            window->m_handlers.activated();
    }
    // A text field with the focus gets its keys before the window's shortcuts (Ctrl+Return,
    // Ctrl+A, Ctrl+C); what it leaves goes on to the shortcuts.
    static gboolean Key(GtkWidget* widget, GdkEventKey* event, gpointer)
    {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
        if (focus != nullptr && (GTK_IS_TEXT_VIEW(focus) || GTK_IS_ENTRY(focus)) &&
            gtk_window_propagate_key_event(GTK_WINDOW(widget), event))
            return TRUE;
        return ActivateShiftedAccelerator(GTK_WINDOW(widget), event) ? TRUE : FALSE;
    }
    // Shift turns the key of a shortcut such as Ctrl+Shift+0 into another key value (")" on
    // many keyboards), which the shortcut does not name: the key's own value with the same
    // modifiers finds it.
    static bool ActivateShiftedAccelerator(GtkWindow* window, GdkEventKey* event)
    {
        const GdkModifierType modifiers = GdkModifierType(event->state & gtk_accelerator_get_default_mod_mask());
        GtkApplication* application = gtk_window_get_application(window);
        if (application == nullptr || (modifiers & GDK_SHIFT_MASK) == 0 || (modifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) == 0)
            return false;
        GdkKeymap* keymap = gdk_keymap_get_for_display(gtk_widget_get_display(GTK_WIDGET(window)));
        guint unshifted = 0;
        if (!gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode, GdkModifierType(event->state & ~GDK_SHIFT_MASK),
                                                 event->group, &unshifted, nullptr, nullptr, nullptr) ||
            unshifted == event->keyval || gdk_keyval_to_lower(event->keyval) == unshifted)
            return false;
        gchar* accelerator = gtk_accelerator_name(unshifted, modifiers);
        gchar** actions = gtk_application_get_actions_for_accel(application, accelerator);
        g_free(accelerator);
        bool activated = false;
        for (gchar** action = actions; action != nullptr && *action != nullptr && !activated; ++action) {
            gchar* name = nullptr;
            GVariant* target = nullptr;
            if (!g_action_parse_detailed_name(*action, &name, &target, nullptr))
                continue;
            const std::string detailed = name;
            GActionGroup* group = nullptr;
            if (detailed.rfind("win.", 0) == 0)
                group = G_ACTION_GROUP(window);
            else if (detailed.rfind("app.", 0) == 0)
                group = G_ACTION_GROUP(application);
            const std::string bare = detailed.size() > 4 ? detailed.substr(4) : std::string();
            if (group != nullptr && g_action_group_has_action(group, bare.c_str()) &&
                g_action_group_get_action_enabled(group, bare.c_str())) {
                g_action_group_activate_action(group, bare.c_str(), target);
                activated = true;
            }
            if (target != nullptr)
                g_variant_unref(target);
            g_free(name);
        }
        g_strfreev(actions);
        return activated;
    }
};

TlWindow::TlWindow(TlApplication& application, Handlers handlers) : m_handlers(std::move(handlers))
{
    TlKeepXErrorsFromEndingTheProgram();
    // A window joins the application once it has started (a program that is not running its
    // application, such as a test, has windows of its own).
    m_window = GTK_WIDGET(g_object_new(GTK_TYPE_APPLICATION_WINDOW, nullptr));
    g_object_ref_sink(m_window);
    if (g_application_get_is_registered(G_APPLICATION(application.GetGtkApplication())))
        gtk_window_set_application(GTK_WINDOW(m_window), application.GetGtkApplication());
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(m_window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(m_window), 800, 600);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(&Signals::Delete), this);
    g_signal_connect(m_window, "notify::is-active", G_CALLBACK(&Signals::Active), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(&Signals::Key), this);
    g_signal_connect(m_window, "destroy", G_CALLBACK(&Signals::Destroyed), this);
}

struct TlWindow::ActionSlot {
    std::function<void()> activate;
    // Held here too: a destroyed window lets go of its actions before this slot goes.
    GSimpleAction* action = nullptr;

    ActionSlot() = default;
    ActionSlot(const ActionSlot&) = delete;
    ActionSlot& operator=(const ActionSlot&) = delete;
    ~ActionSlot()
    {
        if (action == nullptr)
            return;
        g_signal_handlers_disconnect_by_data(action, this);
        g_object_unref(action);
    }

    static void Activated(GSimpleAction*, GVariant*, gpointer data)
    {
        // A copy: the action may replace or remove itself.
        std::function<void()> activate = static_cast<ActionSlot*>(data)->activate;
        if (activate)
            TlExceptionGuard::Run("an action", activate);
    }
};

TlWindow::~TlWindow()
{
    m_actions.clear();
    g_signal_handlers_disconnect_by_data(m_window, this);
    Close();
    g_object_unref(m_window);
}

GtkWindow* TlWindow::GetGtkWindow() const
{
    return GTK_WINDOW(m_window);
}

void TlWindow::SetContent(GtkWidget* widget)
{
    if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(m_window)))
        gtk_container_remove(GTK_CONTAINER(m_window), old);
    gtk_container_add(GTK_CONTAINER(m_window), widget);
}

void TlWindow::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateTitle();
}

std::string TlWindow::GetTitle() const
{
    return m_title;
}

void TlWindow::SetEdited(bool edited)
{
    if (m_edited == edited)
        return;
    m_edited = edited;
    UpdateTitle();
}

void TlWindow::UpdateTitle()
{
    constexpr std::string_view kSuffix = " \xE2\x80\x94 ThoughtLoom";
    const std::string_view mark = m_edited ? "*" : "";
    // Every edit sets the title again: the window's property changes only when the text does,
    // compared piece by piece without building it.
    if (const char* current = gtk_window_get_title(GTK_WINDOW(m_window))) {
        const std::string_view shown(current);
        if (shown.size() == mark.size() + m_title.size() + kSuffix.size() && shown.starts_with(mark)
            && shown.substr(mark.size(), m_title.size()) == m_title && shown.ends_with(kSuffix))
            return;
    }
    const std::string shown = std::string(mark) + m_title + std::string(kSuffix);
    gtk_window_set_title(GTK_WINDOW(m_window), shown.c_str());
}

void TlWindow::KeepWithinWorkArea(GtkWindow* window)
{
    GtkWidget* widget = GTK_WIDGET(window);
    int x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(window, &x, &y);
    gtk_window_get_size(window, &width, &height);
    // Before it is shown, the window may still grow to what its content asks for.
    GtkRequisition minimum;
    GtkRequisition natural;
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    width = std::max(width, minimum.width);
    height = std::max(height, minimum.height);
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(gtk_widget_get_display(widget), x + width / 2, y + height / 2);
    if (monitor == nullptr)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    if (area.width <= 0 || area.height <= 0)
        return;
    const int fittedWidth = std::min(width, area.width);
    const int fittedHeight = std::min(height, area.height);
    const int left = std::clamp(x, area.x, area.x + area.width - fittedWidth);
    const int top = std::clamp(y, area.y, area.y + area.height - fittedHeight);
    if (fittedWidth != width || fittedHeight != height)
        gtk_window_resize(window, fittedWidth, fittedHeight);
    if (left != x || top != y)
        gtk_window_move(window, left, top);
}

void TlWindow::SetFrame(int x, int y, int width, int height)
{
    if (width > 0 && height > 0)
        gtk_window_resize(GTK_WINDOW(m_window), width, height);
    gtk_window_move(GTK_WINDOW(m_window), x, y);
}

void TlWindow::GetFrame(int& x, int& y, int& width, int& height) const
{
    gtk_window_get_position(GTK_WINDOW(m_window), &x, &y);
    gtk_window_get_size(GTK_WINDOW(m_window), &width, &height);
}

void TlWindow::Show()
{
    gtk_widget_show_all(m_window);
}

void TlWindow::Present()
{
    gtk_window_present(GTK_WINDOW(m_window));
}

bool TlWindow::IsActive() const
{
    return gtk_window_is_active(GTK_WINDOW(m_window)) != 0;
}

bool TlWindow::IsKeyWindow() const
{
    return IsActive() || TlMenu::HoldsKeysOf(m_window);
}

void TlWindow::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    gtk_widget_destroy(m_window);
}

void TlWindow::AddAction(const std::string& name, bool checkable, std::function<void()> activate)
{
    RemoveAction(name);
    auto slot = std::make_unique<ActionSlot>();
    slot->activate = std::move(activate);
    slot->action = checkable ? g_simple_action_new_stateful(name.c_str(), nullptr, g_variant_new_boolean(FALSE))
                             : g_simple_action_new(name.c_str(), nullptr);
    g_signal_connect(slot->action, "activate", G_CALLBACK(&ActionSlot::Activated), slot.get());
    g_action_map_add_action(G_ACTION_MAP(m_window), G_ACTION(slot->action));
    m_actions[name] = std::move(slot);
}

void TlWindow::RemoveAction(const std::string& name)
{
    auto found = m_actions.find(name);
    if (found == m_actions.end())
        return;
    g_action_map_remove_action(G_ACTION_MAP(m_window), name.c_str());
    m_actions.erase(found);
}

bool TlWindow::HasAction(const std::string& name) const
{
    return m_actions.count(name) != 0;
}

void TlWindow::SetActionEnabled(const std::string& name, bool enabled)
{
    auto found = m_actions.find(name);
    if (found != m_actions.end() && g_action_get_enabled(G_ACTION(found->second->action)) != (enabled ? TRUE : FALSE))
        g_simple_action_set_enabled(found->second->action, enabled ? TRUE : FALSE);
}

void TlWindow::SetActionChecked(const std::string& name, bool checked)
{
    auto found = m_actions.find(name);
    if (found == m_actions.end() || g_action_get_state_type(G_ACTION(found->second->action)) == nullptr)
        return;
    if (IsActionChecked(name) != checked)
        g_simple_action_set_state(found->second->action, g_variant_new_boolean(checked ? TRUE : FALSE));
}

bool TlWindow::IsActionEnabled(const std::string& name) const
{
    auto found = m_actions.find(name);
    return found != m_actions.end() && g_action_get_enabled(G_ACTION(found->second->action));
}

bool TlWindow::IsActionChecked(const std::string& name) const
{
    auto found = m_actions.find(name);
    if (found == m_actions.end() || g_action_get_state_type(G_ACTION(found->second->action)) == nullptr)
        return false;
    GVariant* state = g_action_get_state(G_ACTION(found->second->action));
    const bool checked = g_variant_get_boolean(state);
    g_variant_unref(state);
    return checked;
}

bool TlWindow::ActivateAction(const std::string& name)
{
    if (!IsActionEnabled(name))
        return false;
    g_action_activate(G_ACTION(m_actions[name]->action), nullptr);
    return true;
}
