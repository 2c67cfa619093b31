/*
 * Shows a colour window and hands the colour picked to the current target. MakeWindow builds the
 * window at first need, and the methods that use the chooser call it first. A swatch, an activated
 * colour or the Apply button leads to Apply, which passes GetColor to m_target. SetTarget replaces
 * the target, and ClearTarget removes it only for the owner that set it last.
 */
#include "AppKit/TlColorPanel.h"

#include <gtk/gtk.h>

struct TlColorPanel::Signals {
    // A swatch picked applies at once; the custom editor's colours wait for Apply, so that
    // dragging through it does not colour the selection at every step.
    static void ColorChanged(GObject* chooser, GParamSpec*, gpointer data)
    {
        auto* panel = static_cast<TlColorPanel*>(data);
        gboolean editing = FALSE;
        g_object_get(chooser, "show-editor", &editing, nullptr);
        if (!panel->m_updating && !editing)
            panel->Apply();
    }
    static void ColorActivated(GtkColorChooser*, GdkRGBA*, gpointer data)
    {
        auto* panel = static_cast<TlColorPanel*>(data);
        if (!panel->m_updating)
            panel->Apply();
    }
    static void ApplyClicked(GtkButton*, gpointer data) { static_cast<TlColorPanel*>(data)->Apply(); }
    static gboolean DeleteEvent(GtkWidget* widget, GdkEvent*, gpointer)
    {
        // Returning TRUE keeps GTK from destroying the closed window, so m_window and m_chooser
        // stay usable for the next Show.
        gtk_widget_hide(widget);
        return TRUE;
    }
};

TlColorPanel::TlColorPanel() = default;

void TlColorPanel::MakeWindow()
{
    // Makes repeated calls harmless: one window serves the panel for its whole life.
    if (m_window != nullptr)
        return;
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Takes a reference of the panel's own, so that m_window stays a valid pointer until the
    // destructor gives it up.
    g_object_ref_sink(m_window);
    gtk_window_set_title(GTK_WINDOW(m_window), "Colors");
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    // The panel never takes the keyboard from the text being edited.
    gtk_window_set_focus_on_map(GTK_WINDOW(m_window), FALSE);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(&Signals::DeleteEvent), this);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(box), 10);
    m_chooser = gtk_color_chooser_widget_new();
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(m_chooser), TRUE);
    g_signal_connect(m_chooser, "notify::rgba", G_CALLBACK(&Signals::ColorChanged), this);
    g_signal_connect(m_chooser, "color-activated", G_CALLBACK(&Signals::ColorActivated), this);
    gtk_box_pack_start(GTK_BOX(box), m_chooser, TRUE, TRUE, 0);
    GtkWidget* apply = gtk_button_new_with_mnemonic("_Apply");
    g_signal_connect(apply, "clicked", G_CALLBACK(&Signals::ApplyClicked), this);
    gtk_widget_set_halign(apply, GTK_ALIGN_END);
    gtk_box_pack_start(GTK_BOX(box), apply, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), box);
    // Shows only the content; the window itself stays hidden until Show presents it.
    gtk_widget_show_all(box);
}

TlColorPanel::~TlColorPanel()
{
    if (m_window == nullptr)
        return;
    // Destroying takes the window and its children apart; the object's memory may go only with the
    // reference dropped next.
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

TlColorPanel& TlColorPanel::Shared()
{
    // Held by a plain pointer, so no destructor runs for it by itself when the program exits.
    static TlColorPanel* panel = new TlColorPanel();
    return *panel;
}

// Builds the window if need be but does not show it.
GtkWidget* TlColorPanel::GetWindow()
{
    MakeWindow();
    return m_window;
}

void TlColorPanel::Show()
{
    MakeWindow();
    gtk_window_present(GTK_WINDOW(m_window));
}

void TlColorPanel::Hide()
{
    if (m_window != nullptr)
        gtk_widget_hide(m_window);
}

void TlColorPanel::Toggle()
{
    if (IsVisible())
        Hide();
    else
        Show();
}

bool TlColorPanel::IsVisible() const
{
    return m_window != nullptr && gtk_widget_get_visible(m_window) != 0;
}

// The owner is only compared, never followed, so any address unique to the caller will do.
void TlColorPanel::SetTarget(Target target, const void* owner)
{
    m_target = std::move(target);
    m_targetOwner = owner;
}

// If A sets a target and B then sets another, a late ClearTarget from A changes nothing and B
// keeps its target.
void TlColorPanel::ClearTarget(const void* owner)
{
    if (m_targetOwner == owner)
        SetTarget(nullptr);
}

// Works before the panel was ever shown, as the chooser is built here and keeps the colour.
void TlColorPanel::ChooseColor(const TlTextColor& color)
{
    MakeWindow();
    const GdkRGBA rgba = {color.red, color.green, color.blue, color.alpha};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(m_chooser), &rgba);
}

TlTextColor TlColorPanel::GetColor()
{
    MakeWindow();
    GdkRGBA rgba;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(m_chooser), &rgba);
    return TlTextColor{rgba.red, rgba.green, rgba.blue, rgba.alpha};
}

void TlColorPanel::Apply()
{
    // With no target set, a picked colour just stays in the chooser.
    if (m_target)
        m_target(GetColor());
}
