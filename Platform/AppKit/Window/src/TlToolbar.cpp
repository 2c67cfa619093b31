/*
 * Keeps a GTK toolbar and a list of owned items in step, so that an index means the same place in
 * both. Items are made from identifiers, by the toolbar itself for the standard ones and otherwise
 * by the delegate. Inserting, removing and moving change this toolbar alone;
 * ConfigurationDidChange then carries the order and size mode to the other live toolbars with the
 * same identifier. The customization palette is made on first use and must go before the items do.
 */
#include "AppKit/TlToolbar.h"

#include "AppKit/TlToolbarCustomizationPalette.h"
#include "AppKit/TlToolbarItem.h"

#include <gtk/gtk.h>

#include <algorithm>

// The first three may occur more than once in a toolbar; IsRepeatable lists them.
const char* const TlToolbar::kSeparatorItemIdentifier = "TlToolbarSeparatorItem";
const char* const TlToolbar::kSpaceItemIdentifier = "TlToolbarSpaceItem";
const char* const TlToolbar::kFlexibleSpaceItemIdentifier = "TlToolbarFlexibleSpaceItem";
// The entries from here to the print item get their label, icon and action from the table in
// MakeStandardItem.
const char* const TlToolbar::kShowColorsItemIdentifier = "TlToolbarShowColorsItem";
const char* const TlToolbar::kShowFontsItemIdentifier = "TlToolbarShowFontsItem";
const char* const TlToolbar::kCustomizeToolbarItemIdentifier = "TlToolbarCustomizeToolbarItem";
const char* const TlToolbar::kPrintItemIdentifier = "TlToolbarPrintItem";
const char* const TlToolbar::kCustomizeAction = "runToolbarCustomizationPalette:";
const char* const TlToolbar::kPrintAction = "printDocument:";

namespace {

// Returns a new reference that the caller must release, or null when the theme has no such icon.
// The size is forced to 24 pixels whatever sizes the theme offers.
GdkPixbuf* ToolbarThemeIcon(const char* name)
{
    return gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), name, 24, GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
}

// The toolbars alive now, for sharing a user's changes between those of one identifier.
std::vector<TlToolbar*>& LiveToolbars()
{
    // Made on first use, so it is ready for the first toolbar's constructor. The pointers are
    // borrowed: constructor and destructor keep the list right.
    static std::vector<TlToolbar*> toolbars;
    return toolbars;
}

}  // namespace

struct TlToolbar::Signals {
    // Builds a fresh menu for each request. FALSE, when customization is not allowed, tells GTK
    // that no menu was shown.
    static gboolean ContextMenu(GtkToolbar* widget, gint, gint, gint, gpointer data)
    {
        auto* toolbar = static_cast<TlToolbar*>(data);
        if (!toolbar->m_allowsCustomization)
            return FALSE;
        GtkWidget* menu = gtk_menu_new();
        GtkWidget* item = gtk_menu_item_new_with_label("Customize Toolbar\u2026");
        g_signal_connect(item, "activate", G_CALLBACK(&Signals::Customize), toolbar);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        gtk_widget_show_all(menu);
        gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(widget), nullptr);
        // Nothing else here destroys the menu, so each one is cleared away when it closes.
        g_signal_connect(menu, "deactivate", G_CALLBACK(&Signals::MenuGone), nullptr);
        // Without an event given, GTK takes the one being handled to place the menu.
        gtk_menu_popup_at_pointer(GTK_MENU(menu), nullptr);
        return TRUE;
    }
    // The overflow button shown during an allocation gets its place only in the next one, which
    // GTK does not always run: asked for once the allocation is over.
    static void Allocated(GtkWidget* widget, GdkRectangle*, gpointer)
    {
        GtkWidget* arrow = nullptr;
        // The overflow button is an internal child, which forall visits and foreach would leave
        // out. Items are wrapped in tool items, so a toggle button directly below the toolbar is
        // the arrow.
        gtk_container_forall(GTK_CONTAINER(widget), +[](GtkWidget* child, gpointer found) {
            if (GTK_IS_TOGGLE_BUTTON(child))
                *static_cast<GtkWidget**>(found) = child;
        }, &arrow);
        // A widget that has had no place yet reports a width of 1. Once the arrow has a real width
        // this returns, which keeps one resize from asking for another.
        if (arrow == nullptr || !gtk_widget_get_visible(arrow) || gtk_widget_get_allocated_width(arrow) > 1)
            return;
        // The idle call holds a reference, so the widget is still valid when it runs even if the
        // toolbar has been deleted meanwhile.
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer toolbar) -> gboolean {
            gtk_widget_queue_resize(GTK_WIDGET(toolbar));
            return G_SOURCE_REMOVE;
        }, g_object_ref(widget), g_object_unref);
    }
    static void Customize(GtkMenuItem*, gpointer data) { static_cast<TlToolbar*>(data)->RunCustomizationPalette(); }
    static void MenuGone(GtkMenuShell* menu, gpointer)
    {
        // The menu goes once its item has been activated; held until then, as the toolbar may
        // go first with its window.
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer shell) -> gboolean {
            gtk_widget_destroy(GTK_WIDGET(shell));
            return G_SOURCE_REMOVE;
        }, g_object_ref(menu), g_object_unref);
    }
};

