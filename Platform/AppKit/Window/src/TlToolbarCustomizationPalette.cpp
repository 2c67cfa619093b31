#include "AppKit/TlToolbarCustomizationPalette.h"

#include "AppKit/TlToolbar.h"
#include "AppKit/TlToolbarItem.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace {

const int kPalettePictureSide = 24;

// A reference of the picture at the palette's size; null without a picture.
GdkPixbuf* PalettePicture(GdkPixbuf* image)
{
    if (image == nullptr)
        return nullptr;
    const int width = gdk_pixbuf_get_width(image);
    const int height = gdk_pixbuf_get_height(image);
    if (width <= kPalettePictureSide && height <= kPalettePictureSide)
        return GDK_PIXBUF(g_object_ref(image));
    const double scale = static_cast<double>(kPalettePictureSide) / std::max(width, height);
    return gdk_pixbuf_scale_simple(image, std::max(1, static_cast<int>(width * scale)),
                                   std::max(1, static_cast<int>(height * scale)), GDK_INTERP_BILINEAR);
}

std::string PaletteLabel(const TlToolbarItem& item)
{
    if (!item.GetPaletteLabel().empty())
        return item.GetPaletteLabel();
    return !item.GetLabel().empty() ? item.GetLabel() : item.GetIdentifier();
}

GtkWidget* PaletteRow(const std::string& label, GdkPixbuf* picture)
{
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(box), 3);
    GtkWidget* image = picture != nullptr ? gtk_image_new_from_pixbuf(picture) : gtk_image_new();
    gtk_widget_set_size_request(image, kPalettePictureSide, kPalettePictureSide);
    gtk_box_pack_start(GTK_BOX(box), image, FALSE, FALSE, 0);
    GtkWidget* text = gtk_label_new(label.c_str());
    gtk_label_set_xalign(GTK_LABEL(text), 0.0f);
    gtk_box_pack_start(GTK_BOX(box), text, TRUE, TRUE, 0);
    GtkWidget* row = gtk_list_box_row_new();
    gtk_container_add(GTK_CONTAINER(row), box);
    gtk_widget_show_all(row);
    return row;
}

GtkWidget* PaletteColumn(const char* title, GtkWidget* list)
{
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    GtkWidget* heading = gtk_label_new(title);
    gtk_label_set_xalign(GTK_LABEL(heading), 0.0f);
    gtk_box_pack_start(GTK_BOX(column), heading, FALSE, FALSE, 0);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_widget_set_size_request(scrolled, 220, 380);
    gtk_container_add(GTK_CONTAINER(scrolled), list);
    gtk_box_pack_start(GTK_BOX(column), scrolled, TRUE, TRUE, 0);
    return column;
}

}  // namespace

