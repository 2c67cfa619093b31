#include "AppKit/TlThemeFades.h"

#include <gtk/gtk.h>

namespace TlThemeFadesDetail {

GtkStyleProvider* NoFade()
{
    static GtkCssProvider* const provider = [] {
        GtkCssProvider* made = gtk_css_provider_new();
        gtk_css_provider_load_from_data(made, "* { transition: none; }", -1, nullptr);
        return made;
    }();
    return GTK_STYLE_PROVIDER(provider);
}

void Apply(GtkWidget* widget, gpointer provider)
{
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), static_cast<GtkStyleProvider*>(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &Apply, provider);
}

}  // namespace TlThemeFadesDetail

void TlTurnOffThemeFades(GtkWidget* widget)
{
    if (widget != nullptr)
        TlThemeFadesDetail::Apply(widget, TlThemeFadesDetail::NoFade());
}
