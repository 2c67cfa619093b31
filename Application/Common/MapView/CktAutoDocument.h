// A document that a feature reads, and sometimes writes, without a window: a file opened on
// first request (or a document of a window already open on that file), a new empty or
// template-based document, or a document among the program's resources. What it made (the
// document, a view) goes with it; a reused window's document is never kept or deleted.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktDataModelLibUtilities.h"

#include <memory>

class CktDocument;
class CktDocumentStorageHost;
class CktMapViewController;
class CktView;

class CktAutoDocument : public CObject {
    DECLARE_RUNTIME_CLASS(CktAutoDocument)
public:
    // A document of the file at the path; the host (not owned) may be null.
    CktAutoDocument(const CString& path, bool reuseOpenDocument, bool needsView, bool interactive, bool readingReduced,
                    bool lockHandling, CktDocumentStorageHost* host, bool storeDocumentPath);
    // A new document of the type, from the template when a path is given.
    CktAutoDocument(EktDocumentType type, const CString& templatePath);
    // A document among the program's resources.
    explicit CktAutoDocument(const CString& resourceName);
    ~CktAutoDocument() override;
    CktAutoDocument(const CktAutoDocument&) = delete;
    CktAutoDocument& operator=(const CktAutoDocument&) = delete;

    // An open window's document on the path when reuse is asked for, else the own one, opened
    // on first request; null once an open failed.
    CktDocument* GetDocument();
    // The document's active view; with needs view set a view of its own is made when there is
    // none.
    CktView* GetView();
    bool Store();
    bool StoreAs(const CString& path);

    const CString& GetPath() const { return m_strPath; }
    bool MayOpen() const { return m_bMayOpen; }

private:
    void Attach();
    void Open();
    // The open document of the application with exactly this path (paths compare with case).
    CktDocument* FindOpenDocument() const;

    CktDocument* m_pDocument = nullptr;
    CktDocumentStorageHost* m_pHost = nullptr;
    CString m_strPath;
    CString m_strPassword;
    bool m_bMayOpen = false;
    bool m_bReuseOpenDocument = false;
    bool m_bNeedsView = false;
    bool m_bInteractive = false;
    bool m_bReadingReduced = false;
    bool m_bLockHandling = true;
    bool m_bStoreDocumentPath = true;
    std::unique_ptr<CktMapViewController> m_pView;
};
