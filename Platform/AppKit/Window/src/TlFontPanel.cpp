/*
 * Keeps a window of font controls in step with the selection that TlFontManager sums up, and sends
 * the user's edits back to it. ShowSelection copies the summary into the controls, the handlers in
 * Signals collect edits in m_changes, and Apply hands that set to the manager; a field left unset
 * there stands for no change. m_updating keeps the two directions apart: while the panel fills its
 * own controls, the handlers return without recording. The Choose and Click methods go through the
 * same handlers as the user's input.
 */
#include "AppKit/TlFontPanel.h"

#include "AppKit/TlWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The order is shared with m_styles, with the value array in StyleToggled and with the summary
// array in ShowSelection: one index must mean the same style in all of them.
const char* const kStyleLabels[4] = {"Bold", "Italic", "Underline", "Strikethrough"};

std::string FontPanelSizeText(float size)
{
    char text[32];
    // %g drops trailing zeros, so 12.0f becomes "12", the same text as the entry in the size list.
    g_snprintf(text, sizeof text, "%g", static_cast<double>(size));
    return text;
}

}  // namespace

struct TlFontPanel::Signals {
    // Runs for typing as well as for a pick from the list, so the text is recorded at each
    // keystroke. An emptied entry takes the family out of the changes.
    static void FamilyChanged(GtkComboBox* combo, gpointer data)
    {
        auto* panel = static_cast<TlFontPanel*>(data);
        if (panel->m_updating)
            return;
        const std::string text = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo))));
        if (text.empty())
            panel->m_changes.family.reset();
        else
            panel->m_changes.family = text;
    }
    static void SizeChanged(GtkComboBox* combo, gpointer data)
    {
        auto* panel = static_cast<TlFontPanel*>(data);
        if (panel->m_updating)
            return;
        const char* text = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo))));
        char* end = nullptr;
        const double size = g_ascii_strtod(text, &end);
        // When no number can be read, end stays at the start of the text. "18" is recorded as 18,
        // while "abc", "0.5" and "2000" unset the size and so leave it out of the changes.
        if (end != text && size >= 1.0 && size <= 1000.0)
            panel->m_changes.size = static_cast<float>(size);
        else
            panel->m_changes.size.reset();
    }
    static void StyleToggled(GtkToggleButton* button, gpointer data)
    {
        auto* panel = static_cast<TlFontPanel*>(data);
        if (panel->m_updating)
            return;
        std::optional<bool>* values[4] = {&panel->m_changes.bold, &panel->m_changes.italic,
                                          &panel->m_changes.underline, &panel->m_changes.strikethrough};
        for (int i = 0; i < 4; ++i) {
            if (panel->m_styles[i] != GTK_WIDGET(button))
                continue;
            std::optional<bool>& value = *values[i];
            // Changing the active state below emits "toggled" again; without the flag the handler
            // would enter itself and record the panel's own change.
            panel->m_updating = true;
            // GTK has already flipped the box here. For one shown mixed, value starts unset, which
            // does not equal false: the first click leaves it on with true, the second off with
            // false, and the third finds false, undoes GTK's flip and shows mixed again. A box not
            // shown mixed only alternates between true and false.
            if (panel->m_styleShownMixed[i] && value == false) {
                // A box that showed mixed goes mixed -> on -> off -> mixed: back to no change.
                gtk_toggle_button_set_active(button, FALSE);
                gtk_toggle_button_set_inconsistent(button, TRUE);
                value.reset();
            } else {
                gtk_toggle_button_set_inconsistent(button, FALSE);
                value = gtk_toggle_button_get_active(button) != 0;
            }
            panel->m_updating = false;
        }
    }
    static void ColorSet(GtkColorButton* button, gpointer data)
    {
        auto* panel = static_cast<TlFontPanel*>(data);
        if (panel->m_updating)
            return;
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(button), &rgba);
        panel->m_changes.color = TlTextColor{rgba.red, rgba.green, rgba.blue, rgba.alpha};
        // One colour has been picked for the whole selection, so the label no longer applies.
        gtk_widget_hide(panel->m_colorMixed);
    }
    static void ApplyClicked(GtkButton*, gpointer data) { static_cast<TlFontPanel*>(data)->Apply(); }
    // TRUE stops GTK's default handling, which would destroy the window; it is only hidden, so the
    // widget pointers stay valid for the next Show.
    static gboolean DeleteEvent(GtkWidget* widget, GdkEvent*, gpointer)
    {
        gtk_widget_hide(widget);
        return TRUE;
    }
};

