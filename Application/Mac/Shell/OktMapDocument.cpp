/*
 * Ties one map's file, window, printing and recovery copy together around an internal document
 * that a CktCppMapDocument owns. Reads and writes of the map go through commands or that object,
 * and a successful load ends in DidRead, a successful save in UpdateChangeCount(false). m_path
 * decides much of the rest: empty means untitled, so saving asks for a name. m_edited decides
 * whether closing and reverting ask first, while m_changedSinceRecovery tracks what the recovery
 * copy lacks. m_storing keeps the auto-save timer out of a running store. A destroyed window leads
 * to an idle callback that closes the document or brings the window back.
 */
#include "OktMapDocument.h"
#include "OktShowHidePanelController.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktCommandStack.h"
#include "CktCppMapDocument.h"
#include "CktDataModelLibUtilities.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktHostDocument.h"
#include "CktMap.h"
#include "CktNewDocumentCommand.h"
#include "CktMessageBox.h"
#include "CktOpenDocumentCommand.h"
#include "CktPageSetupCommand.h"
#include "CktPathUtilities.h"
#include "CktSelectionCommand.h"
#include "EktPageOrientation.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktOpenAttachmentManager.h"
#include "CktUpdateHyperlinkCommand.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktInspectorController.h"
#include "OktSelectionProxy.h"
#include "OktCustomPageSetupPanel.h"
#include "OktExportPanel.h"
#include "OktMapExporter.h"
#include "OktMapPrintView.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktPageLayoutDialog.h"
#include "OktRecoveryStore.h"
#include "TlDataModelVocabulary.h"

#include <Foundation/TlNotificationCenter.h>
#include <AppKit/TlAlert.h>
#include <AppKit/TlApplication.h>
#include <AppKit/TlFileDialog.h>
#include <AppKit/TlPrintOperation.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OktMapDocumentDetail {

// A margin in millimetres from the print info's points. One the print info shows as stored
// keeps its millimetres: the way there and back in single precision is not exact.
float MarginFromPoints(double points, float stored)
{
    // The tolerance is a thousandth of a point. A stored 10 mm shows as about 28.346 points, and
    // getting that back returns exactly 10, so confirming an unchanged dialog does not shift the
    // margin. A new entry of 36 points fails the test and becomes 12.7 mm.
    if (std::fabs(static_cast<double>(stored * (72.0f / 25.4f)) - points) < 1e-3)
        return stored;
    return static_cast<float>(points) * (25.4f / 72.0f);
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed. The change goes byte by byte.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Extension(const std::string& path)
{
    // A dot counts only after the last slash. In "/maps/v1.2/plan" the last dot is at 8 and the
    // last slash at 10, so the result is empty, while "/maps/Plan.TLAP" gives "tlap". The result
    // has no dot and is in lower case, which lets callers compare it directly.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Lower(path.substr(dot + 1));
}

std::string Text(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
}

// Relative file links rebased onto the folder a map is saved into, and put back when the save
// fails, leaving neither an undo step nor the edited state behind.
class LinkRebase {
public:
    // Runs the rebase at once, so constructing the object already changes the document. The edited
    // state is handed in by the caller because it has to be the one from before the command.
    LinkRebase(CktDocument* document, const std::string& path, bool edited) : m_document(document), m_wasModified(edited)
    {
        CktCommandProcessor* processor = document->GetCommandProcessor();
        const CString oldFolder = document->GetFolder();
        const CString newFolder = CktPathUtilities::PathFromFilename(CString(path.c_str()));
        // Returning here leaves m_changes empty, which makes Revert do nothing. That covers a map
        // without a folder yet, and a save into the folder the map is already in, where relative
        // links keep their meaning.
        if (processor == nullptr || oldFolder.IsEmpty() || newFolder.IsEmpty() || SameFolder(oldFolder, newFolder))
            return;
        // Taken before the command runs, so Revert can tell which undo records came later.
        m_undoCount = processor->GetUndoStack().GetCount();
        CktUpdateHyperlinkCommand command(document);
        command.m_rebase = true;
        command.m_oldFolder = oldFolder;
        command.m_newFolder = newFolder;
        CktCommand::ProcessInDocument(&command);
        m_changes = command.GetChanges();
    }

    void Revert() const
    {
        if (m_changes.empty())
            return;
        // Putting the links back is a command too and may leave its own undo record. The loop
        // below therefore drops records until the stack is back at its earlier height, which
        // removes those of both commands.
        CktUpdateHyperlinkCommand command(m_document);
        command.SetPutBack(m_changes);
        CktCommand::ProcessInDocument(&command);
        CktCommandProcessor* processor = m_document->GetCommandProcessor();
        while (processor->GetUndoStack().GetCount() > m_undoCount)
            processor->DiscardLastUndoRecord();
        // Comes last, since the commands above may have marked the document as modified.
        if (CktHostDocument* host = m_document->GetHostDocument())
            host->SetModified(m_wasModified);
    }

private:
    // Takes copies because AssureTrailingSlash changes its argument. With the slash added to both,
    // "/maps" and "/maps/" count as one folder.
    static bool SameFolder(CString a, CString b)
    {
        CktPathUtilities::AssureTrailingSlash(&a);
        CktPathUtilities::AssureTrailingSlash(&b);
        return a.CompareNoCase(b) == 0;
    }

    // Not owned; it has to outlive this object, which SaveToPath keeps on its stack.
    CktDocument* m_document;
    bool m_wasModified;
    size_t m_undoCount = 0;
    // What the command changed, in the form SetPutBack takes; empty when there is nothing to put
    // back.
    std::vector<CktUpdateHyperlinkCommand::Change> m_changes;
};

// The preference's minutes in seconds; TL_AUTO_RECOVERY_SECONDS, when set, stands in for them so
// that a test need not wait a minute.
guint AutoSaveSeconds(uint32_t minutes)
{
    // Text that is not a number gives 0 from strtol and is ignored, as are negative values and
    // those above 3600. The preference then applies: 5 minutes give 300 seconds.
    if (const char* text = std::getenv("TL_AUTO_RECOVERY_SECONDS")) {
        const long seconds = std::strtol(text, nullptr, 10);
        if (seconds > 0 && seconds <= 3600)
            return static_cast<guint>(seconds);
    }
    return minutes * 60;
}

// Timer callback that fires once. WriteRecoveryCopy removes this source itself through
// CancelAutoSave, and may start a new timer; the return value concerns only the source being
// dispatched, so a new one goes on running.
gboolean AutoSave(gpointer document)
{
    static_cast<OktMapDocument*>(document)->WriteRecoveryCopy();
    return G_SOURCE_REMOVE;
}

}  // namespace OktMapDocumentDetail

