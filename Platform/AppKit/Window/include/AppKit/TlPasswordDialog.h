// A modal dialog that asks for a document's password: the text is never shown, and the user
// may ask to remember it.
#pragma once

#include <functional>
#include <string>

typedef struct _GtkWindow GtkWindow;

class TlPasswordDialog {
public:
    // Asks until accept answers true for the typed password (answers true, with the password
    // and the remember choice) or the user cancels (answers false). wrongText is shown after a
    // refused password.
    static bool Run(GtkWindow* parent, const std::string& message, const std::string& rememberText,
                    const std::string& wrongText, const std::function<bool(const std::string&)>& accept,
                    std::string& password, bool& remember);
};
