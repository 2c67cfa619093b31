/*
 * Gives a feature a document to work on without a window, and deletes what it made itself.
 * Commands run through CktCommand::ProcessInDocument fill a fresh document, and their result
 * decides whether it is kept. With reuse on, a window's document is looked up again on each
 * request and not stored, so m_pDocument holds only a document made here and comparing with it
 * tells own from borrowed. GetView and Store both start from GetDocument.
 */
#include "CktAutoDocument.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktNewDocumentCommand.h"
#include "CktOpenDocumentCommand.h"
#include "CktOpenDocumentFromResourcesCommand.h"
#include "CktStoreDocumentCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktAutoDocument, CObject)

CktAutoDocument::CktAutoDocument(const CString& path, bool reuseOpenDocument, bool needsView, bool interactive,
                                 bool readingReduced, bool lockHandling, CktDocumentStorageHost* host,
                                 bool storeDocumentPath)
    : m_pHost(host),
      m_strPath(path),
      m_bMayOpen(true),
      m_bReuseOpenDocument(reuseOpenDocument),
      m_bNeedsView(needsView),
      m_bInteractive(interactive),
      m_bReadingReduced(readingReduced),
      m_bLockHandling(lockHandling),
      m_bStoreDocumentPath(storeDocumentPath)
{
    Attach();
}

CktAutoDocument::CktAutoDocument(EktDocumentType type, const CString& templatePath)
{
    m_pDocument = new CktDocument(nullptr, false);
    bool succeeded = false;
    if (templatePath.IsEmpty()) {
        CktNewDocumentCommand command(m_pDocument, type, true, true, CString());
        CktCommand::ProcessInDocument(&command);
        succeeded = command.GetSucceeded();
    } else {
        CktNewDocumentCommand command(m_pDocument, templatePath, type, true, true, CString());
        CktCommand::ProcessInDocument(&command);
        succeeded = command.GetSucceeded();
    }
    // Success is known only after the command ran. On failure the document is deleted at once and
    // GetDocument returns null from then on, because reuse is off for this constructor and nothing
    // is opened later.
    m_bMayOpen = succeeded;
    if (!succeeded) {
        delete m_pDocument;
        m_pDocument = nullptr;
    }
}

CktAutoDocument::CktAutoDocument(const CString& resourceName)
{
    m_pDocument = new CktDocument(nullptr, false);
    CktOpenDocumentFromResourcesCommand command(m_pDocument, resourceName, true);
    CktCommand::ProcessInDocument(&command);
    m_bMayOpen = command.GetSucceeded();
    if (!m_bMayOpen) {
        delete m_pDocument;
        m_pDocument = nullptr;
    }
}

CktAutoDocument::~CktAutoDocument()
{
    // The view goes before the document: its Detach unsubscribes from the document's event
    // publisher, which must still exist. Left to the unique_ptr member, the view would be
    // destroyed only after this body had deleted the document.
    if (m_pView != nullptr) {
        m_pView->Detach();
        if (m_pDocument != nullptr)
            m_pDocument->RemoveView(m_pView.get());
        m_pView.reset();
    }
    delete m_pDocument;
    m_pDocument = nullptr;
    m_pHost = nullptr;
}

CktDocument* CktAutoDocument::FindOpenDocument() const
{
    CktApplication* application = CktApplication::GetApplication();
    const uint32_t count = application->GetDocumentCount();
    for (uint32_t i = 0; i < count; ++i) {
        CktDocument* document = application->GetDocument(i);
        if (document != nullptr && document->GetPath() == m_strPath)
            return document;
    }
    return nullptr;
}

void CktAutoDocument::Attach()
{
    // With a window already open on the file, m_pDocument stays null and m_bMayOpen stays true, so
    // GetDocument can still open an own copy if that window's document is gone later.
    if (m_bReuseOpenDocument && FindOpenDocument() != nullptr)
        return;
    Open();
    if (m_pDocument == nullptr)
        return;
    // The document may report another path than the one asked for. Taking it over makes later
    // lookups and Store use the document's own path.
    const CString documentPath = m_pDocument->GetPath();
    if (documentPath != m_strPath)
        m_strPath = documentPath;
    if (m_bNeedsView)
        GetView();
}

void CktAutoDocument::Open()
{
    CktDocument* document = new CktDocument(nullptr, m_bReadingReduced);
    bool succeeded = false;
    // With a host, the lock and interactive settings play no part; they are passed on only when
    // opening by path alone.
    if (m_pHost != nullptr) {
        CktOpenDocumentCommand command(document, m_strPath, m_pHost, true);
        CktCommand::ProcessInDocument(&command);
        succeeded = command.GetResult();
    } else {
        CktOpenDocumentCommand command(document, m_strPath, m_bLockHandling, m_bInteractive, false, m_bInteractive,
                                       m_strPassword);
        CktCommand::ProcessInDocument(&command);
        succeeded = command.GetResult();
    }
    // A failure also clears the flag that GetDocument checks, so a file that could not be opened
    // is not tried again on every request.
    m_bMayOpen = succeeded;
    if (succeeded)
        m_pDocument = document;
    else
        delete document;
}

CktDocument* CktAutoDocument::GetDocument()
{
    if (!m_bReuseOpenDocument)
        return m_pDocument;
    if (m_strPath.IsEmpty()) {
        // The application keeps no current document of its own here.
    } else if (CktDocument* open = FindOpenDocument()) {
        return open;
    }
    // Reached when no window has the file. The own document is opened once and then returned by
    // later requests for as long as no window's document matches.
    if (m_pDocument == nullptr && m_bMayOpen)
        Open();
    return m_pDocument;
}

CktView* CktAutoDocument::GetView()
{
    CktDocument* document = GetDocument();
    if (document == nullptr)
        return nullptr;
    CktView* active = document->GetActiveView();
    // A reused window's document is never given a view of ours.
    if (active != nullptr || !m_bNeedsView || document != m_pDocument)
        return active;
    // The view is made once, without a host view, and stays owned here; the document only gets a
    // raw pointer, which the destructor removes again.
    if (m_pView == nullptr) {
        m_pView = CktMapViewController::Create(document, nullptr, document->GetFreeViewIndex(), false);
        if (m_pView == nullptr)
            return nullptr;
        document->AddView(m_pView.get());
        m_pView->Initialize();
        document->SetActiveView(m_pView.get());
    }
    return m_pView.get();
}

bool CktAutoDocument::Store()
{
    CktDocument* document = GetDocument();
    if (document == nullptr)
        return false;
    CktApplicationOptions* options = CktApplication::GetOptions();
    const bool reportErrors = options != nullptr && options->GetShowStorageWarnings();
    CktStoreDocumentCommand command(document, m_strPath, false, reportErrors, m_bStoreDocumentPath);
    CktCommand::ProcessInDocument(&command);
    return command.GetResult();
}

bool CktAutoDocument::StoreAs(const CString& path)
{
    // Store writes to m_strPath, so the path changes first. It stays changed even when storing
    // fails.
    m_strPath = path;
    return Store();
}
