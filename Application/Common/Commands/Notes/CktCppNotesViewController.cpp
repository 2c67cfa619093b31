/*
 * Keeps a notes pane in step with the selected topic and turns the pane's text back into stored
 * notes. Loading passes the topic's XHTML through a memory file and the reader to the host; saving
 * goes through a CktSetNotesCommand, with WriteNotes converting the host's text. The topic is kept
 * as an id and looked up on each use, so a deleted topic is found missing instead of leaving a
 * stale pointer. Events refresh the title and the text, but a save in progress holds off the text
 * reload.
 */
#include "CktCppNotesViewController.h"

#include "CMemFile.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesImageProvider.h"
#include "CktNotesImageStore.h"
#include "CktNotesPermissionsProperty.h"
#include "CktNotesViewHost.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktNotesXhtmlWriter.h"
#include "CktSelectionCommand.h"
#include "CktSetNotesCommand.h"
#include "CktSpellingCheckerOptions.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktXmlException.h"

#include <CoreFoundation/CFString.h>

#include <vector>

namespace {

// Clears the saving flag on every way out.
class NotesSavingFlag {
public:
    explicit NotesSavingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~NotesSavingFlag() { m_flag = false; }
    // A copy would clear the flag when it died, while the save was still running.
    NotesSavingFlag(const NotesSavingFlag&) = delete;
    NotesSavingFlag& operator=(const NotesSavingFlag&) = delete;

private:
    bool& m_flag;
};

std::string NotesPreviewText(const CktNotesRichText& text)
{
    std::string plain = text.GetPlainText();
    const std::string replacement = "\xEF\xBF\xBC";
    // The search resumes at the same offset, because the erase moves the following text up to it;
    // two adjacent occurrences are therefore both removed.
    for (size_t at = plain.find(replacement); at != std::string::npos; at = plain.find(replacement, at))
        plain.erase(at, replacement.size());
    return plain;
}

}  // namespace

CktCppNotesViewController::CktCppNotesViewController(CktDocument* document, CktNotesViewHost* host)
    : m_pDocument(document), m_pHost(host)
{
}

CktCppNotesViewController::~CktCppNotesViewController()
{
    // The publisher holds this object as callback context, so the subscription must end before the
    // object does.
    Unsubscribe();
}

CktTopic* CktCppNotesViewController::GetCurrentTopic() const
{
    // The id means something only while m_hasTopic is set; it is not reset when the topic is
    // cleared.
    if (!m_hasTopic || m_pDocument == nullptr)
        return nullptr;
    CktDataModelObject* object = m_pDocument->FindDataModelObjectById(m_topicId);
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

void CktCppNotesViewController::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (visible) {
        Subscribe();
        ShowSelectedTopicsNotes();
    } else {
        // Hiding does not save. The null topic loads an empty text into the pane, so an edit to be
        // kept must be saved before this call.
        Unsubscribe();
        SetCurrentTopic(nullptr);
        UpdateTopicTitle();
    }
}

void CktCppNotesViewController::SetCurrentTopic(CktTopic* topic)
{
    // A null current topic means either that none is set or that the one shown was deleted. In the
    // second case m_hasTopic is still true, so passing null goes on and clears the pane.
    if (topic == GetCurrentTopic() && (topic != nullptr || !m_hasTopic))
        return;
    m_hasTopic = topic != nullptr;
    // Each newly shown topic gets its own deletion message.
    m_deletionReported = false;
    if (topic != nullptr)
        m_topicId = topic->GetObjectId();
    LoadNotes();
}

void CktCppNotesViewController::LoadNotes()
{
    CktTopic* topic = GetCurrentTopic();
    // Starts as true for any topic, and reading can only lower it. A topic without notes thus
    // shows an empty pane that can be typed into.
    bool editable = topic != nullptr;
    const CktNotesRichText text = LoadTopicNotes(topic, editable);
    m_pHost->SetRichText(text);
    m_pHost->SetEditable(editable);
}

CktNotesRichText CktCppNotesViewController::LoadTopicNotes(CktTopic* topic, bool& editable)
{
    // Passes the member map, the same one that WriteNotes later gives to the image store.
    return ReadTopicNotes(topic, m_imageMap, editable);
}

