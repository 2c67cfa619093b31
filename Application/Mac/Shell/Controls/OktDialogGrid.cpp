/*
 * Builds two-column GTK grids of labelled controls: New makes the empty grid and AddRow fills one
 * row of it.
 */
#include "OktDialogGrid.h"

#include <gtk/gtk.h>

GtkWidget* OktDialogGrid::New()
{
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
    return grid;
}

// An underscore in label marks the mnemonic letter. The caller picks a free row, as attaching
// doesn't push existing children down.
void OktDialogGrid::AddRow(GtkWidget* grid, int row, const std::string& label, GtkWidget* control)
{
    GtkWidget* text = gtk_label_new_with_mnemonic(label.c_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(text), control);
    gtk_widget_set_halign(text, GTK_ALIGN_END);
    gtk_grid_attach(GTK_GRID(grid), text, 0, row, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), control, 1, row, 1, 1);
}
