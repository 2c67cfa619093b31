// Whether handing a file to the desktop's default handler could run it: a file with an execute
// bit, a desktop entry, a script or a program by its name, or a file that starts with "#!".
// Such files open only after the user said yes to a warning.
#pragma once

#include "CString.h"

class CktLaunchSafety {
public:
    static bool NeedsWarning(const CString& path);
    // The path a "file" URL names, whatever the spelling of its scheme and authority ("file:/x",
    // "FILE:///x", "file://localhost/x", escapes replaced); empty for any other URL.
    static CString LocalFilePath(const CString& url);
    // Whether a URL may go to the desktop's default handler: any URL that names no local file
    // that could run, or one the user said yes to. A "file" URL whose path cannot be read never
    // goes.
    static bool MayHandOver(const CString& url);
    // Asks through the host application; true when the user answered yes. Without a host the
    // answer is no.
    static bool ConfirmOpening(const CString& path);
};
