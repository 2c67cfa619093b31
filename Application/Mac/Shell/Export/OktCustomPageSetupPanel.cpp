/*
 * Loads a small view with two check boxes from the bundle and lets a page setup dialog borrow it.
 * The factory returns a panel only when the view and both boxes were found, so the getters and
 * setters use their widgets without null checks. The panel holds its own reference to the view,
 * which lets the view move in and out of dialogs while the boxes keep their state.
 */
#include "OktCustomPageSetupPanel.h"

#include "CString.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

std::unique_ptr<OktCustomPageSetupPanel> OktCustomPageSetupPanel::CustomPageLayoutPanel()
{
    CFStringRef found = CFBundleCopyResourcePath(CFBundleGetMainBundle(), CFSTR("PageSetupPanel"), CFSTR("ui"), CFSTR("UI"));
    if (found == nullptr)
        return nullptr;
    const std::string path = CString(found).GetUTF8();
    CFRelease(found);
    GtkBuilder* builder = gtk_builder_new();
    std::unique_ptr<OktCustomPageSetupPanel> panel;
    if (gtk_builder_add_from_file(builder, path.c_str(), nullptr) != 0) {
        GtkWidget* view = GTK_WIDGET(gtk_builder_get_object(builder, "pageSetupView"));
        GtkWidget* scaleToFit = GTK_WIDGET(gtk_builder_get_object(builder, "scaleToFit"));
        GtkWidget* autoOrient = GTK_WIDGET(gtk_builder_get_object(builder, "autoOrient"));
        if (view != nullptr && scaleToFit != nullptr && autoOrient != nullptr) {
            panel.reset(new OktCustomPageSetupPanel());
            // This reference keeps the view alive after the builder is released and whenever no
            // container holds it.
            panel->m_pageSetupView = GTK_WIDGET(g_object_ref_sink(view));
            // The two boxes are kept as plain pointers without references of their own.
            panel->m_scaleToFit = scaleToFit;
            panel->m_autoOrient = autoOrient;
        }
    }
    g_object_unref(builder);
    return panel;
}

OktCustomPageSetupPanel::~OktCustomPageSetupPanel()
{
    if (m_pageSetupView != nullptr) {
        // A view still sitting in a container is taken out first, which drops the container's
        // reference; the unref below then gives up the panel's own.
        if (GtkWidget* parent = gtk_widget_get_parent(m_pageSetupView))
            gtk_container_remove(GTK_CONTAINER(parent), m_pageSetupView);
        g_object_unref(m_pageSetupView);
    }
}

bool OktCustomPageSetupPanel::GetScaleToFit() const
{
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_scaleToFit)) != FALSE;
}

void OktCustomPageSetupPanel::SetScaleToFit(bool value)
{
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_scaleToFit), value);
}

bool OktCustomPageSetupPanel::GetAutoOrient() const
{
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_autoOrient)) != FALSE;
}

void OktCustomPageSetupPanel::SetAutoOrient(bool value)
{
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_autoOrient), value);
}
