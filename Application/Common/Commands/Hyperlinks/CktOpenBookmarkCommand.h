// Follows a link to a topic of the document: finds the topic by its identity or, failing that,
// by bookmark name, makes it visible and selects it. It also lists the topics the active view
// shows, with their texts and bookmarks, for the link editor and the tooltips.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <vector>

class CktTopic;

struct CktTopicBookmarkInfo {
    CktTopic* topic;
    CString bookmarkName;
};

struct CktTopicTitleInfo {
    CktTopic* topic;
    CString title;
};

class CktOpenBookmarkCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktOpenBookmarkCommand)
public:
    // The pointer text of a topic link (a bookmark name or an identity); empty for none. The
    // flag has no effect.
    CktOpenBookmarkCommand(CktDocument* document, const CString& targetPointer, bool flag);
    ~CktOpenBookmarkCommand() override;

    CktTopic* GetTargetTopic() const { return m_pTarget; }
    bool IsTargetFound() const { return m_pTarget != nullptr; }
    bool HasBookmarks() const { return !m_bookmarks.empty(); }
    const std::vector<CktTopicBookmarkInfo>& GetBookmarks() const { return m_bookmarks; }
    const std::vector<CktTopicTitleInfo>& GetTitles() const { return m_titles; }

    bool CanExecute() override;
    void Execute() override;

private:
    CktTopic* m_pTarget = nullptr;
    std::vector<CktTopicBookmarkInfo> m_bookmarks;
    std::vector<CktTopicTitleInfo> m_titles;
};
