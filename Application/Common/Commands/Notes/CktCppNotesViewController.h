// Drives the notes pane of a map window: follows the document's selection, loads the selected
// topic's notes into the pane and writes edited notes back as one undoable command
// ("IDS_COMMAND_NAME_WRITE_TOPIC_NOTES") when the topic changes, editing ends or the document
// saves. Undoing that command changes the notes XHTML, whose change reloads the pane.
#pragma once

#include "CktId.h"
#include "CktNotesXhtmlReader.h"
#include "CktTopicNotesWriter.h"

#include <cstdint>
#include <string>

class CktDocument;
class CktEvent;
class CktNotesViewHost;
class CktNotesXhtmlDataProperty;
class CktTopic;

class CktCppNotesViewController : public CktTopicNotesWriter {
public:
    // Results of WriteNotes.
    static constexpr int32_t kNotesWritten = 1;
    static constexpr int32_t kNotesEmptied = 0;
    static constexpr int32_t kNotesFailed = -1;

    // Neither is owned; the host outlives the controller.
    CktCppNotesViewController(CktDocument* document, CktNotesViewHost* host);
    ~CktCppNotesViewController() override;
    CktCppNotesViewController(const CktCppNotesViewController&) = delete;
    CktCppNotesViewController& operator=(const CktCppNotesViewController&) = delete;

    CktDocument* GetDocument() const { return m_pDocument; }
    // Null when none, or when the topic shown is gone from the document.
    CktTopic* GetCurrentTopic() const;
    bool IsVisible() const { return m_visible; }
    bool IsSaving() const { return m_saving; }
    const CktNotesXhtmlReader::ImageMap& GetImageMap() const { return m_imageMap; }

    // Showing subscribes to the document and shows the selected topic's notes; hiding
    // unsubscribes and empties the pane.
    void SetVisible(bool visible);
    // Loads the topic's notes when it differs from the current one.
    void SetCurrentTopic(CktTopic* topic);
    void LoadNotes();
    // Writes edited notes of the current topic as one command. False when the save failed: the
    // failure was reported and the edit stays in the pane. An edit of a topic deleted meanwhile
    // fails once, with its own report, and is then let go.
    bool SaveNotes();
    // The primary selected topic (none when several objects are selected) replaces the current
    // one, after the edited notes were saved; a failed save keeps the current topic.
    void SelectionChanged();
    void UpdateTopicTitle();
    // Ends the subscriptions (the window closes).
    void Uninitialize();

    // The rich text of a topic's notes; none is made in the document. Sets editable false for
    // notes that could not be read whole or are read-only.
    CktNotesRichText LoadTopicNotes(CktTopic* topic, bool& editable);
    // The map's setting for spelling while typing ("AutoSpellingEnabled"; a map that never
    // stored it checks, as when it is read).
    static bool IsAutoSpellingEnabled(CktDocument* document);
    // The notes are checked as one types when the map asks for it and the application's spelling
    // settings check as one types.
    static bool ChecksSpellingWhileTyping(CktDocument* document);
    // As LoadTopicNotes, with the image keys kept in the map given (the exports and printing).
    static CktNotesRichText ReadTopicNotes(CktTopic* topic, CktNotesXhtmlReader::ImageMap& imageMap, bool& editable);

    // CktTopicNotesWriter: the pane's text into the notes group, pictures first.
    int32_t WriteNotes(CktNotesGroupProperty* notes) override;

protected:
    // Reads the XHTML into the notes part as a recorded change; throws CktXmlException when it
    // is refused.
    virtual void StoreXhtml(CktNotesXhtmlDataProperty* xhtml, const std::string& bytes, const std::string& preview);

private:
    static void OnDocumentEvent(CktEvent* event, void* context);
    CktTopic* SelectedTopic() const;
    void ShowSelectedTopicsNotes();
    void Subscribe();
    void Unsubscribe();

    CktDocument* m_pDocument;
    CktNotesViewHost* m_pHost;
    CktId m_topicId;
    bool m_hasTopic = false;
    bool m_visible = false;
    bool m_saving = false;
    bool m_subscribed = false;
    // The edit of the deleted topic shown was reported.
    bool m_deletionReported = false;
    CktNotesXhtmlReader::ImageMap m_imageMap;
};
