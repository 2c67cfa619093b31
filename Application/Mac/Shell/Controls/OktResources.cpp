/*
 * Asks CoreFoundation for a resource of the main bundle and returns its path as UTF-8.
 */
#include "OktResources.h"

#include "CString.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>

std::string OktResources::Path(const char* name, const char* type, const char* folder)
{
    CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), CString(name).GetNativeString(),
                                                CString(type).GetNativeString(), CString(folder).GetNativeString());
    if (path == nullptr)
        return {};
    std::string result = CString(path).GetUTF8();
    // A function with "Copy" in its name hands over a reference, released once the text has been
    // copied out.
    CFRelease(path);
    return result;
}
