/*
 * Gives the topics of a collection one common offset and, for main and label topics, can move them
 * to the front or the back of the offset priorities. Construction loads the primary topic's
 * offset, SetOffset compares new values with it and marks a change, and ExecuteOnObject then
 * writes the offset and calls ApplyPriority. The map's structure growth direction can veto the x
 * coordinate on the way.
 */
#include "CktOffsetCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectCollectionUtilities.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktOffsetProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <CoreFoundation/CFString.h>

#include <cmath>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktOffsetCommand, CktObjectCollectionCommand)

CktOffsetCommand::CktOffsetCommand(CktDocument* document, uint32_t priorityMode)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize(priorityMode);
}

CktOffsetCommand::CktOffsetCommand(CktDocument* document, CktDataModelObject* object, uint32_t priorityMode)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize(priorityMode);
}

CktOffsetCommand::CktOffsetCommand(CktDocument* document, CktDataModelObjectCollection* collection, uint32_t priorityMode)
    : CktObjectCollectionCommand(document, collection, false, false, false), CktObjectModelCommand(this)
{
    Initialize(priorityMode);
}

CktOffsetCommand::~CktOffsetCommand() = default;

void CktOffsetCommand::Initialize(uint32_t priorityMode)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OFFSET"));
    m_priorityMode = priorityMode;
    // Starting from the primary topic's offset is what lets SetOffset recognise a request that
    // changes nothing.
    CktDataModelObjectCollectionUtilities utilities(m_pCollection);
    if (CktDataModelObject* primary = utilities.GetPrimaryTopic())
        static_cast<CktTopic*>(primary)->GetOffsetProperty()->GetOffset(m_x, m_y);
}

void CktOffsetCommand::SetOffset(float x, float y)
{
    // A coordinate that is not a number never equals the held one.
    if (x == m_x && y == m_y)
        return;
    m_x = x;
    m_y = y;
    m_changed = true;
}

namespace CktOffsetCommandSupport {

// A missing map, style or structure, or an unset direction, counts as left and right, which
// restricts no side in ExecuteOnObject.
EktStructureGrowthDirection GetStructureGrowthDirection(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    CktStructureProperty* structure = style != nullptr ? style->GetStructureProperty() : nullptr;
    if (structure == nullptr || structure->m_structureGrowthDirection.IsNull())
        return kStructureGrowthDirectionLeftAndRight;
    return structure->m_structureGrowthDirection.GetValue();
}

// The sub-topics and floating topics of the topic's parent, the topic among them.
std::vector<CktTopic*> Siblings(CktTopic* topic)
{
    std::vector<CktTopic*> siblings;
    CktDataModelObject* parent = topic->GetParentDataModelObject();
    // Without a parent topic the list is empty, so ApplyPriority then changes only the topic's own
    // priority.
    if (parent == nullptr || !parent->IsKindOf(&CktTopic::classCktTopic))
        return siblings;
    auto* parentTopic = static_cast<CktTopic*>(parent);
    for (CktTopicCollection* list : {parentTopic->GetSubTopics(), parentTopic->GetFloatingTopics()}) {
        for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;)
            siblings.push_back(list->GetNext(pos));
    }
    return siblings;
}

}  // namespace CktOffsetCommandSupport

void CktOffsetCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    CktOffsetProperty* offset = topic->GetOffsetProperty();
    float x = m_x;
    const EktStructureGrowthDirection growth = CktOffsetCommandSupport::GetStructureGrowthDirection(m_pDocument);
    // An x on the forbidden side is replaced by the topic's present one, while y still applies.
    // With left growth, a request for (30, 5) on a topic at (-50, 0) gives (-50, 5).
    if ((growth == kStructureGrowthDirectionLeft && x > 0.0f) || (growth == kStructureGrowthDirectionRight && x < 0.0f))
        x = offset->GetCX();
    if (m_changed)
        offset->SetOffset(x, m_y);
    // Runs even when the offset has not changed, so the command can also serve to change the
    // priority alone.
    if (topic->IsMainTopic() || (topic->GetTopicKind() & TopicKindLabel) != 0)
        ApplyPriority(topic);
}

// Priorities count up from 0, and NoOffsetPriority marks a topic without one, which the shifts
// below pass over. The keep mode matches neither branch and changes nothing.
void CktOffsetCommand::ApplyPriority(CktTopic* topic)
{
    const uint32_t last = CktOffsetProperty::NoOffsetPriority;
    const uint32_t old = topic->GetOffsetProperty()->GetOffsetPriority();
    if (m_priorityMode == kPriorityFirst) {
        if (old == 0)
            return;
        // Frees 0 by raising all numbered siblings, also those behind the old place. With A 0, B 1
        // and C 2, putting B first gives B 0, A 1 and C 3: the order holds, though a gap remains.
        for (CktTopic* sibling : CktOffsetCommandSupport::Siblings(topic)) {
            const uint32_t priority = sibling->GetOffsetProperty()->GetOffsetPriority();
            if (sibling != topic && priority < last)
                sibling->GetOffsetProperty()->SetOffsetPriority(priority + 1);
        }
        topic->GetOffsetProperty()->SetOffsetPriority(0);
    } else if (m_priorityMode == kPriorityLast) {
        if (old == last)
            return;
        for (CktTopic* sibling : CktOffsetCommandSupport::Siblings(topic)) {
            const uint32_t priority = sibling->GetOffsetProperty()->GetOffsetPriority();
            // Closes the gap the topic leaves: with A 0, B 1 and C 2, putting A last gives B 0 and
            // C 1, and A loses its number. Siblings ahead of the old place keep theirs.
            if (sibling != topic && priority > old && priority < last)
                sibling->GetOffsetProperty()->SetOffsetPriority(priority - 1);
        }
        topic->GetOffsetProperty()->SetOffsetPriority(last);
    }
}