// SaveAs and CanClose reach the user through these two pointers, so replacing them lets both run
// without a dialog. A replacement for the save panel has to return an empty path for a cancel, or
// the loop in SaveAs goes on.
OktMapDocument::SaveAnswer (*OktMapDocument::s_askToSave)(OktMapDocument*) = &OktMapDocument::AskToSave;
std::string (*OktMapDocument::s_runSavePanel)(OktMapDocument*, const std::string&, const std::string&) = &OktMapDocument::RunSavePanel;

// The CktCppMapDocument gets a pointer back to this object, and the internal document comes from
// it. Fit pagination is only the starting value; Print sets its own on a copy.
OktMapDocument::OktMapDocument(OktDocumentController* controller)
    : m_controller(controller), m_cppMapDocument(std::make_unique<CktCppMapDocument>(this))
{
    m_printInfo.m_horizontalPagination = TlPrintInfo::kFitPagination;
    m_printInfo.m_verticalPagination = TlPrintInfo::kFitPagination;
}

OktMapDocument::~OktMapDocument()
{
    // A callback still waiting would run on a deleted document. Since it will not reach its
    // Release, the Hold taken in WindowDestroyed is given back here.
    if (m_windowGoneSource != 0) {
        g_source_remove(m_windowGoneSource);
        OktApplicationDelegate::GetApplication().Release();
    }
    // Needs the internal document, so it has to come before the resets below.
    OktShowHidePanelController::DocumentClosing(GetInternalDocument());
    // Closed, saved or not: its recovery copy is not needed any more.
    CancelAutoSave();
    // Works from m_recoveryId alone and does nothing when no copy was recorded for this map.
    RemoveRecoveryCopy();
    if (OktInspectorController* inspector = OktInspectorController::Existing())
        inspector->DocumentWillClose(this);
    // The inspector's proxy stops hearing the document first.
    m_inspectorProxy.reset();
    // The window and its view go before the document they show.
    m_windowController.reset();
    // Last of the explicit resets: the inspector, the proxy and the window above may still ask for
    // the internal document while they go.
    m_cppMapDocument.reset();
}

// Can be null, as while the CktCppMapDocument is being built or torn down, so code that may run
// then has to test the result.
CktDocument* OktMapDocument::GetInternalDocument() const
{
    return m_cppMapDocument != nullptr ? m_cppMapDocument->GetDocument() : nullptr;
}

// Built on the first call that finds both a window and an internal document; before that the
// result is null and a later call tries again. The object stays owned by this document, and
// callers get a plain pointer.
OktSelectionProxy* OktMapDocument::GetInspectorProxy()
{
    if (m_inspectorProxy == nullptr && m_windowController != nullptr && GetInternalDocument() != nullptr) {
        OktSelectionProxy::Host host;
        host.document = [this] { return GetInternalDocument(); };
        // Evaluated when the proxy asks, so it follows a change of main document. Both lambdas
        // capture this, which holds because the destructor drops the proxy while the document
        // still exists.
        host.isMainWindow = [this] {
            OktInspectorController* inspector = OktInspectorController::Existing();
            return inspector != nullptr && inspector->GetMainDocument() == this;
        };
        host.notificationObject = this;
        m_inspectorProxy = std::make_unique<OktSelectionProxy>(host);
        m_inspectorProxy->EnabledStateChanged();
    }
    return m_inspectorProxy.get();
}

