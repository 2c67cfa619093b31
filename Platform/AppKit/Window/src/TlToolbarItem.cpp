#include "AppKit/TlToolbarItem.h"

#include "AppKit/TlActionTarget.h"
#include "AppKit/TlToolbar.h"

#include <gtk/gtk.h>

#include <algorithm>

// Holds a view item's view: as wide as the view's minimum, and, in an item that may grow, the
// view takes the space the toolbar gives up to the item's maximum width.
struct TlToolbarViewHolder {
    GtkBin parent;
    int maxWidth;
};
struct TlToolbarViewHolderClass {
    GtkBinClass parentClass;
};
G_DEFINE_TYPE(TlToolbarViewHolder, tl_toolbar_view_holder, GTK_TYPE_BIN)

static void tl_toolbar_view_holder_size_allocate(GtkWidget* widget, GtkAllocation* allocation)
{
    gtk_widget_set_allocation(widget, allocation);
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    if (child == nullptr || !gtk_widget_get_visible(child))
        return;
    GtkAllocation inside = *allocation;
    int minimum = 0;
    gtk_widget_get_preferred_width(child, &minimum, nullptr);
    const int maxWidth = reinterpret_cast<TlToolbarViewHolder*>(widget)->maxWidth;
    if (inside.width > maxWidth)
        inside.width = maxWidth > minimum ? maxWidth : minimum;
    gtk_widget_size_allocate(child, &inside);
}

static void tl_toolbar_view_holder_class_init(TlToolbarViewHolderClass* holderClass)
{
    GTK_WIDGET_CLASS(holderClass)->size_allocate = &tl_toolbar_view_holder_size_allocate;
}

static void tl_toolbar_view_holder_init(TlToolbarViewHolder* holder)
{
    gtk_widget_set_has_window(GTK_WIDGET(holder), FALSE);
    holder->maxWidth = 0;
}

namespace {

void ToolbarItemClicked(GtkToolButton*, gpointer data)
{
    auto* item = static_cast<TlToolbarItem*>(data);
    item->Activate(item->GetTag());
}

struct ToolbarMenuProxyChoice {
    TlToolbarItem* item;
    std::string action;
    int tag;
};

void ToolbarMenuProxyActivated(GtkMenuItem*, gpointer data)
{
    const auto* choice = static_cast<ToolbarMenuProxyChoice*>(data);
    choice->item->SendAction(choice->action, choice->tag);
}

GtkWidget* ToolbarMenuProxyEntry(TlToolbarItem* item, const TlPopUpMenuItem& entry, TlActionTarget* target)
{
    GtkWidget* menuItem = gtk_menu_item_new_with_label(entry.title.c_str());
    if (!entry.submenu.empty()) {
        GtkWidget* submenu = gtk_menu_new();
        for (const TlPopUpMenuItem& choice : entry.submenu)
            gtk_menu_shell_append(GTK_MENU_SHELL(submenu), ToolbarMenuProxyEntry(item, choice, target));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(menuItem), submenu);
    } else if (!entry.action.empty()) {
        const bool enabled = entry.enabled && (target == nullptr || target->ValidateAction(entry.action, entry.tag));
        gtk_widget_set_sensitive(menuItem, enabled);
        g_signal_connect_data(menuItem, "activate", G_CALLBACK(&ToolbarMenuProxyActivated),
                              new ToolbarMenuProxyChoice{item, entry.action, entry.tag},
                              +[](gpointer data, GClosure*) { delete static_cast<ToolbarMenuProxyChoice*>(data); },
                              GConnectFlags(0));
    }
    return menuItem;
}

gboolean ToolbarItemCreateMenuProxy(GtkToolItem* toolItem, gpointer data)
{
    GtkWidget* proxy = static_cast<TlToolbarItem*>(data)->NewMenuProxy();
    if (proxy == nullptr)
        return FALSE;
    gtk_tool_item_set_proxy_menu_item(toolItem, "tl-menu-form", proxy);
    return TRUE;
}