struct TlToolbarCustomizationPalette::Signals {
    static TlToolbarCustomizationPalette* Of(gpointer data) { return static_cast<TlToolbarCustomizationPalette*>(data); }
    static void Add(GtkButton*, gpointer data) { Of(data)->AddSelected(); }
    static void Remove(GtkButton*, gpointer data) { Of(data)->RemoveSelected(); }
    static void Up(GtkButton*, gpointer data) { Of(data)->MoveSelected(-1); }
    static void Down(GtkButton*, gpointer data) { Of(data)->MoveSelected(1); }
    static void DefaultSet(GtkButton*, gpointer data) { Of(data)->RestoreDefaultSet(); }
    static void SmallSize(GtkToggleButton* button, gpointer data)
    {
        if (!Of(data)->m_reloading)
            Of(data)->SetSmallSize(gtk_toggle_button_get_active(button));
    }
    static void Selected(GtkListBox*, GtkListBoxRow*, gpointer data) { Of(data)->UpdateButtons(); }
    // A double click on an offered item adds it; on a shown one removes it.
    static void AvailableActivated(GtkListBox*, GtkListBoxRow*, gpointer data) { Of(data)->AddSelected(); }
    static void CurrentActivated(GtkListBox*, GtkListBoxRow*, gpointer data) { Of(data)->RemoveSelected(); }
    // Once the toolbar's list has placed its new rows, the selected one is scrolled into view.
    static void CurrentAllocated(GtkWidget*, GdkRectangle*, gpointer data)
    {
        TlToolbarCustomizationPalette* palette = Of(data);
        if (!palette->m_revealSelected || palette->m_revealSource != 0)
            return;
        palette->m_revealSource = g_idle_add(+[](gpointer revealing) -> gboolean {
            TlToolbarCustomizationPalette* palette = Of(revealing);
            palette->m_revealSource = 0;
            palette->m_revealSelected = false;
            GtkListBoxRow* row = gtk_list_box_get_selected_row(GTK_LIST_BOX(palette->m_currentList));
            GtkWidget* scrolled = gtk_widget_get_ancestor(palette->m_currentList, GTK_TYPE_SCROLLED_WINDOW);
            if (row != nullptr && scrolled != nullptr) {
                GtkAllocation allocation{};
                gtk_widget_get_allocation(GTK_WIDGET(row), &allocation);
                gtk_adjustment_clamp_page(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled)), allocation.y,
                                          allocation.y + allocation.height);
            }
            return G_SOURCE_REMOVE;
        }, palette);
    }
    static void Done(GtkButton*, gpointer data) { Close(Of(data)); }
    static gboolean Delete(GtkWidget*, GdkEvent*, gpointer data)
    {
        Close(Of(data));
        return TRUE;
    }
    // The palette goes once the signal that closed it is over.
    static void Close(TlToolbarCustomizationPalette* palette)
    {
        gtk_widget_hide(palette->m_window);
        if (palette->m_closeSource != 0)
            return;
        palette->m_closeSource = g_idle_add(+[](gpointer data) -> gboolean {
            TlToolbarCustomizationPalette* closing = Of(data);
            closing->m_closeSource = 0;
            closing->m_toolbar->CloseCustomizationPalette();
            return G_SOURCE_REMOVE;
        }, palette);
    }
};

