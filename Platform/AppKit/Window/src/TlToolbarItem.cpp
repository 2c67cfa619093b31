#include "AppKit/TlToolbarItem.h"

#include "AppKit/TlActionTarget.h"
#include "AppKit/TlToolbar.h"

#include <gtk/gtk.h>

namespace {

void ToolbarItemClicked(GtkToolButton*, gpointer data)
{
    auto* item = static_cast<TlToolbarItem*>(data);
    item->Activate(item->GetTag());
}

}  // namespace

TlToolbarItem::TlToolbarItem(std::string identifier) : m_identifier(std::move(identifier)) {}

TlToolbarItem::~TlToolbarItem()
{
    if (m_widget != nullptr) {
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
        // A view with a label shows it below, as the picture items do.
        if (!m_label.empty()) {
            GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
            gtk_widget_set_halign(m_view, GTK_ALIGN_CENTER);
            gtk_box_pack_start(GTK_BOX(box), m_view, TRUE, TRUE, 0);
            m_viewLabel = gtk_label_new(m_label.c_str());
            gtk_box_pack_start(GTK_BOX(box), m_viewLabel, FALSE, FALSE, 0);
            gtk_container_add(GTK_CONTAINER(m_widget), box);
        } else {
            gtk_container_add(GTK_CONTAINER(m_widget), m_view);
        }
    } else {
        GtkWidget* icon = m_image != nullptr ? gtk_image_new_from_pixbuf(m_image) : nullptr;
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
    gtk_widget_set_sensitive(GTK_WIDGET(m_widget), IsEnabled());
    gtk_widget_set_tooltip_text(GTK_WIDGET(m_widget), m_toolTip.empty() ? nullptr : m_toolTip.c_str());
    if (GTK_IS_TOOL_BUTTON(m_widget))
        gtk_tool_button_set_label(GTK_TOOL_BUTTON(m_widget), m_label.c_str());
    if (m_viewLabel != nullptr) {
        gtk_label_set_text(GTK_LABEL(m_viewLabel), m_label.c_str());
        gtk_widget_set_sensitive(m_viewLabel, IsEnabled());
    }
    if (m_view != nullptr && m_minSize.width > 0.0)
        gtk_widget_set_size_request(m_view, static_cast<int>(m_minSize.width), static_cast<int>(m_minSize.height));
}

bool TlToolbarItem::Activate(int tag)
{
    if (m_action.empty() || !IsEnabled())
        return false;
    TlActionTarget* target = m_target != nullptr ? m_target : (m_toolbar != nullptr ? m_toolbar->GetDefaultTarget() : nullptr);
    return target != nullptr && target->PerformAction(m_action, tag);
}