// Takes its own reference of the widget, so the toolbar can be put in and taken out of windows
// freely. No items are made here: LoadDefaultItems or SetItemIdentifiers fills it.
TlToolbar::TlToolbar(std::string identifier) : m_identifier(std::move(identifier))
{
    m_widget = gtk_toolbar_new();
    g_object_ref_sink(m_widget);
    gtk_toolbar_set_style(GTK_TOOLBAR(m_widget), GTK_TOOLBAR_BOTH);
    gtk_toolbar_set_show_arrow(GTK_TOOLBAR(m_widget), TRUE);
    g_signal_connect(m_widget, "popup-context-menu", G_CALLBACK(&Signals::ContextMenu), this);
    g_signal_connect_after(m_widget, "size-allocate", G_CALLBACK(&Signals::Allocated), nullptr);
    LiveToolbars().push_back(this);
}

// The order matters. Leaving the live list comes first, so that no other toolbar shares changes
// with this one. The palette, which was given this toolbar, goes while the items still exist, and
// the items go before the widget that contains theirs. The delegate is not told of items dropped
// this way.
TlToolbar::~TlToolbar()
{
    std::erase(LiveToolbars(), this);
    m_palette.reset();
    m_items.clear();
    gtk_widget_destroy(m_widget);
    g_object_unref(m_widget);
}

// Applies the mode to labels, icons, items and an open palette; any mode but the small one counts
// as large. It does not report the change, which lets ConfigurationDidChange call it on other
// toolbars without starting another round.
void TlToolbar::SetSizeMode(int mode)
{
    // The small size has smaller labels too.
    static GtkCssProvider* const smallLabels = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, "toolbar.tl-small-size label { font-size: smaller; }", -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return provider;
    }();
    (void)smallLabels;
    // The style rule is installed once for the screen, so adding or removing the class is all that
    // each toolbar needs.
    GtkStyleContext* style = gtk_widget_get_style_context(m_widget);
    if (mode == kSizeModeSmall)
        gtk_style_context_add_class(style, "tl-small-size");
    else
        gtk_style_context_remove_class(style, "tl-small-size");
    m_sizeMode = mode;
    gtk_toolbar_set_icon_size(GTK_TOOLBAR(m_widget),
                              mode == kSizeModeSmall ? GTK_ICON_SIZE_SMALL_TOOLBAR : GTK_ICON_SIZE_LARGE_TOOLBAR);
    for (const auto& item : m_items)
        item->SetSmallPicture(mode == kSizeModeSmall);
    if (m_palette != nullptr)
        m_palette->Reload();
}

// Appends to whatever is already there and does nothing without a delegate. Identifiers that yield
// no item are passed over, and the next one takes the place.
void TlToolbar::LoadDefaultItems()
{
    if (m_delegate == nullptr)
        return;
    for (const std::string& identifier : m_delegate->ToolbarDefaultItemIdentifiers(this))
        InsertItemWithItemIdentifier(identifier, m_items.size());
}

