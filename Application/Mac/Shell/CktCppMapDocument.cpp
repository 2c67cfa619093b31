/*
 * Owns the internal document and links it to the window side. Names, the edited mark and window
 * requests go to the owning map document, while storing runs as a command in the internal
 * document. Closing is put off to the main loop's idle time, because it deletes this object and
 * the caller may still be using it.
 */
#include "CktCppMapDocument.h"

#include "CktApplication.h"
#include "CktCommandProcessor.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktGraphicsImage.h"
#include "CktStoreDocumentCommand.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"

#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>

CktCppMapDocument::CktCppMapDocument(OktMapDocument* document)
    : m_owner(document), m_document(std::make_unique<CktDocument>(this, false))
{
    // Pictures shown in the window decode there in the background, small ones too.
    if (CktDocumentImpl* impl = m_document->GetImpl())
        impl->GetImageDecodeBudget()->SetDecodeWhenDrawn(true);
}

CktCppMapDocument::~CktCppMapDocument()
{
    // A close still waiting would otherwise run with a pointer to the deleted host.
    if (m_closeSource != 0)
        g_source_remove(m_closeSource);
    // The application gets the document's pointer here, so this has to come before the reset
    // below.
    if (CktApplication* application = CktApplication::Instance()) {
        application->ClearActiveDocument(m_document.get());
        application->OnDocumentClosed(m_document.get());
    }
    m_document.reset();
}

void CktCppMapDocument::SetModified(bool modified)
{
    // A change made outside any command cannot be undone: no undo comes back to the saved state.
    if (modified && m_document != nullptr) {
        // Changes made while the processor is busy belong to a command and leave the saved place
        // alone.
        CktCommandProcessor* processor = m_document->GetCommandProcessor();
        if (processor != nullptr && !processor->IsBusy())
            processor->LoseSavedPlace();
    }
    m_owner->UpdateChangeCount(modified);
}

bool CktCppMapDocument::IsEdited()
{
    return m_owner->IsEdited();
}

CString CktCppMapDocument::GetDisplayName()
{
    m_displayName = CString(m_owner->GetDisplayName().c_str());
    return m_displayName;
}

CString CktCppMapDocument::GetFilePath()
{
    // The owner's path wins; the path from SetOpenedPath only fills in while the owner has none.
    const std::string path = m_owner->GetFilePath();
    return path.empty() ? m_openedPath : CString(path.c_str());
}

// Does nothing: GetDisplayName asks the owner each time, so a name set from this side has nowhere
// to go.
void CktCppMapDocument::SetDisplayName(const CString&)
{
}

void CktCppMapDocument::Close(bool ask)
{
    // Asked more than once before it runs, it asks when any request asked.
    m_closeAsks = m_closeSource != 0 ? (m_closeAsks || ask) : ask;
    // One idle source serves all requests made before it runs.
    if (m_closeSource == 0)
        m_closeSource = g_idle_add(&CktCppMapDocument::CloseLater, this);
}

int CktCppMapDocument::CloseLater(void* host)
{
    auto* self = static_cast<CktCppMapDocument*>(host);
    // Cleared before the close, so that the destructor does not try to remove the source that is
    // running now.
    self->m_closeSource = 0;
    // Closing deletes this host: nothing of it is used afterwards.
    if (OktDocumentController* controller = self->m_owner->GetDocumentController())
        controller->CloseDocument(self->m_owner, self->m_closeAsks);
    // The source runs once; a later Close adds a new one.
    return G_SOURCE_REMOVE;
}

void CktCppMapDocument::ShowWindows()
{
    if (OktMapWindowController* window = m_owner->GetWindowController())
        window->GetWindow()->Present();
}

void CktCppMapDocument::HideWindows()
{
    if (OktMapWindowController* window = m_owner->GetWindowController())
        gtk_widget_hide(GTK_WIDGET(window->GetGtkWindow()));
}

void CktCppMapDocument::ActivateForSheet()
{
    ShowWindows();
}

void CktCppMapDocument::SetOpenedPath(const CString& path)
{
    m_openedPath = path;
}

CObject* CktCppMapDocument::CreateImageObject(const unsigned char* bytes, uint32_t length)
{
    // Charged to the document's budget.
    CktDocumentImpl* impl = m_document != nullptr ? m_document->GetImpl() : nullptr;
    return CktGraphicsImage::CreateFromBytes(bytes, length, impl != nullptr ? impl->GetImageDecodeBudget() : nullptr);
}

bool CktCppMapDocument::Store(const CString& path, bool flag, bool quiet, bool storePath)
{
    // The command takes whether to show warnings, the opposite of quiet.
    CktStoreDocumentCommand command(m_document.get(), path, flag, !quiet, storePath);
    CktCommand::ProcessInDocument(&command);
    return command.GetResult();
}

bool CktCppMapDocument::StoreCopyAside(const CString& path)
{
    // Like a quiet Store with flag and storePath both false, except that the command is also told
    // to keep the document properties.
    CktStoreDocumentCommand command(m_document.get(), path, false, false, false);
    command.KeepDocumentProperties();
    CktCommand::ProcessInDocument(&command);
    return command.GetResult();
}
