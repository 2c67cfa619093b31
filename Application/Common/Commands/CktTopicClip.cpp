/*
 * Moves topics by cloning and deleting them; the clip owns its copies until InsertInto passes them
 * on, and the destructor deletes those never inserted.
 */
#include "CktTopicClip.h"

#include "CktTopic.h"
#include "CktTopicsProperty.h"

CktTopicClip::~CktTopicClip()
{
    for (CktTopic* copy : m_topics)
        copy->Delete();
}

void CktTopicClip::Take(CktTopic* topic)
{
    m_topics.push_back(static_cast<CktTopic*>(topic->Clone()));
    topic->Delete();
}

std::vector<CktTopic*> CktTopicClip::InsertInto(CktTopicsProperty* list, CktTopic* before)
{
    std::vector<CktTopic*> inserted;
    std::vector<CktTopic*> copies;
    copies.swap(m_topics);
    for (CktTopic* copy : copies) {
        // Looked up again for each copy, since every insertion shifts the sibling: with it at 2,
        // the copies go to 2, then 3.
        const uint32_t index = before != nullptr ? list->FindIndexOf(before) : CktTopicsProperty::LastIndex;
        if (list->TryToInsertBefore(index, copy))
            inserted.push_back(copy);
        else
            copy->Delete();
    }
    return inserted;
}
