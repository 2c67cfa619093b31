/*
 * Ties the life of the application singleton to its parts: the constructor builds them, Startup
 * and Shutdown start and stop the XML service with both domains, and the destructor releases what
 * remains. Questions about documents go on to the host application and get an empty answer while
 * none is set. Events of subscribed documents and the activation changes made here meet in
 * Publish, which feeds the application's own publisher. Shutdown releases the domains, so Startup
 * must not follow it on the same object.
 */
#include "CktApplication.h"

#include "CktApplicationCommandBinder.h"
#include "CktApplicationOptions.h"
#include "CktApplicationTransformationManager.h"
#include "CktBusinessTypeManager.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCrossPlatformManager.h"
#include "CktCommandProcessor.h"
#include "CktDeleteOwned.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHostApplication.h"
#include "CktPathUtilities.h"
#include "CktVersionInfo.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlServiceFactory.h"
#include "SECRegistry.h"

#include <CoreFoundation/CFString.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

IMPLEMENT_RUNTIME_CLASS(CktApplication, CObject)

CktApplicationOptions* CktApplication::s_pOptions = nullptr;

namespace CktApplicationSupport {

// The constructor sets this itself, so a part that calls Instance while it is being built gets the
// object under construction instead of starting a second one.
CktApplication* s_pInstance = nullptr;

// Kept for the process once made: the types outlive every document that names them.
std::unique_ptr<CktBusinessTypeManager>& BusinessTypeManager()
{
    // Built empty on first use. CreateBusinessTypeManager fills it, while GetBusinessTypeManager
    // only looks and answers null when it is still empty.
    static std::unique_ptr<CktBusinessTypeManager> manager;
    return manager;
}

// Removes what the descriptor's folder holds, without following any link; false when something
// could not be removed.
bool RemoveFolderContents(int folder)
{
    // closedir closes the descriptor it was given, so the listing gets a duplicate and the
    // caller's descriptor stays usable for the calls below.
    DIR* listing = ::fdopendir(::dup(folder));
    if (listing == nullptr)
        return false;
    // A failure is remembered but does not end the loop, so as much as possible is removed.
    bool removed = true;
    while (dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info;
        // A link is judged as a link, not as its target, so it takes the plain unlinkat branch and
        // only the link itself goes.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = false;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            // O_NOFOLLOW is needed again here: if the entry became a link after fstatat, the open
            // fails and the link's target is not entered.
            const int child = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !RemoveFolderContents(child))
                removed = false;
            if (child >= 0)
                ::close(child);
            // This succeeds only on an empty folder, so it has to come after the recursion;
            // anything left inside makes the result false.
            if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0)
                removed = false;
        } else if (::unlinkat(folder, name.c_str(), 0) != 0) {
            removed = false;
        }
    }
    ::closedir(listing);
    return removed;
}

// Deletes the folder at path when it is a real folder (no link on the way) directly or deeper
// inside the root folder.
void DeleteFolderInside(const std::string& root, const std::string& path)
{
    char resolvedParent[PATH_MAX];
    // "/t/app/x" splits into the parent "/t/app" and the name "x". A path without a slash, or one
    // that ends in a slash, is left alone.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash + 1 >= path.size())
        return;
    const std::string name = path.substr(slash + 1);
    // These would name the parent itself or the folder above it, so the check of the parent below
    // would prove nothing about them.
    if (name == "." || name == "..")
        return;
    // The parent, with its links resolved, must be the root or lie inside it.
    if (::realpath(path.substr(0, slash).c_str(), resolvedParent) == nullptr)
        return;
    const std::string parent = resolvedParent;
    // The added slash keeps sibling names out: with the root "/t/app", the parent "/t/app/x"
    // passes and "/t/app2" does not. The parent is resolved, so the root must be given resolved
    // too.
    if (parent != root && parent.compare(0, root.size() + 1, root + "/") != 0)
        return;
    const int parentFolder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFolder < 0)
        return;
    // Opening by name below the parent's descriptor ties the check, the emptying and the final
    // unlinkat to the same parent folder. A link as the last component is refused.
    const int folder = ::openat(parentFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        // The result can be ignored: if something stayed behind, the unlinkat below fails on the
        // non-empty folder and leaves it in place.
        RemoveFolderContents(folder);
        ::close(folder);
        ::unlinkat(parentFolder, name.c_str(), AT_REMOVEDIR);
    }
    ::close(parentFolder);
}

}  // namespace CktApplicationSupport

CktApplication* CktApplication::Instance()
{
    // The test and the construction take no lock, so the first call has to finish before other
    // threads ask for the instance.
    if (CktApplicationSupport::s_pInstance == nullptr)
        CktApplicationSupport::s_pInstance = new CktApplication();
    return CktApplicationSupport::s_pInstance;
}

CktApplication* CktApplication::Existing()
{
    return CktApplicationSupport::s_pInstance;
}

