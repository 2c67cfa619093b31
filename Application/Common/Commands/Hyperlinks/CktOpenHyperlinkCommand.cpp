/*
 * Follows a link by its kind. Execute calls the link's Open with this command, and the link calls
 * back OpenURL, OpenFile or OpenTopic. Files and "file" URLs are reduced to an absolute path and
 * go through OpenPath, which joins the other URLs in OpenAddress; that is where the launch check
 * and the call to the host sit. Topic links instead run a CktOpenBookmarkCommand on this document
 * or on the one they name.
 */
#include "CktOpenHyperlinkCommand.h"

#include "CktApplication.h"
#include "CktBookmarkHyperlink.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktFileURL.h"
#include "CktHostApplication.h"
#include "CktHyperlink.h"
#include "CktLaunchSafety.h"
#include "CktOpenBookmarkCommand.h"
#include "CktPathUtilities.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"
#include "SECFileSystem.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktOpenHyperlinkCommand, CktCommand)

CktOpenHyperlinkCommand::CktOpenHyperlinkCommand(CktDocument* document)
    : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_HYPERLINK"));
    if (document == nullptr)
        return;
    CktSelectionCommand selection(document);
    // The cast gives null when there is no primary topic or it is not a CktTopic, and the command
    // then has no link and cannot execute.
    m_pTopic = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
    if (m_pTopic != nullptr) {
        m_pHyperlink = CktHyperlink::CreateFromHyperlinkProperty(document, m_pTopic->FindHyperlinkProperty());
        m_ownsHyperlink = true;
    }
}

// m_ownsHyperlink stays false, so the caller must keep the link alive until the command has run
// and delete it afterwards.
CktOpenHyperlinkCommand::CktOpenHyperlinkCommand(CktDocument* document, CktHyperlink* hyperlink)
    : CktCommand(document), CktObjectModelCommand(this), m_pHyperlink(hyperlink)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_HYPERLINK"));
}

CktOpenHyperlinkCommand::CktOpenHyperlinkCommand(CktDocument* document, const CString& address)
    : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_HYPERLINK"));
    if (!address.IsEmpty()) {
        m_pHyperlink = CktHyperlink::CreateFromAddress(document, address);
        m_ownsHyperlink = true;
    }
}

CktOpenHyperlinkCommand::~CktOpenHyperlinkCommand()
{
    // Links made by the other two constructors are freed here; one passed in is left alone.
    if (m_ownsHyperlink)
        delete m_pHyperlink;
}

void CktOpenHyperlinkCommand::Execute()
{
    if (m_pHyperlink != nullptr)
        m_pHyperlink->Open(this);
}

bool CktOpenHyperlinkCommand::OpenAddress(const CString& url)
{
    // Every link, attachment and notes link reaches the desktop here, past the one check.
    if (!CktLaunchSafety::MayHandOver(url))
        return false;
    CktHostApplication* host = CktApplication::Instance()->GetHostApplication();
    if (host == nullptr)
        return false;
    // Just the missing application is reported to the user here; other failures show up only as a
    // false result.
    const int32_t result = host->OpenUrl(url);
    if (result == CktHostApplication::kOpenUrlNoApplication) {
        // The address as the user wrote it: a file by its path, any other link unescaped.
        CString shown = CktLaunchSafety::LocalFilePath(url);
        if (shown.IsEmpty())
            shown = CktURL::ReplacePercentEscapes(url);
        // If unescaping leaves nothing, the raw URL is shown, so the message still names the link.
        if (shown.IsEmpty())
            shown = url;
        CString text;
        text.Format(CString::StringFromResource(CFSTR("IDS_NO_APPLICATION_FOR_LINK")), shown.GetNativeString());
        host->MessageBox(text, CktHostApplication::kMessageBoxWarning);
    }
    return result == CktHostApplication::kOpenUrlSucceeded;
}

bool CktOpenHyperlinkCommand::OpenPath(const CString& path)
{
    // A relative path is refused rather than resolved against the process's current directory.
    if (!CktPathUtilities::IsAbsoluteFilename(path))
        return false;
    // The URL is told whether the path is a directory, which is looked up on disk at this moment.
    // Going through a URL gives plain paths the same check as links.
    std::unique_ptr<CktFileURL> url(CktFileURL::CreateFromPath(path, SECFileSystem().DirectoryExists(path)));
    return OpenAddress(url->GetAbsoluteString());
}

void CktOpenHyperlinkCommand::OpenURL(CktURLHyperlink* link)
{
    if (link == nullptr || link->GetURL() == nullptr)
        return;
    const CString text = link->GetURL()->GetString();
    // A file given as a URL opens under the rules of files.
    if (CktURL::GetSchemeOf(text) == u"file") {
        // The document's folder is passed as the base for the file text; without a document the
        // base is empty.
        std::unique_ptr<CktFileURL> file(
            CktFileURL::CreateFromFileURLText(m_pDocument != nullptr ? m_pDocument->GetFolder() : CString(), text));
        if (file != nullptr)
            OpenPath(file->GetFileSystemPath());
        return;
    }
    // A text without a scheme is dropped, so it never reaches the host as an address.
    if (CktURL::HasScheme(text))
        OpenAddress(text);
}

void CktOpenHyperlinkCommand::OpenFile(CktFilePathHyperlink* link)
{
    if (link != nullptr)
        OpenPath(link->GetAbsolutePath());
}

void CktOpenHyperlinkCommand::OpenTopic(CktBookmarkHyperlink* link)
{
    if (link == nullptr)
        return;
    // A link without a file path points into this document, so no map has to be opened.
    if (link->IsWithoutFilePath()) {
        CktOpenBookmarkCommand open(m_pDocument, link->GetPointer(), false);
        CktCommand::Process(&open);
        return;
    }
    const CString path = link->GetFilePath();
    // Anything but an absolute path to a map document is ignored, so a topic link cannot be used
    // to open other kinds of files.
    if (!CktPathUtilities::IsAbsoluteFilename(path) || !CktBookmarkHyperlink::HasMapDocumentExtension(path))
        return;
    CktDocument* target = nullptr;
    // A link that spells out the path of the current document is treated as internal, and the
    // document is not opened a second time.
    if (m_pDocument != nullptr && CktPathUtilities::AreFilenamesEqual(m_pDocument->GetPath(), path)) {
        target = m_pDocument;
    } else {
        std::unique_ptr<CktFileURL> url(CktFileURL::CreateFromPath(path, false));
        target = CktApplication::Instance()->OpenDocument(url->GetAbsoluteString());
    }
    // The map could not be opened, so there is no document to search for the topic.
    if (target == nullptr)
        return;
    CktOpenBookmarkCommand open(target, link->GetPointer(), false);
    // The bookmark command belongs to the target document, so for another map it is processed in
    // that document instead of this one.
    if (target == m_pDocument)
        CktCommand::Process(&open);
    else
        CktCommand::ProcessInDocument(&open);
}
