// Modal alerts: a message, an informative text and up to three buttons.
#pragma once

#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;

class TlAlert {
public:
    enum Style { kInformation = 0, kWarning = 1, kError = 2, kQuestion = 3 };
    // Shows the alert over the window (or alone) until a button is pressed: answers the index
    // of the button (the first is the default), or -1 when the alert was closed otherwise.
    // Buttons without a title are left out; with no button at all there is an "OK".
    static int Run(GtkWindow* parent, Style style, const std::string& message, const std::string& information,
                   const std::vector<std::string>& buttons);
};
