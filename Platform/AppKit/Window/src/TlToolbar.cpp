#include "AppKit/TlToolbar.h"

#include "AppKit/TlToolbarItem.h"

#include <gtk/gtk.h>

#include <algorithm>

const char* const TlToolbar::kSeparatorItemIdentifier = "TlToolbarSeparatorItem";
const char* const TlToolbar::kSpaceItemIdentifier = "TlToolbarSpaceItem";
const char* const TlToolbar::kFlexibleSpaceItemIdentifier = "TlToolbarFlexibleSpaceItem";
const char* const TlToolbar::kShowColorsItemIdentifier = "TlToolbarShowColorsItem";
const char* const TlToolbar::kShowFontsItemIdentifier = "TlToolbarShowFontsItem";
const char* const TlToolbar::kCustomizeToolbarItemIdentifier = "TlToolbarCustomizeToolbarItem";
const char* const TlToolbar::kPrintItemIdentifier = "TlToolbarPrintItem";

namespace {

GdkPixbuf* ToolbarThemeIcon(const char* name)
{
    return gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), name, 24, GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
}

}  // namespace

TlToolbar::TlToolbar(std::string identifier) : m_identifier(std::move(identifier))
{
    m_widget = gtk_toolbar_new();
    g_object_ref_sink(m_widget);
    gtk_toolbar_set_style(GTK_TOOLBAR(m_widget), GTK_TOOLBAR_BOTH);
    gtk_toolbar_set_show_arrow(GTK_TOOLBAR(m_widget), TRUE);
}

TlToolbar::~TlToolbar()
{
    m_items.clear();
    gtk_widget_destroy(m_widget);
    g_object_unref(m_widget);
}

void TlToolbar::SetSizeMode(int mode)
{
    m_sizeMode = mode;
    gtk_toolbar_set_icon_size(GTK_TOOLBAR(m_widget),
                              mode == kSizeModeSmall ? GTK_ICON_SIZE_SMALL_TOOLBAR : GTK_ICON_SIZE_LARGE_TOOLBAR);
}

void TlToolbar::LoadDefaultItems()
{
    if (m_delegate == nullptr)
        return;
    for (const std::string& identifier : m_delegate->ToolbarDefaultItemIdentifiers(this))
        InsertItemWithItemIdentifier(identifier, m_items.size());
}

std::unique_ptr<TlToolbarItem> TlToolbar::MakeStandardItem(const std::string& identifier)
{
    if (identifier == kSeparatorItemIdentifier || identifier == kSpaceItemIdentifier ||
        identifier == kFlexibleSpaceItemIdentifier) {
        auto item = std::make_unique<TlToolbarItem>(identifier);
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
        {kCustomizeToolbarItemIdentifier, "Customize", "preferences-system", "runToolbarCustomizationPalette:"},
        {kPrintItemIdentifier, "Print", "document-print", "printDocument:"},
    };
    for (const Standard& standard : kStandard) {
        if (identifier != standard.identifier)
            continue;
        auto item = std::make_unique<TlToolbarItem>(identifier);
        item->SetLabel(standard.label);
        item->SetPaletteLabel(standard.label);
        if (GdkPixbuf* icon = ToolbarThemeIcon(standard.icon)) {
            item->SetImage(icon);
            g_object_unref(icon);
        }
        item->SetAction(standard.action);
        return item;
    }
    return nullptr;
}

void TlToolbar::InsertItemWithItemIdentifier(const std::string& identifier, size_t index)
{
    std::unique_ptr<TlToolbarItem> item = MakeStandardItem(identifier);
    if (item == nullptr && m_delegate != nullptr)
        item = m_delegate->ToolbarItemForItemIdentifier(this, identifier, true);
    if (item == nullptr)
        return;
    index = std::min(index, m_items.size());
    item->SetToolbar(this);
    TlToolbarItem* added = item.get();
    if (m_delegate != nullptr)
        m_delegate->ToolbarWillAddItem(this, added);
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    GtkToolItem* widget = added->GetWidget();
    if (identifier == kFlexibleSpaceItemIdentifier)
        gtk_tool_item_set_expand(widget, TRUE);
    gtk_toolbar_insert(GTK_TOOLBAR(m_widget), widget, static_cast<int>(index));
    ++m_changes;
}

void TlToolbar::RemoveItemAtIndex(size_t index)
{
    if (index >= m_items.size())
        return;
    std::unique_ptr<TlToolbarItem> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    gtk_container_remove(GTK_CONTAINER(m_widget), GTK_WIDGET(item->GetWidget()));
    if (m_delegate != nullptr)
        m_delegate->ToolbarDidRemoveItem(this, item.get());
    ++m_changes;
}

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
