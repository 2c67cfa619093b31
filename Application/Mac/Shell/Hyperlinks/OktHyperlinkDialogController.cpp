/*
 * Translates between a link's URL string and the fields of a dialog with four panes: web page,
 * topic, file or folder, and email. BeginSheet resets the fields and fills them from the string,
 * OkButtonAction builds a link from the chosen pane and writes its string back, and End passes the
 * outcome to the delegate before clearing the state. The topic pane shows this map or another one
 * loaded for browsing; both are reached through the root entry and an index path, which are reset
 * together. RunOnSelection sets the string and the delegate before running the dialog, and
 * ApplyToSelection turns the answer into a command.
 */
#include "OktHyperlinkDialogController.h"

#include "CktAutoDocument.h"
#include "CktBookmarkHyperlink.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktFileURL.h"
#include "CktId.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktMailToURL.h"
#include "CktMessageBox.h"
#include "CktOpenBookmarkCommand.h"
#include "CktTopic.h"
#include "CktURLHyperlink.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktTopic.h"

#include <CoreFoundation/CFString.h>

OktHyperlinkDialogController::OktHyperlinkDialogController(GtkWindow* mainWindow, CktDocument* document)
    : m_mainWindow(mainWindow), m_document(document)
{
}

OktHyperlinkDialogController::~OktHyperlinkDialogController()
{
    // The entries refer to the other map's topics: they go first.
    m_labeledTopics.clear();
    // Done in the body because members are destroyed after it, so the entries are gone before the
    // loaded map whatever the order of declaration.
    m_rootTopic.reset();
}

void OktHyperlinkDialogController::BeginSheet()
{
    // A name left from an earlier topic link must not name a link of another kind.
    m_selectedTopicName.Empty();
    const bool holdsLink = !m_hyperlinkString.IsEmpty();
    SetTopicFilePathString(CString());
    // Needed even after the call above, which returns early when no other map was being browsed
    // and then leaves the topic tree as End cleared it.
    SetRootTopicTo(m_document);
    m_removeEnabled = holdsLink;
    m_webpageURLString.Empty();
    m_fileFolderPathString.Empty();
    m_emailAddressString.Empty();
    m_emailSubjectString.Empty();
    if (!holdsLink)
        m_linkToPopupIndex = kWebPagePane;
    else
        FillFromLink();
}

void OktHyperlinkDialogController::FillFromLink()
{
    // A string that gives no link leaves the fields empty and the pane as it was last chosen.
    std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromURL(m_document, m_hyperlinkString));
    if (link == nullptr)
        return;
    switch (link->GetHyperlinkKind()) {
    case CktHyperlink::kURLKind: {
        // The kind decides the static casts in this switch, so each case must match the class that
        // reports it. A link without a URL ends up on the web page pane with an empty field.
        const CktURL* url = static_cast<CktURLHyperlink*>(link.get())->GetURL();
        if (url != nullptr && url->GetURLType() == CktURL::kMailURL) {
            // The address and subject come with their escapes replaced once; a second pass would
            // turn a written "%41" into "A".
            const auto* mail = static_cast<const CktMailToURL*>(url);
            m_emailAddressString = mail->GetAddress();
            m_emailSubjectString = mail->GetSubject();
            m_linkToPopupIndex = kEmailPane;
        } else {
            m_webpageURLString = url != nullptr ? url->GetString() : CString();
            m_linkToPopupIndex = kWebPagePane;
        }
        break;
    }
    case CktHyperlink::kFilePathKind: {
        auto* file = static_cast<CktFilePathHyperlink*>(link.get());
        std::unique_ptr<CktFileURL> url(file->CreateURLRef());
        // The path comes from the file URL when one can be made, otherwise from the link's own
        // absolute path.
        m_fileFolderPathString = url != nullptr ? url->GetFileSystemPath() : file->GetAbsolutePath();
        m_fileAbsoluteCheckboxState = file->IsAbsolute() ? 1 : 0;
        m_linkToPopupIndex = kFileOrFolderPane;
        break;
    }
    case CktHyperlink::kBookmarkKind: {
        auto* bookmark = static_cast<CktBookmarkHyperlink*>(link.get());
        // A link into this map carries the map's own path: it is browsed as this map.
        const CString path = bookmark->GetFilePath();
        // Has to come before the selection is worked out, because changing the map rebuilds the
        // tree and clears the index path. If the other map can't be opened, this map stays the one
        // browsed.
        if (!path.IsEmpty() && (m_document == nullptr || path != m_document->GetPath()))
            SetTopicFilePathString(path);
        CString bookmarkName, identity;
        CktBookmarkHyperlink::ParsePointer(bookmark->GetPointer(), bookmarkName, identity);
        // {0} is the fallback when the target isn't found: the root entry in the tree, or the
        // first entry in the labelled list.
        std::vector<int32_t> selection{0};
        // A pointer with an identity is looked up by id in the whole tree; one without is matched
        // by name among the labelled topics. The checkbox is set to suit, since it decides how the
        // index path is read.
        if (!identity.IsEmpty()) {
            SetShowOnlyLabeledCheckboxState(0);
            CktDocument* browsed = m_rootTopic != nullptr ? m_rootTopic->GetInternalDocument() : nullptr;
            CktDataModelObject* object = browsed != nullptr ? browsed->FindDataModelObjectById(CktId(identity)) : nullptr;
            // The id may belong to an object that is not a topic, so the class is checked before
            // the cast.
            if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)) {
                if (auto found = m_rootTopic->IndexPathForTopic(static_cast<CktTopic*>(object), {0}))
                    selection = *found;
            }
        } else {
            SetShowOnlyLabeledCheckboxState(1);
            const std::vector<std::unique_ptr<OktTopic>>& labeled = GetLabeledTopics();
            for (size_t index = 0; index < labeled.size(); ++index) {
                if (labeled[index]->GetLabel() == bookmarkName) {
                    selection = {static_cast<int32_t>(index)};
                    break;
                }
            }
        }
        // Assigned last, as switching the checkbox above clears the selection.
        m_topicSelectionIndexPath = selection;
        m_linkToPopupIndex = kTopicPane;
        break;
    }
    default:
        break;
    }
}

