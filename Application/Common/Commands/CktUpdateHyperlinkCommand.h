// Keeps relative file links valid when a map moves to another folder: every relative path that a
// topic's hyperlink holds is resolved against the old folder and made relative to the new one.
// Absolute paths, web and mail links and topic links within the map are left alone.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <utility>
#include <vector>

class CktHyperlinkProperty;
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

    // A link text this command rewrote, with the text it had before.
    struct Change {
        CktHyperlinkProperty* link;
        CString before;
    };
    const std::vector<Change>& GetChanges() const { return m_changes; }
    // Instead of rebasing, writes the earlier texts of another run back (a save that failed).
    void SetPutBack(std::vector<Change> changes) { m_putBack = std::move(changes); }

private:
    void UpdateTopicHyperlink(CktTopic* topic);
    void SetUrl(CktHyperlinkProperty* link, const CString& text);

    std::vector<Change> m_changes;
    std::vector<Change> m_putBack;
};
