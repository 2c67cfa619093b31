// The grid of the shell's small dialogs: labels on the left, right-aligned, each the mnemonic of
// its control on the right.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;

class OktDialogGrid {
public:
    // A new grid with the dialogs' spacing and border.
    static GtkWidget* New();
    // The label (with its mnemonic) and the control on the row.
    static void AddRow(GtkWidget* grid, int row, const std::string& label, GtkWidget* control);
};
