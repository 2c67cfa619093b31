#include "AppKit/TlThemeFades.h"

#include <gtk/gtk.h>

void TlTurnOffThemeFades(GtkWidget* widget)
{
    if (widget == nullptr)
        return;
    // One rule for the screen, matched through a class: widgets keep the screen's shared styles.
    static GtkCssProvider* const noFades = [widget] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, ".tl-no-fades, .tl-no-fades * { transition: none; }", -1, nullptr);
        gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(widget), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return provider;
    }();
    (void)noFades;
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), "tl-no-fades");
}