TlToolbarCustomizationPalette::TlToolbarCustomizationPalette(TlToolbar* toolbar) : m_toolbar(toolbar)
{
    // What the palette offers: the allowed items the toolbar can make.
    if (TlToolbarDelegate* delegate = toolbar->GetDelegate()) {
        for (const std::string& identifier : delegate->ToolbarAllowedItemIdentifiers(toolbar)) {
            std::unique_ptr<TlToolbarItem> item = toolbar->NewPaletteItem(identifier);
            if (item != nullptr)
                m_offered.push_back({identifier, PaletteLabel(*item), PalettePicture(item->GetPaletteImage())});
        }
    }

    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(m_window);
    gtk_window_set_title(GTK_WINDOW(m_window), "Customize Toolbar");
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_DIALOG);
    GtkWidget* toplevel = gtk_widget_get_toplevel(toolbar->GetWidget());
    if (GTK_IS_WINDOW(toplevel)) {
        gtk_window_set_transient_for(GTK_WINDOW(m_window), GTK_WINDOW(toplevel));
        gtk_window_set_modal(GTK_WINDOW(m_window), TRUE);
        gtk_window_set_position(GTK_WINDOW(m_window), GTK_WIN_POS_CENTER_ON_PARENT);
    }
    g_signal_connect(m_window, "delete-event", G_CALLBACK(&Signals::Delete), this);

    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    gtk_container_set_border_width(GTK_CONTAINER(content), 12);
    GtkWidget* hint = gtk_label_new("Add the items you want to the toolbar, and arrange them in the order you like.");
    gtk_label_set_xalign(GTK_LABEL(hint), 0.0f);
    gtk_box_pack_start(GTK_BOX(content), hint, FALSE, FALSE, 0);

    GtkWidget* lists = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 10);
    m_availableList = gtk_list_box_new();
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(m_availableList), FALSE);
    gtk_box_pack_start(GTK_BOX(lists), PaletteColumn("Available items", m_availableList), TRUE, TRUE, 0);
    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_widget_set_valign(buttons, GTK_ALIGN_CENTER);
    m_addButton = gtk_button_new_with_label("Add \u2192");
    m_removeButton = gtk_button_new_with_label("\u2190 Remove");
    m_upButton = gtk_button_new_with_label("Move Up");
    m_downButton = gtk_button_new_with_label("Move Down");
    for (GtkWidget* button : {m_addButton, m_removeButton, m_upButton, m_downButton})
        gtk_box_pack_start(GTK_BOX(buttons), button, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(lists), buttons, FALSE, FALSE, 0);
    m_currentList = gtk_list_box_new();
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(m_currentList), FALSE);
    gtk_box_pack_start(GTK_BOX(lists), PaletteColumn("Toolbar items", m_currentList), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(content), lists, TRUE, TRUE, 0);

    GtkWidget* bottom = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 10);
    m_smallSizeButton = gtk_check_button_new_with_label("Use small size");
    gtk_box_pack_start(GTK_BOX(bottom), m_smallSizeButton, FALSE, FALSE, 0);
    m_defaultSetButton = gtk_button_new_with_label("Restore Default Set");
    gtk_box_pack_start(GTK_BOX(bottom), m_defaultSetButton, FALSE, FALSE, 0);
    m_doneButton = gtk_button_new_with_label("Done");
    gtk_box_pack_end(GTK_BOX(bottom), m_doneButton, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(content), bottom, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), content);

    g_signal_connect(m_addButton, "clicked", G_CALLBACK(&Signals::Add), this);
    g_signal_connect(m_removeButton, "clicked", G_CALLBACK(&Signals::Remove), this);
    g_signal_connect(m_upButton, "clicked", G_CALLBACK(&Signals::Up), this);
    g_signal_connect(m_downButton, "clicked", G_CALLBACK(&Signals::Down), this);
    g_signal_connect(m_defaultSetButton, "clicked", G_CALLBACK(&Signals::DefaultSet), this);
    g_signal_connect(m_smallSizeButton, "toggled", G_CALLBACK(&Signals::SmallSize), this);
    g_signal_connect(m_doneButton, "clicked", G_CALLBACK(&Signals::Done), this);
    g_signal_connect(m_availableList, "row-selected", G_CALLBACK(&Signals::Selected), this);
    g_signal_connect(m_currentList, "row-selected", G_CALLBACK(&Signals::Selected), this);
    g_signal_connect(m_availableList, "row-activated", G_CALLBACK(&Signals::AvailableActivated), this);
    g_signal_connect(m_currentList, "row-activated", G_CALLBACK(&Signals::CurrentActivated), this);
    g_signal_connect_after(m_currentList, "size-allocate", G_CALLBACK(&Signals::CurrentAllocated), this);

    for (const Offered& offered : m_offered)
        gtk_container_add(GTK_CONTAINER(m_availableList), PaletteRow(offered.label, offered.picture));
    Reload();
}

TlToolbarCustomizationPalette::~TlToolbarCustomizationPalette()
{
    if (m_closeSource != 0)
        g_source_remove(m_closeSource);
    if (m_revealSource != 0)
        g_source_remove(m_revealSource);
    for (Offered& offered : m_offered)
        if (offered.picture != nullptr)
            g_object_unref(offered.picture);
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

void TlToolbarCustomizationPalette::Show()
{
    gtk_widget_show_all(m_window);
    gtk_window_present(GTK_WINDOW(m_window));
}

std::vector<std::string> TlToolbarCustomizationPalette::GetAvailableIdentifiers() const
{
    std::vector<std::string> identifiers;
    for (const Offered& offered : m_offered)
        identifiers.push_back(offered.identifier);
    return identifiers;
}

void TlToolbarCustomizationPalette::Reload()
{
    m_reloading = true;
    const int selected = SelectedIndex(m_currentList);
    GList* rows = gtk_container_get_children(GTK_CONTAINER(m_currentList));
    for (GList* row = rows; row != nullptr; row = row->next)
        gtk_widget_destroy(GTK_WIDGET(row->data));
    g_list_free(rows);
    for (const auto& item : m_toolbar->GetItems()) {
        GdkPixbuf* picture = PalettePicture(item->GetPaletteImage());
        gtk_container_add(GTK_CONTAINER(m_currentList), PaletteRow(PaletteLabel(*item), picture));
        if (picture != nullptr)
            g_object_unref(picture);
    }
    if (selected >= 0)
        if (GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(m_currentList), selected))
            gtk_list_box_select_row(GTK_LIST_BOX(m_currentList), row);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_smallSizeButton),
                                 m_toolbar->GetSizeMode() == TlToolbar::kSizeModeSmall);
    m_reloading = false;
    UpdateButtons();
}

