/*
 * Removes comments in one of two scopes: the topic settled at construction, or the topics of the
 * map that the active view shows. The all-topics flag is looked at first and overrides the topic
 * and the indexes. For a single topic, all comments come before the index list, and the list
 * before the single index. CanExecute follows the same split but does not check that an index is
 * in range.
 */
#include "CktDeleteCommentCommand.h"

#include "CktCommentCommand.h"
#include "CktCommentsProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktDeleteCommentCommand, CktCommand)

namespace CktDeleteCommentSupport {
bool HasComments(CktTopic* topic)
{
    CktCommentsProperty* comments = topic != nullptr ? topic->FindCommentsProperty() : nullptr;
    return comments != nullptr && comments->GetCommentsCount() != 0;
}
}  // namespace CktDeleteCommentSupport

CktDeleteCommentCommand::CktDeleteCommentCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), CktObjectModelCommand(this), m_pTopic(CktCommentCommand::TopicOrPrimarySelected(document, topic))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE_COMMENT"));
}

CktDeleteCommentCommand::~CktDeleteCommentCommand() = default;

// The flag is kept apart from the list, so an empty list removes nothing instead of falling back
// to m_index, which starts at 0.
void CktDeleteCommentCommand::SetIndexes(const std::vector<uint32_t>& indexes)
{
    m_indexes = indexes;
    m_hasIndexes = true;
}

std::vector<CktTopic*> CktDeleteCommentCommand::TopicsWithComments() const
{
    std::vector<CktTopic*> topics;
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (map == nullptr)
        return topics;
    CktView* view = m_pDocument->GetActiveView();
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator iterator(map, &options);
    iterator.MoveFirst();
    for (CktTopic* topic = iterator.GetCurrentTopic(); topic != nullptr; iterator.MoveNext(), topic = iterator.GetCurrentTopic()) {
        // Without an active view there is nothing to hide a topic, so comments alone decide.
        if ((view == nullptr || view->IsObjectVisible(topic, true)) && CktDeleteCommentSupport::HasComments(topic))
            topics.push_back(topic);
    }
    return topics;
}

bool CktDeleteCommentCommand::CanExecute()
{
    if (m_allTopics)
        return !TopicsWithComments().empty();
    return CktDeleteCommentSupport::HasComments(m_pTopic);
}

void CktDeleteCommentCommand::Execute()
{
    if (m_allTopics) {
        // The list is complete before the first removal, so emptying a topic cannot disturb the
        // iterator that found it.
        for (CktTopic* topic : TopicsWithComments())
            topic->GetCommentsProperty()->RemoveAllComments();
        return;
    }
    if (m_pTopic == nullptr)
        return;
    CktCommentsProperty* comments = m_pTopic->GetCommentsProperty();
    if (m_allComments) {
        comments->RemoveAllComments();
    } else if (m_hasIndexes) {
        // Each removal moves the later comments down by one: the k-th index of the ascending
        // list, without repeats, less k. A list in another order removes the same comments
        // instead of wrapping round below 0.
        std::vector<uint32_t> indexes = m_indexes;
        // For example {5, 2, 2} becomes {2, 5}, and the calls remove index 2 and then 5 - 1 = 4,
        // which is where the comment first at 5 now stands.
        std::sort(indexes.begin(), indexes.end());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        for (uint32_t k = 0; k < indexes.size(); ++k)
            comments->RemoveCommentAt(indexes[k] - k);
    } else {
        comments->RemoveCommentAt(m_index);
    }
}
