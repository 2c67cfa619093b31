// A hyperlink to a file or folder by path, relative to the map's folder or absolute, with the
// arguments that followed the path in a typed address (kept, not used).
#pragma once

#include "CktHyperlink.h"

class CktFileURL;

class CktFilePathHyperlink : public CktHyperlink {
public:
    CktFilePathHyperlink(const CString& folder, const CString& path, const CString& arguments);
    ~CktFilePathHyperlink() override;

    CString GetAddress() const override { return m_path; }
    CString GetURLString() const override;
    bool IsWithoutFilePath() const override { return false; }
    CString GetFilePath() const override { return m_path; }
    // "Url" is the path in double quotes.
    void WriteToHyperlinkProperty(CktHyperlinkProperty* property) const override;
    CString GetStoredURL() const override;
    int32_t GetHyperlinkKind() const override { return kFilePathKind; }
    void Open(CktOpenHyperlinkCommand* command) override;

    bool IsAbsolute() const;
    // Turns the path between its absolute form and its form relative to the folder.
    void SetAbsolute(bool absolute);
    void SetFilePath(const CString& path) { m_path = path; }
    const CString& GetFolder() const { return m_folder; }
    // A new URL of the path against the folder, the caller's: a folder that exists gives a
    // directory URL.
    CktFileURL* CreateURLRef() const;
    const CString& GetArguments() const { return m_arguments; }
    // The path against the folder.
    CString GetAbsolutePath() const;

    static void SplitPathAndArguments(const CString& text, CString& path, CString& arguments);
    static CktFilePathHyperlink* Create(const CString& folder, const CString& path, const CString& arguments);
    // None when the path is empty. A quoted path is taken as written; an unquoted one has its
    // valid escapes replaced.
    static CktFilePathHyperlink* CreateFromAddress(const CString& folder, const CString& address);
    // A "file" URL gives an absolute path, a relative reference a relative one; none without a path.
    static CktFilePathHyperlink* CreateFromFileURL(const CString& folder, const CString& url);

protected:
    // The icon of the file or folder, owned.
    CktGraphicsImage* CreateIcon() override;

private:
    // Separators made "/"; unless literal, escapes replaced where they are valid.
    static CString CleanPath(const CString& path, bool literal);

    CString m_folder;
    CString m_path;
    CString m_arguments;
};