TlFontPanel::TlFontPanel(TlFontManager& manager) : m_manager(manager)
{
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // A reference of the panel's own, beside the one GTK holds on a toplevel. The destructor gives
    // it back after destroying the window.
    g_object_ref_sink(m_window);
    gtk_window_set_title(GTK_WINDOW(m_window), "Fonts");
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(&Signals::DeleteEvent), this);

    GtkWidget* grid = gtk_grid_new();
    gtk_container_set_border_width(GTK_CONTAINER(grid), 10);
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 8);

    m_family = gtk_combo_box_text_new_with_entry();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_context_list_families(gtk_widget_get_pango_context(m_window), &families, &count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(pango_font_family_get_name(families[i]));
    // Only the array belongs to the caller, not the families in it; the names have been copied
    // into strings by now.
    g_free(families);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_family), name.c_str());
    g_signal_connect(m_family, "changed", G_CALLBACK(&Signals::FamilyChanged), this);
    gtk_grid_attach(GTK_GRID(grid), gtk_label_new("Family"), 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_family, 1, 0, 2, 1);

    m_size = gtk_combo_box_text_new_with_entry();
    for (int size : {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72})
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_size), std::to_string(size).c_str());
    gtk_entry_set_width_chars(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_size))), 5);
    g_signal_connect(m_size, "changed", G_CALLBACK(&Signals::SizeChanged), this);
    gtk_grid_attach(GTK_GRID(grid), gtk_label_new("Size"), 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_size, 1, 1, 1, 1);

    GtkWidget* styles = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    for (int i = 0; i < 4; ++i) {
        m_styles[i] = gtk_check_button_new_with_label(kStyleLabels[i]);
        g_signal_connect(m_styles[i], "toggled", G_CALLBACK(&Signals::StyleToggled), this);
        gtk_box_pack_start(GTK_BOX(styles), m_styles[i], FALSE, FALSE, 0);
    }
    gtk_grid_attach(GTK_GRID(grid), styles, 0, 2, 3, 1);

    GtkWidget* colorBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    m_color = gtk_color_button_new();
    g_signal_connect(m_color, "color-set", G_CALLBACK(&Signals::ColorSet), this);
    m_colorMixed = gtk_label_new("Mixed");
    // Keeps the show_all on the grid from revealing the label; ShowSelection decides whether it is
    // seen.
    gtk_widget_set_no_show_all(m_colorMixed, TRUE);
    gtk_box_pack_start(GTK_BOX(colorBox), m_color, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(colorBox), m_colorMixed, FALSE, FALSE, 0);
    gtk_grid_attach(GTK_GRID(grid), gtk_label_new("Colour"), 0, 3, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), colorBox, 1, 3, 2, 1);

    GtkWidget* apply = gtk_button_new_with_mnemonic("_Apply");
    g_signal_connect(apply, "clicked", G_CALLBACK(&Signals::ApplyClicked), this);
    gtk_widget_set_halign(apply, GTK_ALIGN_END);
    gtk_grid_attach(GTK_GRID(grid), apply, 0, 4, 3, 1);
    gtk_container_add(GTK_CONTAINER(m_window), grid);
    gtk_widget_show_all(grid);

    // Comes last, as ShowSelection touches every control. The call after it fills the panel at
    // once, without waiting for the manager's first notice.
    m_listener = m_manager.AddListener([this] { ShowSelection(); });
    ShowSelection();
}