int TlToolbarCustomizationPalette::SelectedIndex(GtkWidget* list) const
{
    GtkListBoxRow* row = gtk_list_box_get_selected_row(GTK_LIST_BOX(list));
    return row != nullptr ? gtk_list_box_row_get_index(row) : -1;
}

void TlToolbarCustomizationPalette::UpdateButtons()
{
    if (m_reloading)
        return;
    const int offered = SelectedIndex(m_availableList);
    const int current = SelectedIndex(m_currentList);
    const int count = static_cast<int>(m_toolbar->GetItems().size());
    // An item other than a separator or space stands in the toolbar once.
    bool canAdd = false;
    if (offered >= 0 && offered < static_cast<int>(m_offered.size())) {
        const std::string& identifier = m_offered[static_cast<size_t>(offered)].identifier;
        canAdd = m_toolbar->CanInsert(identifier);
    }
    gtk_widget_set_sensitive(m_addButton, canAdd);
    gtk_widget_set_sensitive(m_removeButton, current >= 0);
    gtk_widget_set_sensitive(m_upButton, current > 0);
    gtk_widget_set_sensitive(m_downButton, current >= 0 && current + 1 < count);
}

void TlToolbarCustomizationPalette::AddSelected()
{
    const int offered = SelectedIndex(m_availableList);
    if (offered < 0 || offered >= static_cast<int>(m_offered.size()))
        return;
    const std::string identifier = m_offered[static_cast<size_t>(offered)].identifier;
    if (!m_toolbar->CanInsert(identifier))
        return;
    // After the selected toolbar item, else at the end.
    const int current = SelectedIndex(m_currentList);
    const size_t before = m_toolbar->GetItems().size();
    const size_t at = current >= 0 ? static_cast<size_t>(current) + 1 : before;
    m_toolbar->InsertItemWithItemIdentifier(identifier, at);
    if (m_toolbar->GetItems().size() == before)
        return;
    gtk_widget_show_all(m_toolbar->GetWidget());
    Changed(static_cast<int>(std::min(at, m_toolbar->GetItems().size() - 1)));
}

void TlToolbarCustomizationPalette::RemoveSelected()
{
    const int current = SelectedIndex(m_currentList);
    if (current < 0)
        return;
    m_toolbar->RemoveItemAtIndex(static_cast<size_t>(current));
    const int count = static_cast<int>(m_toolbar->GetItems().size());
    Changed(std::min(current, count - 1));
}

void TlToolbarCustomizationPalette::MoveSelected(int step)
{
    const int current = SelectedIndex(m_currentList);
    const int to = current + step;
    if (current < 0 || to < 0 || to >= static_cast<int>(m_toolbar->GetItems().size()))
        return;
    m_toolbar->MoveItem(static_cast<size_t>(current), static_cast<size_t>(to));
    Changed(to);
}

void TlToolbarCustomizationPalette::RestoreDefaultSet()
{
    TlToolbarDelegate* delegate = m_toolbar->GetDelegate();
    if (delegate == nullptr)
        return;
    m_toolbar->SetItemIdentifiers(delegate->ToolbarDefaultItemIdentifiers(m_toolbar));
    Changed(-1);
}

void TlToolbarCustomizationPalette::SetSmallSize(bool small)
{
    m_toolbar->SetSizeMode(small ? TlToolbar::kSizeModeSmall : TlToolbar::kSizeModeRegular);
    m_toolbar->ConfigurationDidChange();
}

void TlToolbarCustomizationPalette::Changed(int selectCurrent)
{
    Reload();
    gtk_list_box_unselect_all(GTK_LIST_BOX(m_currentList));
    if (selectCurrent >= 0)
        if (GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(m_currentList), selectCurrent))
            gtk_list_box_select_row(GTK_LIST_BOX(m_currentList), row);
    UpdateButtons();
    m_revealSelected = selectCurrent >= 0;
    m_toolbar->ConfigurationDidChange();
}