void OktHyperlinkDialogController::SetRootTopicTo(CktDocument* document)
{
    // The labelled entries, their built flag and the index path all belong to the old tree, so
    // they go before the root is replaced. A null map gives a tree without a topic.
    m_labeledTopics.clear();
    m_labeledTopicsBuilt = false;
    m_topicSelectionIndexPath.clear();
    m_rootTopic = OktTopic::TopicWithTopic(document != nullptr ? document->GetCentralTopic() : nullptr);
}

bool OktHyperlinkDialogController::SetTopicFilePathString(const CString& path)
{
    // Asking again for the map already shown keeps the loaded copy and the selection. A path
    // counts as already shown only while its map is loaded.
    if (path == m_topicFilePathString && (path.IsEmpty() || m_autoDocument != nullptr))
        return true;
    // The tree goes back to this map before the other one is released, because its entries refer
    // to that map's topics. A failure further down therefore leaves the dialog browsing this map.
    SetRootTopicTo(m_document);
    m_autoDocument.reset();
    m_topicFilePathString.Empty();
    if (path.IsEmpty())
        return true;
    // Held locally until it proves to have a central topic; otherwise it is dropped on return and
    // no member has changed.
    auto other = std::make_unique<CktAutoDocument>(path, true, false, false, false, false, nullptr, true);
    CktDocument* document = other->GetDocument();
    if (document == nullptr || document->GetCentralTopic() == nullptr)
        return false;
    m_autoDocument = std::move(other);
    m_topicFilePathString = path;
    SetRootTopicTo(document);
    return true;
}

void OktHyperlinkDialogController::SetThisOrOtherMapRadioIndex(int32_t index)
{
    // Index 0 returns to this map at once. Index 1 only starts the chooser and does nothing when
    // none is set.
    if (index == 0)
        SetTopicFilePathString(CString());
    else if (index == 1 && m_chooseOtherMap)
        m_chooseOtherMap();
}

bool OktHyperlinkDialogController::IsAcceptableOtherMap(const std::vector<std::string>& paths) const
{
    // Rejects a single choice equal to this map's own path. A map without a path has nothing to
    // compare, so any choice is accepted.
    return !(paths.size() == 1 && m_document != nullptr && !m_document->GetPath().IsEmpty()
             && CString(paths.front().c_str()) == m_document->GetPath());
}

const std::vector<std::unique_ptr<OktTopic>>& OktHyperlinkDialogController::GetLabeledTopics()
{
    if (!m_labeledTopicsBuilt) {
        // The flag is set separately from the list, so a map without labelled topics is not
        // searched again on each call. SetRootTopicTo and End reset it.
        m_labeledTopicsBuilt = true;
        CktDocument* document = m_rootTopic != nullptr ? m_rootTopic->GetInternalDocument() : nullptr;
        if (document != nullptr) {
            // The command serves only to list the bookmarks and is not processed. The entries hide
            // their subtopics, which makes the list flat and lets one index select an entry.
            CktOpenBookmarkCommand list(document, CString(), false);
            for (const CktTopicBookmarkInfo& info : list.GetBookmarks()) {
                auto entry = std::make_unique<OktTopic>(info.topic);
                entry->SetLabelString(info.bookmarkName);
                entry->SetHidesSubTopics(true);
                m_labeledTopics.push_back(std::move(entry));
            }
        }
    }
    return m_labeledTopics;
}