TlFontPanel::~TlFontPanel()
{
    // The listener captures this, so it goes before the widgets it would write to.
    m_manager.RemoveListener(m_listener);
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

TlFontPanel& TlFontPanel::Shared()
{
    // Made at the first call and never deleted, so the destructor does not run at program exit,
    // when GTK may be past use.
    static TlFontPanel* panel = new TlFontPanel(TlFontManager::Shared());
    return *panel;
}

// Fills the controls before the window appears. Edits not yet applied survive hiding and showing
// as long as the summary is the same.
void TlFontPanel::Show()
{
    ShowSelection();
    TlWindow::KeepWithinWorkArea(GTK_WINDOW(m_window));
    gtk_window_present(GTK_WINDOW(m_window));
}

void TlFontPanel::Hide()
{
    gtk_widget_hide(m_window);
}

void TlFontPanel::Toggle()
{
    if (IsVisible())
        Hide();
    else
        Show();
}

bool TlFontPanel::IsVisible() const
{
    return gtk_widget_get_visible(m_window) != 0;
}

void TlFontPanel::ShowSelection()
{
    const TlFontManager::Summary& summary = m_manager.GetSummary();
    // An unchanged summary leaves the controls and m_changes alone; otherwise a repeated notice
    // would wipe out what the user has entered but not applied.
    if (m_shown == summary)
        return;
    m_shown = summary;
    // From here to the reset at the end the setters emit the same signals as the user's input, and
    // the handlers must ignore them. Edits made for the earlier selection are dropped with
    // m_changes.
    m_updating = true;
    m_changes = {};
    GtkEntry* family = GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_family)));
    // The entry stays empty both for a mixed family and for none; only the placeholder, which GTK
    // shows in an empty entry, tells the two apart.
    gtk_entry_set_text(family, summary.family.value && !summary.family.mixed ? summary.family.value->c_str() : "");
    gtk_entry_set_placeholder_text(family, summary.family.mixed ? "Mixed" : "");
    GtkEntry* size = GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_size)));
    gtk_entry_set_text(size, summary.size.value && !summary.size.mixed ? FontPanelSizeText(*summary.size.value).c_str() : "");
    gtk_entry_set_placeholder_text(size, summary.size.mixed ? "Mixed" : "");
    const TlFontManager::Mixed<bool>* styles[4] = {&summary.bold, &summary.italic, &summary.underline,
                                                   &summary.strikethrough};
    for (int i = 0; i < 4; ++i) {
        // A mixed box is unchecked beneath its mixed look. The click cycle in StyleToggled relies
        // on this: the first click must turn the style on.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_styles[i]), styles[i]->value.value_or(false) && !styles[i]->mixed);
        gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(m_styles[i]), styles[i]->mixed);
        m_styleShownMixed[i] = styles[i]->mixed;
    }
    // The button cannot show a mixed colour, so it takes the default one and the label beside it
    // carries the news.
    const TlTextColor color = summary.color.mixed ? TlTextColor() : summary.color.value.value_or(TlTextColor());
    const GdkRGBA rgba = {color.red, color.green, color.blue, color.alpha};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(m_color), &rgba);
    gtk_widget_set_visible(m_colorMixed, summary.color.mixed);
    m_updating = false;
}

void TlFontPanel::Apply()
{
    // Sent from a copy, since a listener call during the sending would run ShowSelection, which
    // clears m_changes.
    const TlFontManager::Changes changes = m_changes;
    m_manager.SendChanges(changes);
}

// Setting the text makes the combo box emit "changed", so FamilyChanged records the family as if
// it had been typed. Nothing reaches the manager until Apply.
void TlFontPanel::ChooseFamily(const std::string& family)
{
    gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_family))), family.c_str());
}

void TlFontPanel::ChooseSize(float size)
{
    gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_size))), FontPanelSizeText(size).c_str());
}

// Emits a real click, so a style shown mixed moves one step through its cycle per call instead of
// being set to a given state. An index outside 0 to 3 does nothing.
void TlFontPanel::ClickStyle(int index)
{
    if (index >= 0 && index < 4)
        gtk_button_clicked(GTK_BUTTON(m_styles[index]));
}

void TlFontPanel::ChooseColor(const TlTextColor& color)
{
    const GdkRGBA rgba = {color.red, color.green, color.blue, color.alpha};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(m_color), &rgba);
    // GTK emits "color-set" only when the user picks a colour, not for set_rgba, so it is sent by
    // hand to get the colour recorded.
    g_signal_emit_by_name(m_color, "color-set");
}

bool TlFontPanel::IsStyleMixed(int index) const
{
    return index >= 0 && index < 4 && gtk_toggle_button_get_inconsistent(GTK_TOGGLE_BUTTON(m_styles[index])) != 0;
}

// False for a mixed style too, as its box is unchecked; IsStyleMixed tells that case from a style
// that is off. An index out of range also gives false.
bool TlFontPanel::IsStyleChecked(int index) const
{
    return index >= 0 && index < 4 && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_styles[index])) != 0;
}

std::string TlFontPanel::GetShownFamily() const
{
    return gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_family))));
}

std::string TlFontPanel::GetShownSize() const
{
    return gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_size))));
}

bool TlFontPanel::IsColorMixed() const
{
    return gtk_widget_get_visible(m_colorMixed) != 0;
}