GdkPixbuf* ToolbarItemPicture(GdkPixbuf* image, bool small)
{
    if (!small)
        return GDK_PIXBUF(g_object_ref(image));
    const int width = gdk_pixbuf_get_width(image);
    const int height = gdk_pixbuf_get_height(image);
    const int side = 16;
    if (height <= side)
        return GDK_PIXBUF(g_object_ref(image));
    return gdk_pixbuf_scale_simple(image, std::max(1, width * side / height), side, GDK_INTERP_BILINEAR);
}

}  // namespace

TlToolbarItem::TlToolbarItem(std::string identifier) : m_identifier(std::move(identifier)) {}

TlToolbarItem::~TlToolbarItem()
{
    if (m_widget != nullptr) {
        // The view belongs to its owner: it outlives the item's widget.
        if (m_view != nullptr)
            if (GtkWidget* parent = gtk_widget_get_parent(m_view))
                gtk_container_remove(GTK_CONTAINER(parent), m_view);
        gtk_widget_destroy(GTK_WIDGET(m_widget));
        g_object_unref(m_widget);
    }
    if (m_view != nullptr)
        g_object_unref(m_view);
    if (m_image != nullptr)
        g_object_unref(m_image);
}

void TlToolbarItem::SetLabel(const std::string& label)
{
    m_label = label;
    UpdateWidget();
}

void TlToolbarItem::SetToolTip(const std::string& toolTip)
{
    m_toolTip = toolTip;
    UpdateWidget();
}

void TlToolbarItem::SetImage(GdkPixbuf* image)
{
    if (image != nullptr)
        g_object_ref(image);
    if (m_image != nullptr)
        g_object_unref(m_image);
    m_image = image;
}

void TlToolbarItem::SetView(GtkWidget* view)
{
    if (view != nullptr)
        g_object_ref_sink(view);
    if (m_view != nullptr)
        g_object_unref(m_view);
    m_view = view;
}

void TlToolbarItem::SetMinSize(const TlSize& size)
{
    m_minSize = size;
    UpdateWidget();
}

void TlToolbarItem::SetMaxSize(const TlSize& size)
{
    m_maxSize = size;
    UpdateWidget();
}

void TlToolbarItem::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    UpdateWidget();
}

GtkToolItem* TlToolbarItem::GetWidget()
{
    if (m_widget != nullptr)
        return m_widget;
    if (m_view != nullptr) {
        m_widget = gtk_tool_item_new();
        g_signal_connect(m_widget, "create-menu-proxy", G_CALLBACK(&ToolbarItemCreateMenuProxy), this);
        // A view that may grow is held at its maximum width.
        GtkWidget* shown = m_view;
        if (m_maxSize.width > m_minSize.width && m_minSize.width > 0.0) {
            m_viewHolder = GTK_WIDGET(g_object_new(tl_toolbar_view_holder_get_type(), nullptr));
            gtk_container_add(GTK_CONTAINER(m_viewHolder), m_view);
            shown = m_viewHolder;
        }
        // A view with a label shows it below, as the picture items do.
        if (!m_label.empty()) {
            GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
            gtk_widget_set_halign(shown, GTK_ALIGN_CENTER);
            gtk_box_pack_start(GTK_BOX(box), shown, TRUE, TRUE, 0);
            m_viewLabel = gtk_label_new(m_label.c_str());
            gtk_box_pack_start(GTK_BOX(box), m_viewLabel, FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(m_widget), box);
        } else {
            gtk_container_add(GTK_CONTAINER(m_widget), shown);
        }
    } else {
        GtkWidget* icon = nullptr;
        if (m_image != nullptr) {
            GdkPixbuf* picture = ToolbarItemPicture(m_image, m_smallPicture);
            icon = gtk_image_new_from_pixbuf(picture);
            g_object_unref(picture);
        }
        m_widget = gtk_tool_button_new(icon, m_label.c_str());
        g_signal_connect(m_widget, "clicked", G_CALLBACK(&ToolbarItemClicked), this);
    }
    g_object_ref_sink(m_widget);
    gtk_widget_show_all(GTK_WIDGET(m_widget));
    UpdateWidget();
    return m_widget;
}