// Two ways to be a template: by the extension, or by being the file chosen in the options for new
// maps, whatever its extension. The second comparison puts both paths in lower case first.
bool OktMapDocument::IsTemplatePath(const std::string& path)
{
    if (OktMapDocumentDetail::Extension(path) == CString(DocumentExtensionMapTemplateArchive).GetUTF8())
        return true;
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options == nullptr || options->GetNewDocTemplate().IsEmpty())
        return false;
    return OktMapDocumentDetail::Lower(options->GetNewDocTemplate().GetUTF8()) == OktMapDocumentDetail::Lower(path);
}

// A template is read into a new map with an empty path, so a later Save asks for a name and does
// not write over the template. A different file becomes the map's own file. On failure m_path
// stays as it was and DidRead is not reached.
bool OktMapDocument::ReadFromPath(const std::string& path)
{
    CktDocument* document = GetInternalDocument();
    const CString file(path.c_str());
    if (IsTemplatePath(path)) {
        CktNewDocumentCommand command(document, file, kDocumentTypeMapArchive, true, true, CString());
        CktCommand::ProcessInDocument(&command);
        if (!command.GetSucceeded())
            return false;
        m_path.clear();
    } else {
        CktApplicationOptions* options = CktApplication::GetOptions();
        // Without options the warnings are off here, while SaveToPath treats missing options as
        // warnings on.
        const bool warnings = options != nullptr && options->GetFlag(kOptionFlagShowStorageWarnings);
        CktOpenDocumentCommand command(document, file, true, warnings, false, true, CString());
        CktCommand::ProcessInDocument(&command);
        if (!command.GetResult())
            return false;
        m_path = path;
    }
    DidRead();
    return true;
}

// Makes a new map as the template branch of ReadFromPath does, but without testing what kind of
// file the path names.
bool OktMapDocument::ReadUntitled(const std::string& templatePath)
{
    CktNewDocumentCommand command(GetInternalDocument(), CString(templatePath.c_str()), kDocumentTypeMapArchive, true, true,
                                  CString());
    CktCommand::ProcessInDocument(&command);
    if (!command.GetSucceeded())
        return false;
    m_path.clear();
    DidRead();
    return true;
}

// Makes the freshly loaded state the baseline: loading cannot be undone, and the saved place is
// the start of the history. The internal document must exist.
void OktMapDocument::DidRead()
{
    CktDocument* document = GetInternalDocument();
    CktApplication::Instance()->SubscribeToDocument(document);
    if (CktCommandProcessor* processor = document->GetCommandProcessor()) {
        processor->ClearUndoRedo();
        processor->MarkSavedPlace();
    }
    // Set directly and not through UpdateChangeCount, so the timer, the recovery copy and the
    // window title are left alone. ReadRecovered relies on being able to set it to true again
    // afterwards.
    m_edited = false;
}

// Can be called again: an existing window is only shown, and a new one is made after
// WindowDestroyed has dropped the old. CloseAfterWindowGone uses this to bring the window back
// when closing is refused.
void OktMapDocument::MakeWindowControllers()
{
    const bool made = m_windowController == nullptr;
    if (made)
        m_windowController = std::make_unique<OktMapWindowController>(this);
    m_windowController->ShowWindow();
    // A map without a file yet starts with something to type into.
    if (made && m_path.empty())
        SelectFirstVisibleTopic();
}

// Closing waits for an idle callback so that the document is not deleted inside the window's own
// destruction. A second call while one is pending returns early, which keeps one Hold to one
// Release.
void OktMapDocument::WindowDestroyed()
{
    m_windowController.reset();
    if (m_windowGoneSource != 0)
        return;
    // Held: the last window gone, the program still asks about the changes before it ends.
    OktApplicationDelegate::GetApplication().Hold();
    m_windowGoneSource = g_idle_add(&OktMapDocument::CloseAfterWindowGone, this);
}

int OktMapDocument::CloseAfterWindowGone(void* data)
{
    auto* document = static_cast<OktMapDocument*>(data);
    // Cleared before CloseDocument: the destructor runs inside that call, and a value left here
    // would make it remove this running source and release the application a second time.
    document->m_windowGoneSource = 0;
    // Closing deletes the document.
    OktDocumentController* controller = document->m_controller;
    // After a successful close, document points to freed memory, so from here on it is touched
    // only when closing was refused or there is no controller.
    if (controller == nullptr || !controller->CloseDocument(document, true))
        document->MakeWindowControllers();
    OktApplicationDelegate::GetApplication().Release();
    return G_SOURCE_REMOVE;
}

// Goes through a selection command like other changes to the document. A map with no visible topic
// keeps its selection.
void OktMapDocument::SelectFirstVisibleTopic()
{
    CktDocument* document = GetInternalDocument();
    CktTopic* first = document != nullptr ? document->GetFirstVisibleTopic(nullptr) : nullptr;
    if (first == nullptr)
        return;
    CktSelectionCommand selection(document);
    selection.SelectTopic(first);
    CktCommand::ProcessInDocument(&selection);
}

// The name for titles, questions, print jobs and recovery records. An untitled map shows its
// number only from 2 on: number 1 gives the bare word, 3 adds " 3". The read-only postfix is part
// of the result, so this is not a file name.
std::string OktMapDocument::GetDisplayName() const
{
    std::string name;
    if (m_path.empty()) {
        name = OktMapDocumentDetail::Text("IDS_UNTITLED");
        if (m_untitledNumber > 1)
            name += " " + std::to_string(m_untitledNumber);
    } else {
        const size_t slash = m_path.find_last_of('/');
        name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    }
    if (IsReadOnly())
        name += OktMapDocumentDetail::Text("IDS_READONLY_POSTFIX");
    return name;
}