// Makes a separator, space or ready-made button, or returns null for an identifier it does not
// know, which MakeItem takes as the sign to ask the delegate.
std::unique_ptr<TlToolbarItem> TlToolbar::MakeStandardItem(const std::string& identifier)
{
    if (IsRepeatable(identifier)) {
        auto item = std::make_unique<TlToolbarItem>(identifier);
        item->SetPaletteLabel(identifier == kSeparatorItemIdentifier ? "Separator"
                              : identifier == kSpaceItemIdentifier   ? "Space"
                                                                     : "Flexible Space");
        GtkWidget* space = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        if (identifier == kSeparatorItemIdentifier)
            gtk_box_pack_start(GTK_BOX(space), gtk_separator_new(GTK_ORIENTATION_VERTICAL), TRUE, TRUE, 0);
        else
            gtk_widget_set_size_request(space, 16, -1);
        item->SetView(space);
        return item;
    }
    struct Standard {
        const char* identifier;
        const char* label;
        const char* icon;
        const char* action;
    };
    static const Standard kStandard[] = {
        {kShowColorsItemIdentifier, "Colors", "applications-graphics", "orderFrontColorPanel:"},
        {kShowFontsItemIdentifier, "Fonts", "preferences-desktop-font", "orderFrontFontPanel:"},
        {kCustomizeToolbarItemIdentifier, "Customize", "preferences-system", kCustomizeAction},
        {kPrintItemIdentifier, "Print", "document-print", kPrintAction},
    };
    for (const Standard& standard : kStandard) {
        if (identifier != standard.identifier)
            continue;
        auto item = std::make_unique<TlToolbarItem>(identifier);
        item->SetLabel(standard.label);
        item->SetPaletteLabel(standard.label);
        // The button works without a picture, so a missing icon is no failure. The reference from
        // ToolbarThemeIcon is released here.
        if (GdkPixbuf* icon = ToolbarThemeIcon(standard.icon)) {
            item->SetImage(icon);
            g_object_unref(icon);
        }
        item->SetAction(standard.action);
        return item;
    }
    return nullptr;
}

// The standard items come first, so the delegate is never asked for one of their identifiers. The
// flag only passes on to the delegate whether the item is meant for the toolbar or for the
// palette.
std::unique_ptr<TlToolbarItem> TlToolbar::MakeItem(const std::string& identifier, bool willBeInserted)
{
    std::unique_ptr<TlToolbarItem> item = MakeStandardItem(identifier);
    if (item == nullptr && m_delegate != nullptr)
        item = m_delegate->ToolbarItemForItemIdentifier(this, identifier, willBeInserted);
    return item;
}

// Does nothing if no item can be made. Duplicates are not checked here; callers that need that ask
// CanInsert first.
void TlToolbar::InsertItemWithItemIdentifier(const std::string& identifier, size_t index)
{
    std::unique_ptr<TlToolbarItem> item = MakeItem(identifier, true);
    if (item == nullptr)
        return;
    // An index past the end appends: 9 in a toolbar of three items becomes 3.
    index = std::min(index, m_items.size());
    item->SetToolbar(this);
    // The item is about to move into the list, so a plain pointer is kept for the steps after it.
    TlToolbarItem* added = item.get();
    // The delegate hears before the insertion: the item already knows its toolbar, but the list
    // does not contain it yet.
    if (m_delegate != nullptr)
        m_delegate->ToolbarWillAddItem(this, added);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    // An item made after SetSizeMode has missed that call, so it gets the present mode here.
    added->SetSmallPicture(m_sizeMode == kSizeModeSmall);
    GtkToolItem* widget = added->GetWidget();
    if (identifier == kFlexibleSpaceItemIdentifier)
        gtk_tool_item_set_expand(widget, TRUE);
    // The same index as in m_items, which keeps the two orders equal.
    gtk_toolbar_insert(GTK_TOOLBAR(m_widget), widget, static_cast<int>(index));
    // Counts inserts, removals and moves that took effect; calls that return early leave it alone.
    ++m_changes;
}

void TlToolbar::RemoveItemAtIndex(size_t index)
{
    if (index >= m_items.size())
        return;
    // Taken out of the list but kept alive to the end of the method, because its widget and then
    // the delegate still need it. The delegate finds the list already without it.
    std::unique_ptr<TlToolbarItem> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    gtk_container_remove(GTK_CONTAINER(m_widget), GTK_WIDGET(item->GetWidget()));
    if (m_delegate != nullptr)
        m_delegate->ToolbarDidRemoveItem(this, item.get());
    ++m_changes;
}

