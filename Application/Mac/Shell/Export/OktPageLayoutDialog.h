// The page setup dialog: paper, orientation and margins (shown in the unit of the preferences) of a print info,
// with the program's own options below them.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class TlPrintInfo;

class OktPageLayoutDialog {
public:
    // Shows the dialog over the window until it is answered. Accepted: the info takes the
    // dialog's values and the answer is true; otherwise the info is left as it was. The
    // accessory, when given, shows below the standard part and goes back to its owner.
    static bool Run(GtkWindow* parent, TlPrintInfo& info, GtkWidget* accessory);
};
