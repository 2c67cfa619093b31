/*
 * Answers whether a file is read-only, counting a null path, an empty path or a failed system call
 * as read-only.
 */
#include "CktObjectiveCUtilities.h"

#include <CoreFoundation/CFString.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool CktObjectiveCUtilities::IsFileReadOnly(const __CFString* path)
{
    if (!path)
        return true;
    const std::string utf8 = CFStringGetUTF8(path);
    if (utf8.empty() || access(utf8.c_str(), W_OK) != 0)
        return true;
    // Access checks can pass for the superuser whatever the mode, so the write bits for owner,
    // group and others are tested as well.
    struct stat info;
    return stat(utf8.c_str(), &info) != 0 || (info.st_mode & 0222) == 0;
}
