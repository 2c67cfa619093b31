/*
 * Owns the open map documents and brings each into the list the same way: build a document, read a
 * template, a map file or a recovery copy into it, and hand it to Add once the read has worked. A
 * failed read therefore leaves the list as it was. Add numbers untitled maps, stores the document
 * and then makes its windows. The order of the list matters: the last document added stands in as
 * the current one when no window is active, and CloseAll starts with it.
 */
#include "OktDocumentController.h"

#include "CString.h"
#include "CktDocumentCreationContext.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "TlDataModelVocabulary.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktDataModelLibUtilities.h"
#include "CktMessageBox.h"
#include "OktApplicationDelegate.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"

#include <AppKit/TlAlert.h>
#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFBundle.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace OktDocumentControllerDetail {

// The absolute path with "." and ".." resolved when the file exists.
std::string CanonicalPath(const std::string& path)
{
    char resolved[PATH_MAX];
    // Symbolic links are followed too, so two links to one file give the same text and can be
    // compared as strings.
    if (realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    // A path that cannot be resolved, such as a missing file, comes back unchanged and is left for
    // the caller's read to refuse.
    return path;
}

}  // namespace OktDocumentControllerDetail

OktDocumentController::OktDocumentController() = default;

OktDocumentController::~OktDocumentController()
{
    // Popping from the back fixes the order, last added first, which the vector's own destruction
    // would leave open. CanClose is not asked here.
    while (!m_documents.empty())
        m_documents.pop_back();
}

// Template warnings go through this pointer, so a replacement with the same signature can answer
// them without showing a dialog.
int (*OktDocumentController::s_runAlert)(const std::string&, const std::string&) = &OktDocumentController::RunAlert;

int OktDocumentController::RunAlert(const std::string& message, const std::string& information)
{
    return TlAlert::Run(nullptr, TlAlert::kWarning, message, information, {});
}

std::string OktDocumentController::StandardTemplatePath()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Without options the result is empty, and an empty path matches no open document, because
    // FindDocumentForPath skips untitled ones.
    if (options == nullptr)
        return {};
    return options->GetTemplateFilePath(CString::StringFromResource(CFSTR("IDS_STANDARD_MIND_MAP_TEMPLATE_FILENAME"))).GetUTF8();
}

// The configured template wins when it is readable, else the bundled one is taken. The result is
// empty when neither can be read; with warn set, the user is told about an unreadable configured
// one.
std::string OktDocumentController::NewDocumentTemplatePath(bool warn)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    const std::string configured = options != nullptr ? options->GetNewDocTemplate().GetUTF8() : std::string();
    if (!configured.empty() && access(configured.c_str(), R_OK) == 0)
        return configured;
    // The program's own copy of the standard template: the bundle's file of the same name.
    const CString name = CString::StringFromResource(CFSTR("IDS_STANDARD_MIND_MAP_TEMPLATE_FILENAME"));
    std::string path;
    CFStringRef bundled = CFBundleCopyResourcePath(CFBundleGetMainBundle(), name.GetNativeString(),
                                                   CString(DocumentExtensionMapTemplateArchive).GetNativeString(), CFSTR("Templates"));
    // The Copy call hands over a reference that must be released, and the text has to be taken out
    // before that. Null means the bundle holds no such file.
    if (bundled != nullptr) {
        path = CString(bundled).GetUTF8();
        CFRelease(bundled);
    }
    // Clearing an unreadable path lets callers test for failure with empty() alone.
    if (!path.empty() && access(path.c_str(), R_OK) != 0)
        path.clear();
    // A readable configured template has returned already, so a non-empty name here means that
    // file failed the check. The warning is held back while user data is still being installed,
    // when the file may simply not be there yet.
    if (warn && !configured.empty() && !(options != nullptr && options->IsInstallUserDataInProgress())) {
        CString info;
        info.Format(CString::StringFromResource(CFSTR("IDS_OPTION_WARNING_FILE_MISSING_AT_NEW_DOC_TIME_INFO")),
                    CString(configured.c_str()).GetNativeString(), name.GetNativeString());
        s_runAlert(CString::StringFromResource(CFSTR("IDS_OPTION_WARNING_FILE_MISSING_AT_NEW_DOC_TIME_TITLE")).GetUTF8(),
                   info.GetUTF8());
    }
    return path;
}

OktMapDocument* OktDocumentController::NewDocument()
{
    // When the configured and the bundled template are both unreadable, two messages follow each
    // other: the warning from this call, then the stop message below.
    const std::string templatePath = NewDocumentTemplatePath(true);
    if (templatePath.empty()) {
        // No template to copy: the user learns why no map opens.
        CString message = CString::StringFromResource(CFSTR("IDS_ERROR_MISSING_TEMPLATE"));
        message += CString(u"\n");
        message += CString::StringFromResource(CFSTR("IDS_ERROR_MISSING_TEMPLATE_SUGGESTION"));
        CktMessageBox::Show(message, uint32_t(CktMessageBox::kOk) | uint32_t(CktMessageBox::kIconStop));
        return nullptr;
    }
    return NewDocumentFromTemplate(templatePath);
}

