// Keeps relative file links valid when a map moves to another folder: every relative path that a
// topic's hyperlink, a link or a picture of its notes holds is resolved against the old folder and
// made relative to the new one. Absolute paths, URLs with a scheme and topic links within the map
// are left alone; of a topic-link address only the path before the last "#" moves.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <string>
#include <utility>
#include <vector>

class CktHyperlinkProperty;
class CktNotesHyperlinkIterator;
class CktTopic;

class CktUpdateHyperlinkCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateHyperlinkCommand)
public:
    explicit CktUpdateHyperlinkCommand(CktDocument* document);
    ~CktUpdateHyperlinkCommand() override;

    bool CanExecute() override { return true; }
    void Execute() override;

    bool m_rebase = false;
    // Empty: the map's folder at execution.
    CString m_oldFolder;
    CString m_newFolder;

    // The link text rebased when it is a relative path; false when it stays as it is.
    bool UpdatePath(CString& text, bool absolute) const;

    // A link text this command rewrote, with the text it had before; or the notes of a topic,
    // with the XHTML they had before.
    struct Change {
        CktHyperlinkProperty* link;
        CString before;
        CktTopic* notesTopic = nullptr;
        std::string notesBefore;
    };
    const std::vector<Change>& GetChanges() const { return m_changes; }
    // Instead of rebasing, writes the earlier texts of another run back (a save that failed).
    void SetPutBack(std::vector<Change> changes) { m_putBack = std::move(changes); }

private:
    void UpdateTopicHyperlink(CktTopic* topic);
    void UpdateNotes(CktNotesHyperlinkIterator& walker, CktTopic* topic);
    // A relative reference of the notes without scheme, rebased before its last "#".
    bool RebaseReference(CString& text) const;
    void PutBack();
    void SetUrl(CktHyperlinkProperty* link, const CString& text);

    std::vector<Change> m_changes;
    std::vector<Change> m_putBack;
};