// A map without a path is not read-only, whatever its storage reports; this matters because one
// open mode stands for both read-only and new.
bool OktMapDocument::IsReadOnly() const
{
    CktDocument* document = GetInternalDocument();
    CktDocumentStorage* storage = document != nullptr ? document->GetStorage() : nullptr;
    if (storage == nullptr || m_path.empty())
        return false;
    const uint32_t mode = storage->GetOpenMode();
    return mode == CktDocumentStorage::kOpenModeReadOnlyOrNew || mode == CktDocumentStorage::kOpenModeUnlocked ||
           storage->IsModifyReadOnly();
}

// Central place for a change of the edited state. An edit arms the recovery timer; a save marks
// the undo history's saved place, stops the timer and removes the copy, which the file now makes
// needless. The window title follows in both cases.
void OktMapDocument::UpdateChangeCount(bool edited)
{
    m_edited = edited;
    if (!edited) {
        CktDocument* document = GetInternalDocument();
        if (CktCommandProcessor* processor = document != nullptr ? document->GetCommandProcessor() : nullptr)
            processor->MarkSavedPlace();
    }
    if (edited) {
        // Set on later edits too, even when m_edited is already true, so that the next timer
        // writes a fresh copy.
        m_changedSinceRecovery = true;
        ScheduleAutoSave();
    } else {
        CancelAutoSave();
        RemoveRecoveryCopy();
    }
    if (m_windowController != nullptr)
        m_windowController->SynchronizeWindowTitle();
}

// False sends Save to the panel: for a map without a file, a read-only one, or one read from raw
// XML, which SaveAs turns into an ordinary map. The internal document must exist.
bool OktMapDocument::CanSaveInPlace() const
{
    CktDocumentStorage* storage = GetInternalDocument()->GetStorage();
    return !m_path.empty() && !IsReadOnly() && (storage == nullptr || storage->GetDocumentType() != kDocumentTypeMapRaw);
}

// True only once the file is written. A cancelled panel gives false, and CanClose then keeps the
// map open.
bool OktMapDocument::Save()
{
    if (!CanSaveInPlace())
        return SaveAs();
    return SaveToPath(m_path);
}

bool OktMapDocument::SaveAs()
{
    std::string folder, name;
    if (m_path.empty()) {
        // The title as typed so far: a running inline edit of this map goes into its topic first.
        if (m_windowController != nullptr)
            m_windowController->GetMapView()->CommitInlineEditing();
        // The document's title, without line breaks and characters a file name cannot hold.
        for (char c : GetInternalDocument()->GetTitle().GetUTF8()) {
            // Dropped characters are not replaced: "Plan A/B" becomes "Plan AB". A title made only
            // of such characters leaves the name empty, which RunSavePanel passes on without an
            // extension.
            if (c != '\r' && c != '\n' && c != '/' && c != '\0')
                name += c;
        }
    } else {
        const size_t slash = m_path.find_last_of('/');
        folder = m_path.substr(0, slash);
        name = m_path.substr(slash + 1);
    }
    // After a failed save the panel comes again, until a save succeeds or it is cancelled.
    for (;;) {
        // The folder and name do not change between rounds, so after a failure the panel starts
        // from the same proposal.
        const std::string path = s_runSavePanel(this, folder, name);
        if (path.empty())
            return false;
        if (SaveToPath(path)) {
            // Saved as a map (a raw XML map too), it saves in place from now on.
            if (CktDocumentStorage* storage = GetInternalDocument()->GetStorage())
                storage->SetDocumentType(kDocumentTypeMapArchive);
            return true;
        }
    }
}

// The order matters: SaveFormatOf returns an index into this list, and falls back to the first
// entry, the ordinary map.
std::vector<TlFileDialog::Format> OktMapDocument::SaveFormats()
{
    return {{OktMapDocumentDetail::Text("IDS_FORMAT_MAP"), {"tlap"}},
            {OktMapDocumentDetail::Text("IDS_FORMAT_MAP_TEMPLATE"), {"tlat"}},
            {OktMapDocumentDetail::Text("IDS_FORMAT_MAP_XML"), {"xtlap"}}};
}

// Compares the lower case extension with the first one of each format: "plan.XTLAP" gives 2. No
// match gives 0, as for "plan", or for a title such as "Budget v1.2", whose extension reads as
// "2".
size_t OktMapDocument::SaveFormatOf(const std::string& name)
{
    const std::vector<TlFileDialog::Format> formats = SaveFormats();
    const std::string extension = OktMapDocumentDetail::Extension(name);
    for (size_t index = 0; index < formats.size(); ++index)
        if (formats[index].extensions.front() == extension)
            return index;
    return 0;
}

