/*
 * Collects candidate topics from one source, then tests them one at a time and deletes those that
 * hold nothing. The source is the given topic if there is one, else the given collection, else the
 * whole map. The deletion itself is left to a CktDeleteCommand per topic. SetIncludeSelected has
 * to be called before Execute to take effect on selected topics.
 */
#include "CktDeleteEmptyFloatingTopicsCommand.h"

#include "CktAttachmentGroupProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktImageProperty.h"
#include "CktMap.h"
#include "CktNotesGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

#include <CoreFoundation/CFString.h>

#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDeleteEmptyFloatingTopicsCommand, CktCommand)

CktDeleteEmptyFloatingTopicsCommand::CktDeleteEmptyFloatingTopicsCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE"));
}

CktDeleteEmptyFloatingTopicsCommand::CktDeleteEmptyFloatingTopicsCommand(CktDocument* document,
                                                                         CktDataModelObjectCollection* collection)
    : CktCommand(document), m_pCollection(collection)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE"));
}

CktDeleteEmptyFloatingTopicsCommand::CktDeleteEmptyFloatingTopicsCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), m_pTopic(topic)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DELETE"));
}

CktDeleteEmptyFloatingTopicsCommand::~CktDeleteEmptyFloatingTopicsCommand() = default;

bool CktDeleteEmptyFloatingTopicsCommand::IsEmptyFloatingTopic(CktTopic* topic)
{
    if (topic == nullptr || (topic->GetTopicKind() & TopicKindLabel) == 0)
        return false;
    // A property the topic does not have counts as empty, the same as one that is there without
    // content.
    const auto empty = [](auto* property) { return property == nullptr || property->IsEmpty(); };
    return empty(topic->FindImageProperty()) && empty(topic->FindBusinessDataGroupProperty())
           && empty(topic->FindNotesGroupProperty()) && empty(topic->FindAttachmentGroupProperty())
           && topic->GetTextProperty()->GetPlainText().IsEmpty() && topic->GetSubTopics()->IsEmpty()
           && topic->GetFloatingTopics()->IsEmpty() && !topic->HasRelationships();
}

void CktDeleteEmptyFloatingTopicsCommand::DeleteWhenEmpty(CktTopic* topic)
{
    // The test runs at the topic's own turn, not when the list is gathered, so it sees what
    // earlier deletions changed. A topic that is no longer in the map is passed over.
    if (!IsEmptyFloatingTopic(topic) || !topic->IsInMap(true))
        return;
    CktSelectionProperty* selection = m_pDocument->GetActiveViewSelectionProperty();
    // Without a selection to ask, the topic counts as not selected and is deleted.
    if (!m_includeSelected && selection != nullptr && selection->HasDataModelObject(topic))
        return;
    // The false turns off the choice of a neighbour, so this clean-up does not move the selection
    // to another topic.
    CktDeleteCommand remove(m_pDocument, topic, false);
    CktCommand::Process(&remove);
}

void CktDeleteEmptyFloatingTopicsCommand::Execute()
{
    if (m_pDocument == nullptr)
        return;
    // Gathered first: deleting changes the lists walked.
    std::vector<CktTopic*> topics;
    if (m_pTopic != nullptr) {
        topics.push_back(m_pTopic);
    } else if (m_pCollection != nullptr) {
        for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
            // Boundaries, relationships and other objects of the collection fail the cast and are
            // skipped.
            if (auto* topic = dynamic_cast<CktTopic*>(m_pCollection->GetNext(pos)))
                topics.push_back(topic);
        }
    } else if (CktMap* map = m_pDocument->GetMap()) {
        const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
        CktTopicIterator walk(map, &options);
        for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.GetCurrentTopic()) {
            topics.push_back(topic);
            // The walk ends either when MoveNext reports no further topic or when the current
            // topic is null, which also covers a walk with nothing in it.
            if (!walk.MoveNext())
                break;
        }
    }
    for (CktTopic* topic : topics)
        DeleteWhenEmpty(topic);
}