CktApplication::CktApplication()
{
    // The instance is known before the parts that ask for it are made.
    CktApplicationSupport::s_pInstance = this;
    m_pDocumentDomain = std::make_unique<CktXmlDomain>();
    m_pSecondDomain = std::make_unique<CktXmlDomain>();
    // The binder receives this object while the processor, the publisher and the options are still
    // null, so its constructor cannot use them.
    m_pBinder = std::make_unique<CktApplicationCommandBinder>(this);
    m_pProcessor = std::make_unique<CktCommandProcessor>(nullptr);
    m_pPublisher = std::make_unique<CktEventPublisher>();
    m_pTransformationManager = std::make_unique<CktApplicationTransformationManager>();
    m_pCrossPlatformManager = std::make_unique<CktCrossPlatformManager>();
    m_pOptions = std::make_unique<CktApplicationOptions>();
    // A borrowed pointer: the unique_ptr owns the options. Code run by the constructors above
    // still gets null from GetOptions.
    s_pOptions = m_pOptions.get();
    CktVersionInfo::RunZipExceptionSelfTest();
}

// Releases the parts in the reverse order of their declaration, with the two domains last. After a
// Shutdown that released the domains, their two calls find nothing left to delete.
CktApplication::~CktApplication()
{
    CktDeleteOwned(m_pOptions);
    s_pOptions = nullptr;
    CktDeleteOwned(m_pCrossPlatformManager);
    CktDeleteOwned(m_pTransformationManager);
    CktDeleteOwned(m_pBinder);
    CktDeleteOwned(m_pProcessor);
    CktDeleteOwned(m_pPublisher);
    CktDeleteOwned(m_pDocumentDomain);
    CktDeleteOwned(m_pSecondDomain);
    m_pActiveDocument = nullptr;
    m_pHostApplication = nullptr;
}

void CktApplication::Publish(CktEvent* event)
{
    m_pPublisher->Publish(event);
}

void CktApplication::SetActiveDocument(CktDocument* document)
{
    // Activating the same document again sends no events. Going from A to B sends the deactivation
    // of A, while GetActiveDocument answers null, and then the activation of B, when it already
    // answers B.
    if (document == m_pActiveDocument)
        return;
    if (m_pActiveDocument != nullptr)
        ClearActiveDocument(m_pActiveDocument);
    m_pActiveDocument = document;
    // The event lives on the stack and is valid only during the Publish call, so a subscriber must
    // not keep its address.
    CktEvent activated(kEventDocumentActivated, document);
    Publish(&activated);
}

void CktApplication::ClearActiveDocument(CktDocument* document)
{
    // Closing a document in the background ends here, so the active one keeps its state and no
    // event is sent.
    if (document == nullptr || document != m_pActiveDocument)
        return;
    // Cleared before publishing, so a subscriber that asks for the active document during the
    // event no longer gets this one.
    m_pActiveDocument = nullptr;
    CktEvent deactivated(kEventDocumentDeactivated, document);
    Publish(&deactivated);
}

void CktApplication::OnDocumentClosed(CktDocument* document)
{
    ClearActiveDocument(document);
}

void CktApplication::OnDocumentEvent(CktEvent* event, void* context)
{
    // The context is the application pointer passed by SubscribeToDocument. The same event object
    // goes on, not a copy.
    static_cast<CktApplication*>(context)->Publish(event);
}

void CktApplication::SubscribeToDocument(CktDocument* document)
{
    document->GetEventPublisher()->Subscribe(this, &CktApplication::OnDocumentEvent, kEventAny);
}

CktDocument* CktApplication::OpenDocument(const CString& url)
{
    return m_pHostApplication != nullptr ? m_pHostApplication->OpenDocument(url) : nullptr;
}

uint32_t CktApplication::GetDocumentCount() const
{
    // Zero without a host keeps loops over the documents, such as the one in IsDocumentOpen, from
    // running.
    return m_pHostApplication != nullptr ? m_pHostApplication->GetDocumentCount() : 0;
}

CktDocument* CktApplication::GetDocument(uint32_t index) const
{
    return m_pHostApplication != nullptr ? m_pHostApplication->GetDocument(index) : nullptr;
}

bool CktApplication::IsDocumentOpen(const CktDocument* document) const
{
    if (document == nullptr)
        return false;
    // The index is tested before it is lowered: a count of 3 visits 2, 1 and 0, and a count of 0
    // never enters the body although the type is unsigned. The pointer is only compared, never
    // dereferenced.
    for (uint32_t index = GetDocumentCount(); index-- > 0;) {
        if (GetDocument(index) == document)
            return true;
    }
    return false;
}

CktDocument* CktApplication::FindDocumentByPath(const CString&) const
{
    return nullptr;
}