// The default behind s_runSavePanel. The proposed name gets the extension of its format, while an
// empty one is left empty. The caller takes an empty result as a cancel.
std::string OktMapDocument::RunSavePanel(OktMapDocument* document, const std::string& folder, const std::string& name)
{
    const std::vector<TlFileDialog::Format> formats = SaveFormats();
    // The map's own kind is chosen first.
    size_t format = SaveFormatOf(name);
    GtkWindow* parent = document->m_windowController != nullptr ? document->m_windowController->GetGtkWindow() : nullptr;
    return TlFileDialog::RunSave(parent, OktMapDocumentDetail::Text("IDS_SAVE_AS_TITLE"), folder,
                                 name.empty() ? name : TlFileDialog::WithExtension(name, formats[format]), formats, format);
}

// Writes the map and moves it to the new path, or leaves path, links, lock and edited state as
// they were. The steps depend on their order: release the lock, rebase the links, store, then
// either undo the rebase or go on, and lock again at the end.
bool OktMapDocument::SaveToPath(const std::string& path)
{
    TlNotificationCenter::Default().Post(kDocumentWillSaveNotification, this);
    CktDocument* document = GetInternalDocument();
    CktDocumentStorage* storage = document->GetStorage();
    // The lock file is let go while writing and taken again: under the new path after a save,
    // under the old one when the save failed. A lock the map never held (another user's) is
    // left alone.
    const bool heldLock = storage != nullptr && !m_path.empty() && storage->GetOpenMode() == CktDocumentStorage::kOpenModeLocked;
    if (heldLock)
        storage->ReleaseLock();
    // Before the store, so that the written file holds links relative to its new folder. m_edited
    // is passed as it stands now, because the rebase command may change it.
    const OktMapDocumentDetail::LinkRebase rebase(document, path, m_edited);
    CktApplicationOptions* options = CktApplication::GetOptions();
    const bool warnings = options == nullptr || options->GetFlag(kOptionFlagShowStorageWarnings);
    // A message shown during the store may run the event loop, and the recovery timer can fire
    // there. With this flag set, WriteRecoveryCopy puts itself off to another interval.
    m_storing = true;
    const bool stored = m_cppMapDocument->Store(CString(path.c_str()), false, !warnings, true);
    m_storing = false;
    if (!stored) {
        // Before the message, so that the document is back in its old state while the user reads
        // it.
        rebase.Revert();
        // Without the storage's own messages the user still learns that nothing was saved.
        if (!warnings) {
            CString message;
            message.Format(CString::StringFromResource(CFSTR("IDS_SAVE_FAILED")), CString(path.c_str()).GetNativeString());
            CktMessageBox::Show(message, uint32_t(CktMessageBox::kOk) | uint32_t(CktMessageBox::kIconStop));
        }
    }
    // After a successful save the new path is locked even when no lock was held before, as for a
    // map that was untitled or read-only until now.
    if (storage != nullptr && stored)
        storage->LockAfterSaveAs(CString(path.c_str()));
    else if (heldLock)
        storage->LockAfterSaveAs(CString(m_path.c_str()));
    if (!stored)
        return false;
    // Set before UpdateChangeCount, which has the window title synchronized. That call also
    // removes the recovery copy, so it must not come before the store is known to have worked.
    m_path = path;
    UpdateChangeCount(false);
    return true;
}

// Proposes the map's own folder and its name without the last extension: "/maps/plan.v2.tlap"
// gives "/maps" and "plan.v2". An untitled map proposes its display name and an empty folder.
bool OktMapDocument::Export()
{
    std::string folder;
    std::string name = GetDisplayName();
    if (!m_path.empty()) {
        const size_t slash = m_path.find_last_of('/');
        folder = m_path.substr(0, slash);
        name = m_path.substr(slash + 1);
        const size_t dot = name.find_last_of('.');
        // A dot at the very start is kept with its name, or a file such as ".plan" would leave
        // nothing.
        if (dot != std::string::npos && dot > 0)
            name.erase(dot);
    }
    // Brings the view up to date first, so that the export does not run on a layout still waiting
    // to be refreshed.
    if (m_windowController != nullptr)
        m_windowController->GetMapView()->RefreshNow();
    OktExportPanel panel(m_windowController != nullptr ? m_windowController->GetGtkWindow() : nullptr, folder, name);
    OktMapExporter exporter(GetInternalDocument());
    return exporter.Export(&panel);
}

// The page setup in the document wins: its orientation, margins and fit flag overwrite those in
// m_printInfo, and the remaining settings stay. The result is a copy, so a caller can change it
// without affecting the map until SetPrintInfo. Without a map the last known settings come back.
TlPrintInfo OktMapDocument::GetPrintInfo()
{
    CktDocument* document = GetInternalDocument();
    if (document == nullptr || document->GetMap() == nullptr)
        return m_printInfo;
    const CktPageSetupCommand setup(document);
    m_printInfo.SetFlag(kFitToOnePageKey, setup.m_fitToPage);
    if (setup.m_pageOrientation == kPageOrientationAutomatic) {
        // The orientation itself is left alone here; Print picks the best one when this flag is
        // set.
        m_printInfo.SetFlag(kAutoOrientKey, true);
    } else {
        m_printInfo.SetFlag(kAutoOrientKey, false);
        if (setup.m_pageOrientation == kPageOrientationPortrait)
            m_printInfo.SetOrientation(TlPrintInfo::kPortrait);
        else if (setup.m_pageOrientation == kPageOrientationLandscape)
            m_printInfo.SetOrientation(TlPrintInfo::kLandscape);
    }
    // The document keeps margins in millimetres, the print info in points: 25.4 mm become 72
    // points.
    const float toPoints = 72.0f / 25.4f;
    m_printInfo.m_leftMargin = setup.m_leftMargin * toPoints;
    m_printInfo.m_rightMargin = setup.m_rightMargin * toPoints;
    m_printInfo.m_topMargin = setup.m_topMargin * toPoints;
    m_printInfo.m_bottomMargin = setup.m_bottomMargin * toPoints;
    return m_printInfo;
}

