// Modal dialogs kept on the screen: a dialog larger than the work area of its monitor is made
// smaller (its content scrolls or shrinks as it allows), and it is centred on its parent, or on
// the screen when it has none.
#pragma once

typedef struct _GtkDialog GtkDialog;
typedef struct _GtkWindow GtkWindow;

class TlModalDialog {
public:
    // Runs the dialog modally as gtk_dialog_run does, after fitting it on the screen.
    static int Run(GtkDialog* dialog);
    // Realizes the window and limits its size to the work area less a margin on each side, now
    // and whenever it grows later; sets its placement.
    static void FitOnScreen(GtkWindow* window);
    // Before a file chooser dialog is made: the size GTK keeps for it, when there is none yet or it
    // is larger than the screen, becomes one that fits.
    static void PrepareFileChooser(GtkWindow* parent);
    // Room left free around a dialog on each side of the work area, in pixels.
    static constexpr int kScreenMargin = 48;
};