void CktApplication::ReportXmlError(const CString& message)
{
    CString caption;
    caption.LoadString(CFSTR("IDS_XML_ERROR"));
    if (m_pHostApplication != nullptr)
        m_pHostApplication->ShowExceptionDialog(caption, message);
    else
        std::fprintf(stderr, "%s: %s\n", caption.GetUTF8().c_str(), message.GetUTF8().c_str());
}

bool CktApplication::Startup(uint32_t mode)
{
    // Other modes have nothing to start and count as success. CreateBusinessTypeManager and
    // Shutdown test the same three values, so the sets have to stay equal.
    if (mode != 1 && mode != 2 && mode != 5)
        return true;
    bool started = true;
    try {
        // The service comes before the domains. An exception skips the steps after it, so when the
        // first domain fails the second is not started either.
        CktXmlServiceFactory::Startup();
        m_pDocumentDomain->Startup();
        m_pSecondDomain->Startup();
    } catch (const CktXmlException& exception) {
        ReportXmlError(exception.GetMessage());
        started = false;
    }
    // Runs after a failed start as well, because the caller may go on despite the false answer.
    m_pTransformationManager->LoadPackages();
    return started;
}

bool CktApplication::CreateBusinessTypeManager(uint32_t mode)
{
    if (mode != 1 && mode != 2 && mode != 5)
        return true;
    auto& manager = CktApplicationSupport::BusinessTypeManager();
    if (manager == nullptr) {
        // The manager is stored before its types are registered, so code that runs during the
        // registration can already reach it through GetBusinessTypeManager.
        manager = std::make_unique<CktBusinessTypeManager>();
        manager->RegisterBuiltInBusinessTypes();
    }
    return true;
}

CktBusinessTypeRegistry* CktApplication::GetBusinessTypeManager()
{
    const auto& manager = CktApplicationSupport::BusinessTypeManager();
    return manager != nullptr ? manager->GetRegistry() : nullptr;
}

CString CktApplication::GetApplicationTemporaryFolder()
{
    CString folder = CktPathUtilities::GetTempFolder();
    CString name;
    // The user id keeps users who share a temporary folder apart: user 501 gets a name ending in
    // "-501".
    name.Format(CString(u"ThoughtLoom-%u"), static_cast<unsigned>(::getuid()));
    return CktPathUtilities::AppendToPath(folder, name);
}

bool CktApplication::DeleteTemporaryAttachmentFiles()
{
    char resolved[PATH_MAX];
    const std::string folder = GetApplicationTemporaryFolder().GetUTF8();
    // Fails when the folder does not exist, and then there is nothing to delete. The resolved form
    // is needed as the root because DeleteFolderInside compares it with resolved parents; on macOS
    // "/tmp" resolves to "/private/tmp".
    if (::realpath(folder.c_str(), resolved) == nullptr)
        return true;
    struct stat info;
    // The folder itself must be ours, not a link or someone else's folder.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return true;
    SECRegistry registry;
    CString recorded;
    if (!registry.GetStringValue(u"ToBeDeletedFiles", recorded))
        return true;
    // One path per line.
    int position = 0;
    // The loop ends at an empty token or a negative position. DeleteFolderInside judges each path
    // by itself, so one that is refused does not stop those after it.
    for (CString path = recorded.Tokenize(CString(u"\n"), position); position >= 0 && !path.IsEmpty();
         path = recorded.Tokenize(CString(u"\n"), position))
        CktApplicationSupport::DeleteFolderInside(resolved, path.GetUTF8());
    return true;
}

void CktApplication::PurgeXml()
{
    // Nothing is left to purge once the domains are shut down.
    if (m_pDocumentDomain == nullptr || m_pSecondDomain == nullptr)
        return;
    m_pDocumentDomain->PurgeAllPoolsToGarbage();
    m_pSecondDomain->PurgeAllPoolsToGarbage();
    m_pDocumentDomain->FreeAllGrabage();
    m_pSecondDomain->FreeAllGrabage();
}

void CktApplication::Stop(uint32_t /*mode*/)
{
}

void CktApplication::Shutdown(uint32_t mode)
{
    if (mode != 1 && mode != 2 && mode != 5)
        return;
    try {
        // Undoes Startup backwards: the transformations, then each domain, then the service the
        // domains were started on. An exception skips the remaining steps, and a domain not yet
        // released is left to the destructor. The null checks let a second call pass over domains
        // that are gone.
        m_pTransformationManager->Clear();
        if (m_pDocumentDomain != nullptr) {
            m_pDocumentDomain->Shutdown();
            CktDeleteOwned(m_pDocumentDomain);
        }
        if (m_pSecondDomain != nullptr) {
            m_pSecondDomain->Shutdown();
            CktDeleteOwned(m_pSecondDomain);
        }
        CktXmlServiceFactory::Shutdown();
    } catch (const CktXmlException& exception) {
        ReportXmlError(exception.GetMessage());
    }
}