// The returned pointer is borrowed: m_documents owns the map, and the pointer dies when that map
// is closed or reverted.
OktMapDocument* OktDocumentController::NewDocumentFromTemplate(const std::string& templatePath)
{
    // The context is set up before the document is built and lasts through Add, so the windows are
    // made within it as well.
    CktDocumentCreationContext context(CktApplication::Instance(), false, CString(), false, false, false, true);
    auto document = std::make_unique<OktMapDocument>(this);
    if (!document->ReadUntitled(templatePath)) {
        std::fprintf(stderr, "Error opening template \"%s\"\n", templatePath.c_str());
        return nullptr;
    }
    // Taken before the move, because the unique_ptr is null once Add has the document.
    OktMapDocument* result = document.get();
    Add(std::move(document));
    return result;
}

OktMapDocument* OktDocumentController::OpenPath(const std::string& requested)
{
    // A style file makes a new map from the standard template; the style file itself is not opened.
    const size_t dot = requested.find_last_of('.');
    // The last dot counts only when no slash follows it. In "/maps.v2/plan" the dot belongs to the
    // folder, so the file has no extension and is no style file.
    const bool style = dot != std::string::npos && requested.find('/', dot) == std::string::npos &&
                       CString(requested.substr(dot + 1).c_str()).CompareNoCase(CString(DocumentExtensionStyleArchive)) == 0;
    const std::string path = style ? StandardTemplatePath() : requested;
    // Open documents are found by exact string comparison, so the path is made canonical first; a
    // link to an open map then finds that map instead of opening it twice.
    const std::string canonical = OktDocumentControllerDetail::CanonicalPath(path);
    if (OktMapDocument* open = FindDocumentForPath(canonical)) {
        if (open->GetWindowController() != nullptr)
            open->GetWindowController()->GetWindow()->Present();
        return open;
    }
    bool encrypted = false;
    bool zipEncrypted = false;
    // The type is judged from the name alone, before a document is built or the file is read.
    if (CktDataModelLibUtilities::GetDocumentTypeFromFileName(CString(canonical.c_str()), encrypted, zipEncrypted) ==
        kDocumentTypeNone) {
        // Any other file would be read as XML and refused with the parser's words.
        CString message;
        message.Format(CString::StringFromResource(CFSTR("IDS_OPEN_UNKNOWN_TYPE")), CString(path.c_str()).GetNativeString());
        CktMessageBox::Show(message, uint32_t(CktMessageBox::kOk) | uint32_t(CktMessageBox::kIconWarning));
        return nullptr;
    }
    CktDocumentCreationContext context(CktApplication::Instance(), false, CString(), false, false, false, true);
    auto document = std::make_unique<OktMapDocument>(this);
    if (!document->ReadFromPath(canonical))
        return nullptr;
    OktMapDocument* result = document.get();
    Add(std::move(document));
    return result;
}

// Takes ownership of a document that has already been read, since its file path decides whether it
// needs a number.
void OktDocumentController::Add(std::unique_ptr<OktMapDocument> document)
{
    if (document->GetFilePath().empty()) {
        // The lowest number no other untitled document shows.
        int number = 1;
        // The candidate takes each number in turn and its display name is compared with the
        // others. With untitled maps 1 and 3 open, 1 is taken, 2 is free, and the break keeps 2.
        for (bool used = true; used; ++number) {
            used = false;
            document->SetUntitledNumber(number);
            for (const auto& other : m_documents)
                used = used || (other->GetFilePath().empty() && other->GetDisplayName() == document->GetDisplayName());
            if (!used)
                break;
        }
    }
    // Stored before its windows are made, so that a lookup during their creation already finds it.
    // The parameter is null after the move, hence back().
    m_documents.push_back(std::move(document));
    m_documents.back()->MakeWindowControllers();
}

void OktDocumentController::OpenDocument()
{
    std::vector<TlFileDialog::Format> formats{{"Maps", {"tlap", "xtlap"}}, {"Map templates", {"tlat", "xtlat"}}};
    OktMapDocument* current = GetCurrentDocument();
    GtkWindow* parent = current != nullptr && current->GetWindowController() != nullptr ? current->GetWindowController()->GetGtkWindow()
                                                                                        : nullptr;
    // Paths are opened one by one, so a file that is refused does not keep the others from
    // opening.
    for (const std::string& path : TlFileDialog::RunOpen(parent, CString::StringFromResource(CFSTR("IDS_OPEN_TITLE")).GetUTF8(), formats))
        OpenPath(path);
}