void TlToolbarItem::UpdateWidget()
{
    if (m_widget == nullptr)
        return;
    // Validation updates every item after each key: what is unchanged is left alone, so the
    // toolbar is neither laid out nor drawn again for nothing.
    gtk_widget_set_sensitive(GTK_WIDGET(m_widget), IsWidgetEnabled());
    gchar* toolTip = gtk_widget_get_tooltip_text(GTK_WIDGET(m_widget));
    if (m_toolTip != (toolTip != nullptr ? toolTip : ""))
        gtk_widget_set_tooltip_text(GTK_WIDGET(m_widget), m_toolTip.empty() ? nullptr : m_toolTip.c_str());
    g_free(toolTip);
    if (GTK_IS_TOOL_BUTTON(m_widget)) {
        const gchar* shown = gtk_tool_button_get_label(GTK_TOOL_BUTTON(m_widget));
        if (shown == nullptr || m_label != shown)
            gtk_tool_button_set_label(GTK_TOOL_BUTTON(m_widget), m_label.c_str());
    }
    if (m_viewLabel != nullptr) {
        if (m_label != gtk_label_get_text(GTK_LABEL(m_viewLabel)))
            gtk_label_set_text(GTK_LABEL(m_viewLabel), m_label.c_str());
        gtk_widget_set_sensitive(m_viewLabel, IsEnabled());
    }
    if (m_view != nullptr && m_minSize.width > 0.0)
        gtk_widget_set_size_request(m_view, static_cast<int>(m_minSize.width), static_cast<int>(m_minSize.height));
    if (m_viewHolder != nullptr) {
        // Between its limits the item takes what room the toolbar has.
        auto* holder = reinterpret_cast<TlToolbarViewHolder*>(m_viewHolder);
        const int maxWidth = static_cast<int>(m_maxSize.width);
        gtk_widget_set_halign(m_viewHolder, GTK_ALIGN_FILL);
        gtk_tool_item_set_expand(m_widget, m_maxSize.width > m_minSize.width);
        if (holder->maxWidth != maxWidth) {
            holder->maxWidth = maxWidth;
            gtk_widget_queue_resize(m_viewHolder);
        }
    }
}

void TlToolbarItem::SetSmallPicture(bool small)
{
    if (small == m_smallPicture)
        return;
    m_smallPicture = small;
    if (m_widget == nullptr || m_image == nullptr || !GTK_IS_TOOL_BUTTON(m_widget))
        return;
    GdkPixbuf* picture = ToolbarItemPicture(m_image, small);
    GtkWidget* icon = gtk_image_new_from_pixbuf(picture);
    g_object_unref(picture);
    gtk_widget_show(icon);
    gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(m_widget), icon);
}

TlActionTarget* TlToolbarItem::EffectiveTarget() const
{
    return m_target != nullptr ? m_target : (m_toolbar != nullptr ? m_toolbar->GetDefaultTarget() : nullptr);
}

bool TlToolbarItem::IsWidgetEnabled() const
{
    // A view takes input by the state stored here, a picture by what IsEnabled answers.
    return m_view != nullptr ? m_enabled : IsEnabled();
}

GtkWidget* TlToolbarItem::NewMenuProxy()
{
    const TlPopUpMenuItem* form = GetMenuFormRepresentation();
    if (form == nullptr)
        return nullptr;
    TlActionTarget* target = EffectiveTarget();
    GtkWidget* proxy = ToolbarMenuProxyEntry(this, *form, target);
    gtk_widget_set_sensitive(proxy, IsWidgetEnabled());
    return proxy;
}

bool TlToolbarItem::Activate(int tag)
{
    if (m_action.empty() || !IsEnabled())
        return false;
    return SendAction(m_action, tag);
}

bool TlToolbarItem::SendAction(const std::string& action, int tag)
{
    TlActionTarget* target = EffectiveTarget();
    if (target != nullptr && target->PerformAction(action, tag))
        return true;
    // Unless its target takes it, the customize action is the toolbar's own.
    if (action == TlToolbar::kCustomizeAction && m_toolbar != nullptr)
        return m_toolbar->RunCustomizationPalette();
    return false;
}