// The way back from GetPrintInfo: keeps the settings here and writes the page setup into the
// document with a command. Without a map only m_printInfo changes.
void OktMapDocument::SetPrintInfo(const TlPrintInfo& info)
{
    m_printInfo = info;
    CktDocument* document = GetInternalDocument();
    if (document == nullptr || document->GetMap() == nullptr)
        return;
    // Starts out with the document's current values, which MarginFromPoints needs below as the
    // stored margins; they have to be read before they are overwritten.
    CktPageSetupCommand setup(document);
    // The automatic flag takes precedence, so an orientation also present in the info is not
    // written to the document then.
    if (info.GetFlag(kAutoOrientKey))
        setup.m_pageOrientation = kPageOrientationAutomatic;
    else
        setup.m_pageOrientation = info.GetOrientation() == TlPrintInfo::kLandscape ? kPageOrientationLandscape : kPageOrientationPortrait;
    setup.m_fitToPage = info.GetFlag(kFitToOnePageKey);
    setup.m_leftMargin = OktMapDocumentDetail::MarginFromPoints(info.m_leftMargin, setup.m_leftMargin);
    setup.m_rightMargin = OktMapDocumentDetail::MarginFromPoints(info.m_rightMargin, setup.m_rightMargin);
    setup.m_topMargin = OktMapDocumentDetail::MarginFromPoints(info.m_topMargin, setup.m_topMargin);
    setup.m_bottomMargin = OktMapDocumentDetail::MarginFromPoints(info.m_bottomMargin, setup.m_bottomMargin);
    CktCommand::ProcessInDocument(&setup);
}

// Works on a copy of the settings, so a cancelled dialog leaves both the document and
// m_printInfo's flags as GetPrintInfo set them.
bool OktMapDocument::RunPageLayout()
{
    TlPrintInfo info = GetPrintInfo();
    if (m_customPageSetupPanel == nullptr)
        m_customPageSetupPanel = OktCustomPageSetupPanel::CustomPageLayoutPanel();
    if (m_customPageSetupPanel != nullptr) {
        // The custom panel is kept between runs, so it is loaded with this map's flags on each
        // run, or it would show those of the run before.
        m_customPageSetupPanel->SetScaleToFit(info.GetFlag(kFitToOnePageKey));
        m_customPageSetupPanel->SetAutoOrient(info.GetFlag(kAutoOrientKey));
    }
    GtkWindow* parent = m_windowController != nullptr ? m_windowController->GetGtkWindow() : nullptr;
    if (!OktPageLayoutDialog::Run(parent, info,
                                  m_customPageSetupPanel != nullptr ? m_customPageSetupPanel->GetPageSetupAuxView() : nullptr))
        return false;
    // The two flags live in the custom panel while the dialog runs and have to be fetched before
    // SetPrintInfo, which would otherwise store the old ones.
    if (m_customPageSetupPanel != nullptr) {
        info.SetFlag(kFitToOnePageKey, m_customPageSetupPanel->GetScaleToFit());
        info.SetFlag(kAutoOrientKey, m_customPageSetupPanel->GetAutoOrient());
    }
    SetPrintInfo(info);
    return true;
}

// An empty pdfPath opens the print dialog; otherwise the pages go to that PDF file. It needs a
// window with a map view, since the pages are drawn from the view.
bool OktMapDocument::Print(const std::string& pdfPath)
{
    OktMapView* mapView = m_windowController != nullptr ? m_windowController->GetMapView() : nullptr;
    if (mapView == nullptr || mapView->GetController() == nullptr)
        return false;
    mapView->RefreshNow();
    const OktMapPrintView view(mapView);
    TlPrintInfo info = GetPrintInfo();
    const bool fit = info.GetFlag(kFitToOnePageKey);
    // Fit puts the map on one page; automatic pagination spreads it over as many as CountPages
    // finds. The lambdas below get the same flag, so counting and drawing agree.
    info.m_horizontalPagination = fit ? TlPrintInfo::kFitPagination : TlPrintInfo::kAutoPagination;
    info.m_verticalPagination = info.m_horizontalPagination;
    // Changes only the local copy, so the orientation found for this print is not written to the
    // map.
    if (info.GetFlag(kAutoOrientKey))
        view.SetToBestFitOrientation(info);
    TlPrintOperation::Pages pages;
    // Both lambdas hold the local view by reference and are valid only until Print returns.
    pages.count = [&view, fit](double width, double height) { return view.CountPages(width, height, fit); };
    pages.draw = [&view, fit](cairo_t* cr, int page, double width, double height) { view.DrawPage(cr, page, width, height, fit); };
    std::string error;
    const std::string name = GetDisplayName();
    const bool printed = pdfPath.empty() ? TlPrintOperation::RunDialog(m_windowController->GetGtkWindow(), name, info, pages, error)
                                         : TlPrintOperation::ExportPdf(pdfPath, name, info, pages, error);
    // False with an empty error text stays silent, which leaves room for a cancelled dialog.
    if (!printed && !error.empty()) {
        CString message;
        message.LoadString(CFSTR("IDS_PRINT_ERROR"));
        message += CString("\n");
        message += CString(error.c_str());
        CktMessageBox::Show(message, uint32_t(CktMessageBox::kOk) | uint32_t(CktMessageBox::kIconStop));
    }
    return printed;
}

