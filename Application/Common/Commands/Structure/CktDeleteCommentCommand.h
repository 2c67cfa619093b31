// Deletes comments: one of a topic, a list of them, all of a topic, or all comments of every
// topic the active view shows.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>
#include <vector>

class CktTopic;

class CktDeleteCommentCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktDeleteCommentCommand)
public:
    // Without a topic, the primary selected topic.
    CktDeleteCommentCommand(CktDocument* document, CktTopic* topic);
    ~CktDeleteCommentCommand() override;

    void SetAllComments(bool all) { m_allComments = all; }
    void SetAllTopics(bool all) { m_allTopics = all; }
    void SetIndex(uint32_t index) { m_index = index; }
    // Indexes counted before the first removal, ascending.
    void SetIndexes(const std::vector<uint32_t>& indexes);

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    // The topics of the map that the active view shows and that have comments.
    std::vector<CktTopic*> TopicsWithComments() const;

    CktTopic* m_pTopic;
    bool m_allComments = false;
    bool m_allTopics = false;
    uint32_t m_index = 0;
    bool m_hasIndexes = false;
    std::vector<uint32_t> m_indexes;
};
