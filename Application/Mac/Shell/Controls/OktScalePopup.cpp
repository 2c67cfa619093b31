/*
 * Connects a GTK combo box with an entry to three zoom handlers. A chosen item arrives through
 * "changed" and goes to ChooseItem; Return arrives through "activate" and goes to EnterText. Both
 * end by writing m_shown back into the entry, so the text shows the last factor given to
 * ShowFactor and not what was picked or typed. m_updating keeps that writing from being taken for
 * a choice.
 */
#include "OktScalePopup.h"

#include "ZoomComboBoxDataSource.h"

#include <gtk/gtk.h>

#include <cmath>

struct OktScalePopup::Signals {
    static void Changed(GtkComboBox* combo, gpointer data)
    {
        auto* popup = static_cast<OktScalePopup*>(data);
        const int index = gtk_combo_box_get_active(combo);
        // Typing changes the entry too: only a chosen item acts.
        if (!popup->m_updating && index >= 0)
            popup->ChooseItem(index);
    }
    static void Activated(GtkEntry* entry, gpointer data)
    {
        static_cast<OktScalePopup*>(data)->EnterText(gtk_entry_get_text(entry));
    }
};

// The items are appended in index order, so the combo box's active index can be passed straight to
// ChooseItem. The handlers may be empty; each is tested before it is called.
OktScalePopup::OktScalePopup(Handlers handlers) : m_handlers(std::move(handlers))
{
    m_combo = gtk_combo_box_text_new_with_entry();
    g_object_ref_sink(m_combo);
    for (int index = 0; index < ZoomComboBoxDataSource::NumberOfItems(); ++index)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_combo), ZoomComboBoxDataSource::TitleAt(index).c_str());
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(m_combo));
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 6);
    gtk_widget_set_tooltip_text(m_combo, "Zoom");
    g_signal_connect(m_combo, "changed", G_CALLBACK(&Signals::Changed), this);
    g_signal_connect(entry, "activate", G_CALLBACK(&Signals::Activated), this);
    ShowFactor(1.0f);
}

OktScalePopup::~OktScalePopup()
{
    // Both signals carry a bare pointer to this object, so they are cut before the combo box is
    // destroyed.
    g_signal_handlers_disconnect_by_data(m_combo, this);
    // A window destroyed first has taken the entry out already.
    if (GtkWidget* entry = gtk_bin_get_child(GTK_BIN(m_combo)))
        g_signal_handlers_disconnect_by_data(entry, this);
    gtk_widget_destroy(m_combo);
    g_object_unref(m_combo);
}

// Setting the entry's text makes the combo box emit "changed", hence the flag around it. The
// factor is rounded to the nearest whole per cent: 0.667 shows as "67%". m_shown keeps the
// unrounded value.
void OktScalePopup::ShowFactor(float factor)
{
    m_shown = factor;
    m_updating = true;
    const std::string text = std::to_string(static_cast<int>(std::lround(factor * 100.0f))) + "%";
    gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_combo))), text.c_str());
    m_updating = false;
}

std::string OktScalePopup::GetText() const
{
    return gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_combo))));
}

// The two commands are tested first because FactorAt answers 0 for them, as for an index out of
// range. A handler that reports the new zoom through ShowFactor has changed m_shown by the time
// the last line reads it.
void OktScalePopup::ChooseItem(int index)
{
    if (index == ZoomComboBoxDataSource::kWholeMapItem) {
        if (m_handlers.wholeMap)
            m_handlers.wholeMap();
    } else if (index == ZoomComboBoxDataSource::kFitSelectionItem) {
        if (m_handlers.fitSelection)
            m_handlers.fitSelection();
    } else if (const float factor = ZoomComboBoxDataSource::FactorAt(index); factor > 0.0f && m_handlers.zoomTo) {
        m_handlers.zoomTo(factor);
    }
    // The text follows the zoom the view reports, not the item's title.
    ShowFactor(m_shown);
}

void OktScalePopup::EnterText(const std::string& text)
{
    // Text that does not parse, such as "abc", calls no handler, and the line below replaces it
    // with the shown zoom.
    float factor = 0.0f;
    if (ZoomComboBoxDataSource::ParsePercentage(text, factor) && m_handlers.zoomTo)
        m_handlers.zoomTo(factor);
    ShowFactor(m_shown);
}