void OktHyperlinkDialogController::SetShowOnlyLabeledCheckboxState(int32_t state)
{
    // An index path means different things in the two views: {2} is the third labelled topic, but
    // in the tree the first index must be 0. It is therefore dropped when the view changes and
    // kept when the state is the same.
    if (state != m_showOnlyLabeledCheckboxState)
        m_topicSelectionIndexPath.clear();
    m_showOnlyLabeledCheckboxState = state;
}

std::vector<OktTopic*> OktHyperlinkDialogController::GetTopicBrowserContent()
{
    // The pointers are borrowed from the dialog and are valid until the tree is reset or the
    // dialog ends.
    std::vector<OktTopic*> content;
    if (m_showOnlyLabeledCheckboxState == 1) {
        for (const std::unique_ptr<OktTopic>& entry : GetLabeledTopics())
            content.push_back(entry.get());
    } else if (m_rootTopic != nullptr) {
        content.push_back(m_rootTopic.get());
    }
    return content;
}

OktTopic* OktHyperlinkDialogController::GetSelectedEntry()
{
    // In the labelled list the path has exactly one index, so {1} is the second entry. In the tree
    // it starts at the root: {0, 2, 1} is the root's third subtopic and then that one's second.
    // Paths that don't fit give null.
    const std::vector<int32_t>& path = m_topicSelectionIndexPath;
    if (path.empty() || path.front() < 0)
        return nullptr;
    if (m_showOnlyLabeledCheckboxState == 1) {
        const std::vector<std::unique_ptr<OktTopic>>& labeled = GetLabeledTopics();
        return path.size() == 1 && static_cast<size_t>(path.front()) < labeled.size() ? labeled[static_cast<size_t>(path.front())].get()
                                                                                       : nullptr;
    }
    if (path.front() != 0)
        return nullptr;
    OktTopic* entry = m_rootTopic.get();
    // The leading 0 stands for the root, so the walk starts at depth 1. An index out of range
    // makes the entry null, which ends the loop and becomes the answer.
    for (size_t depth = 1; entry != nullptr && depth < path.size(); ++depth) {
        const std::vector<std::unique_ptr<OktTopic>>* subTopics = entry->GetSubTopics();
        const int32_t index = path[depth];
        entry = subTopics != nullptr && index >= 0 && static_cast<size_t>(index) < subTopics->size() ? (*subTopics)[static_cast<size_t>(index)].get()
                                                                                                    : nullptr;
    }
    return entry;
}

bool OktHyperlinkDialogController::IsOkButtonEnabled()
{
    switch (m_linkToPopupIndex) {
    case kWebPagePane:
        return !m_webpageURLString.IsEmpty();
    case kTopicPane:
        return !GetTopicBrowserContent().empty() && GetSelectedEntry() != nullptr;
    case kFileOrFolderPane:
        return !m_fileFolderPathString.IsEmpty();
    case kEmailPane:
        return !m_emailAddressString.IsEmpty();
    default:
        return false;
    }
}

OktTopic* OktHyperlinkDialogController::SelectedTopicForLink()
{
    // Falls back to the root entry when nothing valid is selected, so the result is null only
    // without a tree.
    OktTopic* entry = GetSelectedEntry();
    return entry != nullptr ? entry : m_rootTopic.get();
}