CktNotesRichText CktCppNotesViewController::ReadTopicNotes(CktTopic* topic, CktNotesXhtmlReader::ImageMap& imageMap, bool& editable)
{
    CktNotesRichText text;
    CktNotesGroupProperty* notes = topic != nullptr ? topic->FindNotesGroupProperty() : nullptr;
    if (notes == nullptr)
        return text;
    CktNotesPermissionsProperty* permissions = notes->GetNotesPermissionsProperty();
    if (permissions != nullptr && permissions->m_readOnly.GetValue())
        editable = false;
    CktNotesXhtmlDataProperty* xhtml = notes->FindNotesXhtmlDataProperty();
    if (xhtml == nullptr || xhtml->IsEmpty())
        return text;
    CMemFile file;
    xhtml->WriteXhtmlToFile(&file);
    const auto length = static_cast<size_t>(file.GetLength());
    std::string bytes(length, '\0');
    // Writing leaves the position at the end, so without the seek the read would get no bytes.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(length));
    CktNotesXhtmlReader::Result result;
    {
        // The provider's scope lasts just for the read; the result is declared outside the block
        // to outlive it.
        CktNotesImageProvider::Scope scope(topic);
        result = CktNotesXhtmlReader::Read(bytes, text, imageMap);
    }
    // Notes the editor cannot hold whole are shown, never written over.
    if (result != CktNotesXhtmlReader::Result::Read)
        editable = false;
    return text;
}

bool CktCppNotesViewController::SaveNotes()
{
    CktTopic* topic = GetCurrentTopic();
    // An unedited pane counts as saved even if its topic is gone, so no message appears.
    if (!m_pHost->IsEdited())
        return true;
    if (topic == nullptr) {
        // The topic shown was deleted (by a script, say) with an edit of its notes in the pane:
        // the user is told once and the text stays until the pane shows other notes.
        if (!m_hasTopic || m_deletionReported)
            return true;
        // This call returns false and keeps the text. The next one finds the flag set and returns
        // true, which lets SelectionChanged move on to other notes.
        m_deletionReported = true;
        CString message;
        message.LoadString(CFSTR("IDS_NOTES_TOPIC_DELETED"));
        m_pHost->ReportSaveFailure(message.GetUTF8());
        return false;
    }
    CktSetNotesCommand command(topic, this);
    CktCommand::ProcessInDocument(&command);
    // Emptied notes count as a success like written ones; only a failure skips SaveDone and
    // returns false.
    if (command.GetResult() == kNotesFailed) {
        CString message;
        message.LoadString(CFSTR("IDS_NOTES_SAVE_FAILED"));
        m_pHost->ReportSaveFailure(message.GetUTF8());
        return false;
    }
    m_pHost->SaveDone();
    return true;
}

void CktCppNotesViewController::SelectionChanged()
{
    // The topic shown may have been deleted while nothing else was selected.
    CktTopic* current = GetCurrentTopic();
    // Two nulls match only when no topic was set. If the shown topic was deleted and nothing is
    // selected, the method goes on so that SaveNotes can report a pending edit.
    if (SelectedTopic() == current && (current != nullptr || !m_hasTopic))
        return;
    // Saving has to come first because showing other notes replaces the text in the pane. On
    // failure the pane stays with its current topic.
    if (!SaveNotes())
        return;
    ShowSelectedTopicsNotes();
}

void CktCppNotesViewController::ShowSelectedTopicsNotes()
{
    if (!m_visible)
        return;
    SetCurrentTopic(SelectedTopic());
    UpdateTopicTitle();
}

void CktCppNotesViewController::UpdateTopicTitle()
{
    CktTopic* topic = GetCurrentTopic();
    if (topic == nullptr) {
        m_pHost->SetTitle(std::string());
        return;
    }
    CktTextCommand text(m_pDocument, topic);
    m_pHost->SetTitle(text.GetPlainText().GetUTF8());
}

void CktCppNotesViewController::Uninitialize()
{
    Unsubscribe();
}