// A map without a file has nothing to go back to. An unedited one goes to the controller without a
// question.
bool OktMapDocument::Revert()
{
    if (m_path.empty() || m_controller == nullptr)
        return false;
    // Changes are thrown away only when the user says so.
    if (m_edited && !AskToRevert())
        return false;
    return m_controller->RevertDocument(this);
}

// True only for the first button, index 0, so the order of the button list is part of the logic.
bool OktMapDocument::AskToRevert()
{
    CString message;
    message.Format(CString::StringFromResource(CFSTR("IDS_REVERT_QUESTION")), CString(GetDisplayName().c_str()).GetNativeString());
    GtkWindow* parent = m_windowController != nullptr ? m_windowController->GetGtkWindow() : nullptr;
    return TlAlert::Run(parent, TlAlert::kWarning, message.GetUTF8(), OktMapDocumentDetail::Text("IDS_REVERT_INFO"),
                        {OktMapDocumentDetail::Text("IDS_REVERT_BUTTON"), OktMapDocumentDetail::Text("IDS_CANCEL_BUTTON")}) == 0;
}

// A timer already running is kept and not restarted. With a 5 minute interval, edits at minutes 0,
// 2 and 4 lead to a copy at minute 5; restarting would put it off for as long as the user keeps
// typing.
void OktMapDocument::ScheduleAutoSave()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (m_autoSaveSource != 0 || options == nullptr || !options->GetFlag(kOptionFlagUseAutoRecovery))
        return;
    // Keeps the interval between 1 and 60 minutes: a preference of 0 gives 1, and 90 gives 60.
    const uint32_t minutes = std::clamp<uint32_t>(options->GetNumber(kOptionNumberAutoRecoveryTimeout), 1, 60);
    m_autoSaveSource = g_timeout_add_seconds(OktMapDocumentDetail::AutoSaveSeconds(minutes), &OktMapDocumentDetail::AutoSave, this);
}

void OktMapDocument::CancelAutoSave()
{
    if (m_autoSaveSource != 0)
        g_source_remove(m_autoSaveSource);
    // Zero means that no timer is pending. ScheduleAutoSave tests for it, and it keeps an id from
    // being removed twice.
    m_autoSaveSource = 0;
}

// True only when both the copy and its record were written. It stores beside the map's file, so
// m_path, m_edited and the saved place stay as they are.
bool OktMapDocument::WriteRecoveryCopy()
{
    // Called before its time, the copy takes the pending timer's place: forgetting the timer
    // would leave it to fire on a map closed meanwhile.
    CancelAutoSave();
    // Never inside a store of the same document, such as one whose failure is being shown:
    // the copy waits for another interval.
    if (m_storing) {
        ScheduleAutoSave();
        return false;
    }
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Nothing is written for an unedited map, or when the last copy already holds the current
    // state.
    if (!m_edited || !m_changedSinceRecovery || options == nullptr || !options->GetFlag(kOptionFlagUseAutoRecovery) ||
        OktRecoveryStore::Folder(true).empty())
        return false;
    // The id is kept until RemoveRecoveryCopy, so later copies of this map replace the earlier one
    // under the same id.
    if (m_recoveryId.empty())
        m_recoveryId = OktRecoveryStore::NewId();
    OktRecoveryStore::Entry entry;
    entry.id = m_recoveryId;
    // The extension follows the map's file and is empty for an untitled map.
    entry.copyPath = OktRecoveryStore::CopyPath(m_recoveryId, OktMapDocumentDetail::Extension(m_path));
    entry.originalPath = m_path;
    entry.title = GetDisplayName();
    entry.savedAt = static_cast<int64_t>(time(nullptr));
    entry.process = getpid();
    entry.lock = OktRecoveryStore::ProcessLock();
    // Quietly, and without taking the copy's path: the map keeps its own file, revision and
    // dates.
    m_storing = true;
    const bool stored = !entry.copyPath.empty() && m_cppMapDocument->StoreCopyAside(CString(entry.copyPath.c_str()));
    m_storing = false;
    if (!stored)
        return false;
    // Leaves reading and writing to the owner only, as the copy holds the map's contents outside
    // its own folder.
    chmod(entry.copyPath.c_str(), 0600);
    // The record follows the copy, so a first record is not written for a copy that failed. On
    // failure m_changedSinceRecovery stays true, and the next attempt writes again.
    if (!OktRecoveryStore::WriteRecord(entry))
        return false;
    m_changedSinceRecovery = false;
    return true;
}