bool OktHyperlinkDialogController::OkButtonAction()
{
    const CString folder = m_document != nullptr ? m_document->GetFolder() : CString();
    std::unique_ptr<CktHyperlink> link;
    switch (m_linkToPopupIndex) {
    case kWebPagePane: {
        // Trimmed on a copy, so the field keeps what was typed if the address is refused. Trimming
        // comes before the scheme test, so that surrounding blanks don't affect it; text without a
        // scheme is taken as http.
        CString text = m_webpageURLString;
        text.Trim();
        if (!CktURL::HasScheme(text))
            text = CString(u"http://") + text;
        CktURL* url = CktURL::Create(folder, text);
        if (url == nullptr) {
            CktMessageBox::Show(CString::StringFromResource(CFSTR("IDS_HYPERLINK_INVALID_WEB_ADDRESS")),
                                static_cast<uint32_t>(CktMessageBox::kOk) | CktMessageBox::kIconWarning);
            // The only path that answers false: End is not called, so the fields and the delegate
            // stay in place for another try.
            return false;
        }
        link = std::make_unique<CktURLHyperlink>(url);
        break;
    }
    case kTopicPane:
        if (OktTopic* entry = SelectedTopicForLink()) {
            // ApplyToSelection later hands this name to the command. The other panes don't set it,
            // so for them it stays empty from BeginSheet.
            m_selectedTopicName = entry->GetTitle();
            link.reset(CktBookmarkHyperlink::CreateForTopic(entry->GetTopic()));
        }
        break;
    case kFileOrFolderPane:
        link.reset(CktFilePathHyperlink::Create(folder, m_fileFolderPathString, CString()));
        if (link != nullptr)
            static_cast<CktFilePathHyperlink*>(link.get())->SetAbsolute(m_fileAbsoluteCheckboxState == 1);
        break;
    case kEmailPane: {
        CString text = CString(u"mailto:") + m_emailAddressString;
        // The subject part is added only when there is a subject, so the link otherwise consists
        // of the scheme and the address.
        if (!m_emailSubjectString.IsEmpty())
            text += CString(u"?subject=") + m_emailSubjectString;
        if (CktURL* url = CktURL::Create(folder, text))
            link = std::make_unique<CktURLHyperlink>(url);
        break;
    }
    default:
        break;
    }
    // Stored before End, because the delegate reads the string from the dialog.
    if (link != nullptr)
        m_hyperlinkString = link->GetURLString();
    End(kEndOk);
    return true;
}

void OktHyperlinkDialogController::End(int32_t code)
{
    // Taken out of the member before the call, so the delegate runs at most once even if it ends
    // the dialog again. The member is set to null explicitly because a moved-from value need not
    // be empty.
    Delegate delegate = std::move(m_delegate);
    m_delegate = nullptr;
    if (delegate)
        delegate(*this, code);
    // Cleared after the delegate, which still needs the link string. The entries and the root go
    // before the loaded map they refer to.
    m_labeledTopics.clear();
    m_labeledTopicsBuilt = false;
    m_rootTopic.reset();
    m_autoDocument.reset();
    m_topicFilePathString.Empty();
    m_hyperlinkString.Empty();
}

OktHyperlinkDialogController* OktHyperlinkDialogController::ForDocument(CktDocument* document)
{
    OktApplicationDelegate* application = OktApplicationDelegate::Get();
    OktDocumentController* documents = application != nullptr ? application->GetDocumentController() : nullptr;
    if (documents == nullptr || document == nullptr)
        return nullptr;
    // Finds the dialog belonging to the map's window; the caller does not own it. The answer is
    // null when the map has no window controller.
    for (const std::unique_ptr<OktMapDocument>& each : documents->GetDocuments()) {
        if (each->GetInternalDocument() == document && each->GetWindowController() != nullptr)
            return each->GetWindowController()->GetHyperlinkDialogController();
    }
    return nullptr;
}

void OktHyperlinkDialogController::RunOnSelection(CktDocument* document)
{
    // This command is not processed: it tells whether the selection can take a link and which link
    // it has now.
    CktInsertHyperlinkCommand current(document);
    if (!current.CanExecute())
        return;
    // Keeps a dialog made here alive until the function returns. It is used for a map without a
    // window's dialog and has no parent window.
    std::unique_ptr<OktHyperlinkDialogController> own;
    OktHyperlinkDialogController* sheet = ForDocument(document);
    if (sheet == nullptr) {
        own = std::make_unique<OktHyperlinkDialogController>(nullptr, document);
        sheet = own.get();
    }
    sheet->SetHyperlinkString(current.GetHyperlink() != nullptr ? current.GetHyperlink()->GetURLString() : CString());
    sheet->SetDelegate([document](OktHyperlinkDialogController& ended, int32_t code) { ApplyToSelection(document, ended, code); });
    sheet->RunSheet();
}

void OktHyperlinkDialogController::ApplyToSelection(CktDocument* document, const OktHyperlinkDialogController& sheet, int32_t code)
{
    // Codes other than OK and remove, such as a cancelled dialog, leave the map unchanged.
    if (code != kEndOk && code != kEndRemove)
        return;
    CktInsertHyperlinkCommand command(document);
    if (code == kEndRemove) {
        // A null link is how the command is told to take the link away.
        command.SetHyperlink(nullptr);
    } else {
        // The link is made anew from the string for this map. If that fails, the selection keeps
        // its present link.
        CktHyperlink* link = CktHyperlink::CreateFromURL(document, sheet.GetHyperlinkString());
        if (link == nullptr)
            return;
        command.SetHyperlink(link);
        command.SetCachedName(sheet.GetSelectedTopicName());
    }
    // Asked again with the link set, since the earlier check in RunOnSelection was made on a
    // different command before the dialog ran.
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
}