// The target is the final position, counted after the item has been taken out. With A B C D,
// moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C. The delegate is not told, and
// indexes out of range are ignored.
void TlToolbar::MoveItem(size_t from, size_t to)
{
    if (from >= m_items.size() || to >= m_items.size() || from == to)
        return;
    std::unique_ptr<TlToolbarItem> item = std::move(m_items[from]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(from));
    // Fetched before the item is moved into the list, after which the local pointer is empty.
    GtkWidget* widget = GTK_WIDGET(item->GetWidget());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    // The item holds its own reference of the widget.
    gtk_container_remove(GTK_CONTAINER(m_widget), widget);
    gtk_toolbar_insert(GTK_TOOLBAR(m_widget), GTK_TOOL_ITEM(widget), static_cast<int>(to));
    ++m_changes;
}

std::vector<std::string> TlToolbar::GetItemIdentifiers() const
{
    std::vector<std::string> identifiers;
    for (const auto& item : m_items)
        identifiers.push_back(item->GetIdentifier());
    return identifiers;
}

bool TlToolbar::IsRepeatable(const std::string& identifier)
{
    return identifier == kSeparatorItemIdentifier || identifier == kSpaceItemIdentifier ||
           identifier == kFlexibleSpaceItemIdentifier;
}

// Tests against the items present now, so the answer can change with each insertion.
bool TlToolbar::CanInsert(const std::string& identifier) const
{
    return IsRepeatable(identifier) || FindItem(identifier) == nullptr;
}

// Goes from the back so that no remaining item shifts, and through RemoveItemAtIndex so that the
// delegate hears of each one.
void TlToolbar::RemoveAllItems()
{
    while (!m_items.empty())
        RemoveItemAtIndex(m_items.size() - 1);
}

// Rebuilds the toolbar from nothing, with new item objects even for identifiers that were there
// before; pointers from FindItem are invalid afterwards.
void TlToolbar::SetItemIdentifiers(const std::vector<std::string>& identifiers)
{
    RemoveAllItems();
    for (const std::string& identifier : identifiers)
        if (CanInsert(identifier))
            InsertItemWithItemIdentifier(identifier, m_items.size());
    // New GTK widgets start hidden, so they are shown once all are in.
    gtk_widget_show_all(m_widget);
}

// Makes an item for display in the palette. It belongs to the caller, is not in the list and has
// not been given this toolbar.
std::unique_ptr<TlToolbarItem> TlToolbar::NewPaletteItem(const std::string& identifier)
{
    return MakeItem(identifier, false);
}

// Returns false if customization is not allowed. Otherwise the palette is made once and shown
// again on later calls, until CloseCustomizationPalette drops it.
bool TlToolbar::RunCustomizationPalette()
{
    if (!m_allowsCustomization)
        return false;
    if (m_palette == nullptr)
        m_palette = std::make_unique<TlToolbarCustomizationPalette>(this);
    m_palette->Show();
    return true;
}

void TlToolbar::CloseCustomizationPalette()
{
    m_palette.reset();
}

// To be called after a change is complete. The delegate hears only when autosaving is on, but the
// sharing happens either way. The others are set directly and do not call this method themselves,
// so the change does not travel back.
void TlToolbar::ConfigurationDidChange()
{
    if (m_autosaves && m_delegate != nullptr)
        m_delegate->ToolbarConfigurationDidChange(this);
    const std::vector<std::string> identifiers = GetItemIdentifiers();
    // Walks the live list itself, so a delegate called during the loop must not create or delete a
    // toolbar.
    for (TlToolbar* other : LiveToolbars()) {
        if (other == this || other->m_identifier != m_identifier)
            continue;
        // Equal orders are left alone, which spares the other toolbar a full rebuild of its items.
        if (other->GetItemIdentifiers() != identifiers)
            other->SetItemIdentifiers(identifiers);
        if (other->m_sizeMode != m_sizeMode)
            other->SetSizeMode(m_sizeMode);
        if (other->m_palette != nullptr)
            other->m_palette->Reload();
    }
}

// Gives the first match, which for the repeatable identifiers need not be the only one. The item
// stays owned by the toolbar, and the pointer holds until it is removed.
TlToolbarItem* TlToolbar::FindItem(const std::string& identifier) const
{
    for (const auto& item : m_items)
        if (item->GetIdentifier() == identifier)
            return item.get();
    return nullptr;
}

void TlToolbar::ValidateVisibleItems()
{
    // Validation may insert and remove items: walk a copy.
    std::vector<TlToolbarItem*> items;
    for (const auto& item : m_items)
        items.push_back(item.get());
    for (TlToolbarItem* item : items)
        item->Validate();
}