void OktMapDocument::RemoveRecoveryCopy()
{
    if (m_recoveryId.empty())
        return;
    OktRecoveryStore::Remove(m_recoveryId);
    // With the id cleared a second call does nothing, and a later edit starts under a new id.
    m_recoveryId.clear();
}

// Opens a recovery copy, then makes the document forget the copy's path. With asOriginal and a
// known original the map takes over that path, so Save writes there; otherwise it becomes untitled
// and Save asks for a name.
bool OktMapDocument::ReadRecovered(const std::string& copyPath, const std::string& originalPath, const std::string& recoveryId,
                                   bool asOriginal)
{
    if (!ReadFromPath(copyPath))
        return false;
    CktDocumentStorage* storage = GetInternalDocument()->GetStorage();
    if (storage != nullptr)
        storage->ReleaseLock();
    if (asOriginal && !originalPath.empty()) {
        m_path = originalPath;
        // The original is locked only if it still exists; a file deleted meanwhile keeps its path
        // as the place for the next save.
        if (storage != nullptr && access(originalPath.c_str(), F_OK) == 0)
            storage->LockAfterSaveAs(CString(originalPath.c_str()));
    } else {
        m_path.clear();
        // Relative links still lead from the original's folder.
        m_cppMapDocument->SetOpenedPath(CString(originalPath.c_str()));
    }
    // Takes over the existing entry, so the next save or the closing of this map removes it, and
    // new copies replace it.
    m_recoveryId = recoveryId;
    // What the copy holds was never saved to the map's file.
    m_edited = true;
    // The copy on disk already equals the document, so a new one is due only after the next edit.
    m_changedSinceRecovery = false;
    return true;
}

// True lets the map be closed. Choosing to save gives the result of Save, so a failed or cancelled
// save keeps the map open, as Cancel does.
bool OktMapDocument::CanClose()
{
    // An attachment edited in its opened copy is taken into the map only by a save.
    CktDocument* document = GetInternalDocument();
    CObject* attachments = document != nullptr ? document->GetOpenAttachmentManager() : nullptr;
    // Marks the map as edited, so that the question below comes even when the map itself was not
    // touched.
    if (attachments != nullptr && static_cast<CktOpenAttachmentManager*>(attachments)->HasModifiedAttachments())
        m_edited = true;
    if (!m_edited)
        return true;
    switch (s_askToSave(this)) {
    case kSave:
        return Save();
    case kDontSave:
        return true;
    default:
        return false;
    }
}

// The default behind s_askToSave. The answer is the index of the button in the list, so the order
// of the buttons and the tests below belong together. An answer other than 0 or 1 counts as
// Cancel, which keeps the map open.
OktMapDocument::SaveAnswer OktMapDocument::AskToSave(OktMapDocument* document)
{
    CString message;
    message.Format(CString::StringFromResource(CFSTR("IDS_SAVE_CHANGES_QUESTION")),
                   CString(document->GetDisplayName().c_str()).GetNativeString());
    GtkWindow* parent = document->m_windowController != nullptr ? document->m_windowController->GetGtkWindow() : nullptr;
    const int answer = TlAlert::Run(parent, TlAlert::kWarning, message.GetUTF8(), OktMapDocumentDetail::Text("IDS_SAVE_CHANGES_INFO"),
                                    {OktMapDocumentDetail::Text("IDS_SAVE_BUTTON"), OktMapDocumentDetail::Text("IDS_DONT_SAVE_BUTTON"),
                                     OktMapDocumentDetail::Text("IDS_CANCEL_BUTTON")});
    if (answer == 0)
        return kSave;
    if (answer == 1)
        return kDontSave;
    return kCancel;
}

// Writes one entry per topic, indented by a tab per level, and can report where each entry lies.
// The ranges are appended to the caller's vector, which is not cleared first. Without a map the
// result is empty and lacks even the closing count.
std::string OktMapDocument::TextDump(std::vector<TopicIdRange>* topicIds) const
{
    std::string dump;
    CktDocument* document = GetInternalDocument();
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return dump;
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator walk(map, &options);
    int count = 0;
    walk.MoveFirst();
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        // Offsets count bytes of UTF-8, and a range covers the tabs and the line break. Text
        // "Ideas" at depth 1 with font "Sans" and id "7" takes 37 bytes, so the next topic starts
        // 37 further on.
        const size_t start = dump.size();
        CktTextProperty* text = topic->GetTextProperty();
        const std::string id = CString(topic->GetObjectId()).GetUTF8();
        dump.append(walk.GetDepth(), '\t');
        dump += text->GetPlainText().GetUTF8();
        dump += "    { Font Name: " + text->GetFontName(0, 0).GetUTF8() + "  Id: " + id + " }\n";
        if (topicIds != nullptr)
            topicIds->push_back({start, dump.size() - start, id});
        ++count;
    }
    // Added after the loop, so the closing line lies outside the reported ranges.
    dump += "\n\nDocument has " + std::to_string(count) + " topics.";
    return dump;
}
