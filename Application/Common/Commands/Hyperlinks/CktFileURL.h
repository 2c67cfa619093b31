// A file URL made from a file-system path: an absolute "file://" URL, or an escaped reference
// relative to a base folder. Every character a path may hold survives the way there and back,
// "%", "#" and "?" among them.
#pragma once

#include "CktURL.h"

class CktFileURL : public CktURL {
public:
    ~CktFileURL() override;

    int32_t GetURLType() const override { return kFileURL; }
    // The path of the absolute URL (its base resolved), without a trailing "/".
    CString GetFileSystemPath() const { return m_path; }
    // The absolute URL: "file://" and the escaped path; for a relative path without base, the
    // relative reference.
    CString GetAbsoluteString() const;
    bool IsDirectory() const { return m_directory; }

    // Not empty and valid; with a scheme, "file" as written; without one, any reference.
    static bool IsFileURL(const CString& text);
    static CktFileURL* CreateFromPath(const CString& path, bool isDirectory);
    // A relative path refers to the base's folder; an absolute one ignores it; no base is
    // CreateFromPath.
    static CktFileURL* CreateFromPathRelativeToBase(const CString& path, const CktFileURL* base, bool isDirectory);
    // A "file" URL text: its path, escapes replaced, resolved against the folder when relative.
    // None when the path is empty or holds an escape that is no UTF-8.
    static CktFileURL* CreateFromFileURLText(const CString& folder, const CString& text);
    // The path with every character escaped that may not stand in a URL path as it is.
    static CString EscapePath(const CString& path);

private:
    CktFileURL(const CString& text, const CString& path, bool directory);

    CString m_path;
    bool m_directory = false;
};