void OktDocumentController::OpenRecovered(const OktRecoveryStore::Entry& entry, OktRecoveredMapController::Action action)
{
    if (action == OktRecoveredMapController::kDoNothing)
        return;
    // With a known original path, each action but kOpenRecovered opens the original first. Unless
    // the action also deletes the copy, the recovered map is then opened beside it.
    const bool original = !entry.originalPath.empty() && action != OktRecoveredMapController::kOpenRecovered;
    if (original)
        OpenPath(entry.originalPath);
    if (action == OktRecoveredMapController::kOpenOriginalAndDeleteRecovered) {
        OktRecoveryStore::Remove(entry.id);
        return;
    }
    // The map's own file open already goes to the front instead; the copy stays for later.
    if (!original && !entry.originalPath.empty() && FindDocumentForPath(entry.originalPath) != nullptr)
        return;
    CktDocumentCreationContext context(CktApplication::Instance(), false, CString(), false, false, false, true);
    auto document = std::make_unique<OktMapDocument>(this);
    // The last argument is true when the recovered map is opened alone, and false when the
    // original was asked for as well.
    if (!document->ReadRecovered(entry.copyPath, entry.originalPath, entry.id, !original))
        return;
    Add(std::move(document));
}

// True means there was something to offer, even if the user dismissed the window; false means the
// store was empty.
bool OktDocumentController::OfferRecoveredMaps()
{
    std::vector<OktRecoveryStore::Entry> entries = OktRecoveryStore::List();
    if (entries.empty())
        return false;
    OktRecoveredMapController window(std::move(entries));
    // Any result but 1 leaves the recovery copies where they are.
    if (window.DoModal() != 1)
        return true;
    // Both lists share the row index. The entries are read back from the window because the local
    // vector was moved into it.
    for (size_t row = 0; row < window.GetEntries().size(); ++row)
        OpenRecovered(window.GetEntries()[row], window.RecoveredMaps()[row].action);
    return true;
}

// The file is read into a second document, which takes the place of the open one only when that
// read succeeds. After success the pointer passed in is dead, and callers must look the map up
// again.
bool OktDocumentController::RevertDocument(OktMapDocument* document)
{
    const std::string path = document->GetFilePath();
    auto reverted = std::make_unique<OktMapDocument>(this);
    // The open copy lets its lock go so that the file can be read again, and takes it back when
    // that fails; another user's lock is left alone.
    CktDocumentStorage* storage = document->GetInternalDocument()->GetStorage();
    const bool heldLock = storage != nullptr && storage->GetOpenMode() == CktDocumentStorage::kOpenModeLocked;
    if (heldLock)
        storage->ReleaseLock();
    if (!reverted->ReadFromPath(path)) {
        if (heldLock)
            storage->LockAfterSaveAs(CString(path.c_str()));
        CString message;
        message.Format(CString::StringFromResource(CFSTR("IDS_REVERT_FAILED")), CString(path.c_str()).GetNativeString());
        CktMessageBox::Show(message, uint32_t(CktMessageBox::kOk) | uint32_t(CktMessageBox::kIconWarning));
        return false;
    }
    // The old document leaves before the new one is added, so the list does not hold two maps with
    // one path. The reverted map goes to the end of the list.
    auto found = std::find_if(m_documents.begin(), m_documents.end(), [document](const auto& held) { return held.get() == document; });
    if (found != m_documents.end())
        m_documents.erase(found);
    Add(std::move(reverted));
    return true;
}

bool OktDocumentController::CloseDocument(OktMapDocument* document, bool ask)
{
    // A refusal changes nothing. With ask false the document goes without the question.
    if (ask && !document->CanClose())
        return false;
    auto found = std::find_if(m_documents.begin(), m_documents.end(), [document](const auto& held) { return held.get() == document; });
    if (found != m_documents.end()) {
        // Moved out of the list before it is destroyed, so anything its destructor sets off sees a
        // list that no longer contains it.
        std::unique_ptr<OktMapDocument> closing = std::move(*found);
        m_documents.erase(found);
        closing.reset();
    }
    // Runs after the document is gone, so the actions are judged by the maps that remain.
    OktApplicationDelegate::ValidateApplicationActions();
    return true;
}

bool OktDocumentController::CloseAll()
{
    // The back is fetched anew each round, as closing shortens the list. The first refused close
    // stops the loop, and maps closed before it stay closed: of three, if the second refuses, two
    // remain.
    while (!m_documents.empty()) {
        if (!CloseDocument(m_documents.back().get()))
            return false;
    }
    return true;
}

// Expects a path in the form CanonicalPath gives, since no resolving is done here.
OktMapDocument* OktDocumentController::FindDocumentForPath(const std::string& path) const
{
    for (const auto& document : m_documents) {
        if (!document->GetFilePath().empty() && document->GetFilePath() == path)
            return document.get();
    }
    return nullptr;
}

OktMapDocument* OktDocumentController::FindDocument(CktDocument* internal) const
{
    for (const auto& document : m_documents) {
        if (document->GetInternalDocument() == internal)
            return document.get();
    }
    return nullptr;
}

OktMapDocument* OktDocumentController::GetCurrentDocument() const
{
    // The active window decides. When none is active, as while another program is in front, the
    // map added last is used; null means no map is open.
    for (const auto& document : m_documents) {
        if (document->GetWindowController() != nullptr && document->GetWindowController()->GetWindow()->IsActive())
            return document.get();
    }
    return m_documents.empty() ? nullptr : m_documents.back().get();
}
