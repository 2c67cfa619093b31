// Whether handing a file to the desktop's default handler could run it: a file with an execute
// bit, a desktop entry, a script or a program by its name, or a file that starts with "#!".
// Such files open only after the user said yes to a warning.
#pragma once

#include "CString.h"

class CktLaunchSafety {
public:
    static bool NeedsWarning(const CString& path);
    // Asks through the host application; true when the user answered yes. Without a host the
    // answer is no.
    static bool ConfirmOpening(const CString& path);
};