CktTopic* CktCppNotesViewController::SelectedTopic() const
{
    if (m_pDocument == nullptr)
        return nullptr;
    CktSelectionCommand selection(m_pDocument);
    // Several selected objects count as no topic, which empties the pane and its title.
    if (selection.HasMultipleSelection())
        return nullptr;
    CktDataModelObject* object = selection.GetPrimaryTopic();
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

int32_t CktCppNotesViewController::WriteNotes(CktNotesGroupProperty* notes)
{
    // Storing the XHTML can raise the event that OnDocumentEvent answers with a reload. The flag
    // blocks that reload, which would replace the text in the pane during its own save.
    NotesSavingFlag saving(m_saving);
    CktNotesRichText text;
    m_pHost->GetRichText(text);
    CktNotesXhtmlDataProperty* xhtml = notes->GetNotesXhtmlDataProperty();
    if (text.IsEmpty()) {
        // The rollback delta is emitted while the property still holds the old notes; StoreXhtml
        // keeps the same order.
        xhtml->EmitSettingRollbackDelta();
        xhtml->Empty();
        notes->RemoveAllNotesData();
        return kNotesEmptied;
    }
    // The pictures are stored before the XHTML is written, because the writer needs the sources
    // returned here.
    const std::vector<std::string> sources = CktNotesImageStore::Store(text, m_imageMap, notes);
    m_pHost->PicturesStored(text.pictures);
    // An XML failure becomes a result code, which SaveNotes turns into a message for the user.
    // Exceptions of other types pass through, and the saving flag is still cleared.
    try {
        StoreXhtml(xhtml, CktNotesXhtmlWriter::Write(text, sources), NotesPreviewText(text));
    } catch (const CktXmlException&) {
        return kNotesFailed;
    }
    return kNotesWritten;
}

void CktCppNotesViewController::StoreXhtml(CktNotesXhtmlDataProperty* xhtml, const std::string& bytes, const std::string& preview)
{
    xhtml->EmitSettingRollbackDelta();
    CMemFile file;
    file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    // Back to the start, since ReadXhtmlFromFile is to read what was just written.
    file.SeekToBegin();
    xhtml->ReadXhtmlFromFile(&file);
    // The preview is set together with the XHTML, so the two describe the same text.
    xhtml->m_previewPlainText.SetValue(CString(preview.c_str(), static_cast<unsigned long>(preview.size())));
}

void CktCppNotesViewController::Subscribe()
{
    // A second call is ignored, so each event is subscribed to once.
    if (m_subscribed || m_pDocument == nullptr)
        return;
    CktEventPublisher* publisher = m_pDocument->GetEventPublisher();
    publisher->Subscribe(this, &CktCppNotesViewController::OnDocumentEvent, kEventSelectionChanged);
    publisher->Subscribe(this, &CktCppNotesViewController::OnDocumentEvent, kEventValuePropertyModified);
    m_subscribed = true;
}

void CktCppNotesViewController::Unsubscribe()
{
    if (!m_subscribed)
        return;
    // One call without an event id answers the two subscriptions. It goes through the document,
    // which must therefore still exist; Uninitialize lets the owner unsubscribe earlier.
    m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktCppNotesViewController::OnDocumentEvent);
    m_subscribed = false;
}

void CktCppNotesViewController::OnDocumentEvent(CktEvent* event, void* context)
{
    auto* self = static_cast<CktCppNotesViewController*>(context);
    if (event->GetId() == kEventSelectionChanged) {
        // The host schedules the reaction, so no notes are saved or loaded from inside the
        // selection event.
        self->m_pHost->ScheduleSelectionChanged();
        return;
    }
    CObject* object = event->GetObject();
    if (object == nullptr || !self->m_hasTopic)
        return;
    CktTopic* topic = self->GetCurrentTopic();
    if (object->IsKindOf(&CktTextProperty::classCktTextProperty)) {
        // Events arrive for texts all over the document, and only those of the shown topic matter.
        if (static_cast<CktTextProperty*>(object)->GetContainingObject() == topic)
            self->UpdateTopicTitle();
    } else if (object->IsKindOf(&CktNotesXhtmlDataProperty::classCktNotesXhtmlDataProperty)) {
        if (!self->m_saving && static_cast<CktNotesXhtmlDataProperty*>(object)->GetContainingObject() == topic)
            self->LoadNotes();
    }
}

bool CktCppNotesViewController::IsAutoSpellingEnabled(CktDocument* document)
{
    CktDocumentGroupProperty* group = document != nullptr ? document->GetDocumentGroupProperty() : nullptr;
    CktDocumentSpellingOptionsProperty* spelling = group != nullptr ? group->GetDocumentSpellingOptionsProperty() : nullptr;
    // An unset option counts as on, while a missing options property counts as off.
    return spelling != nullptr && (spelling->m_autoSpellingEnabled.IsNull() || spelling->m_autoSpellingEnabled.GetValue());
}

bool CktCppNotesViewController::ChecksSpellingWhileTyping(CktDocument* document)
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    const CktSpellingCheckerOptions* spelling = options != nullptr ? options->GetSpellingCheckerSettings() : nullptr;
    // The application's setting can only switch checking off. When it is on, or there are no
    // settings, the document decides.
    if (spelling != nullptr && !spelling->m_checkSpellingAsYouType)
        return false;
    return IsAutoSpellingEnabled(document);
}
