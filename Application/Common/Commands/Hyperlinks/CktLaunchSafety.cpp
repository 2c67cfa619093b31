/*
 * Decides whether a URL may be handed to the desktop, asking the user when it names a local file
 * that could run. MayHandOver lets other schemes through, turns a "file" URL into a path and asks
 * ConfirmOpening if NeedsWarning says so. NeedsWarning goes from the name to the mode bits and
 * last to the file's first bytes, so the file is opened only when the cheaper tests found nothing.
 */
#include "CktLaunchSafety.h"

#include "CktApplication.h"
#include "CktFileURL.h"
#include "CktHostApplication.h"
#include "CktPathUtilities.h"

#include <CoreFoundation/CFString.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace CktLaunchSafetyDetail {

// Names the desktop may run rather than show.
const char16_t* const kRunnableExtensions[] = {u"desktop", u"sh",  u"bash", u"csh", u"zsh",      u"ksh", u"py",
                                              u"pl",      u"rb",  u"jar",  u"exe", u"bat",      u"cmd", u"com",
                                              u"run",     u"bin", u"msi",  u"ps1", u"appimage", u"command"};

bool HasRunnableExtension(const CString& path)
{
    for (const char16_t* extension : kRunnableExtensions) {
        // The table holds bare extensions, so the dot is put in front here: u"sh" is tested as
        // ".sh".
        if (CktPathUtilities::HasExtension(path, CString(u".") + CString(extension)))
            return true;
    }
    return false;
}

bool StartsWithInterpreterLine(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer should the path name a FIFO by now.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[2] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // An empty or one-byte file gives fewer than two bytes and so has no interpreter line.
    return got == 2 && head[0] == '#' && head[1] == '!';
}

}  // namespace CktLaunchSafetyDetail

bool CktLaunchSafety::NeedsWarning(const CString& path)
{
    // The name is judged before the file is looked at, so a path ending in ".sh" needs the warning
    // even if nothing exists there.
    if (CktLaunchSafetyDetail::HasRunnableExtension(path))
        return true;
    const std::string bytes = path.GetUTF8();
    struct stat info {};
    // stat follows symbolic links, so a link is judged by its target. A missing file, a directory
    // or a device needs no warning.
    if (::stat(bytes.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // One execute bit of owner, group or others is enough: mode 0644 passes on to the content
    // test, 0755 or 0610 warns.
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return true;
    return CktLaunchSafetyDetail::StartsWithInterpreterLine(bytes);
}

CString CktLaunchSafety::LocalFilePath(const CString& url)
{
    if (CktURL::GetSchemeOf(url) != u"file")
        return CString();
    std::unique_ptr<CktFileURL> file(CktFileURL::CreateFromFileURLText(CString(), url));
    return file != nullptr ? file->GetFileSystemPath() : CString();
}

bool CktLaunchSafety::MayHandOver(const CString& url)
{
    if (CktURL::GetSchemeOf(url) != u"file")
        return true;
    const CString path = LocalFilePath(url);
    if (path.IsEmpty())
        return false;
    return !NeedsWarning(path) || ConfirmOpening(path);
}

bool CktLaunchSafety::ConfirmOpening(const CString& path)
{
    CktHostApplication* host = CktApplication::Instance()->GetHostApplication();
    if (host == nullptr)
        return false;
    CString text;
    text.LoadString(CFSTR("IDS_OPEN_RUNNABLE_FILE_WARNING"));
    text += CString(u"\n\n") + path;
    // Yes and No, with the warning icon; 6 is Yes.
    return host->MessageBox(text, 0x34) == 6;
}
