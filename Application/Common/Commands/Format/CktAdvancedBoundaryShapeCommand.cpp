/*
 * Works out whether the selection offers a boundary and which shape it has. CanExecuteOnObject
 * judges one object at a time, while HasBoundary and GetBoundaryShape both rest on FindBoundary.
 */
#include "CktAdvancedBoundaryShapeCommand.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktAdvancedBoundaryShapeCommand::CktAdvancedBoundaryShapeCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_BOUNDARY_STYLE"));
}

CktAdvancedBoundaryShapeCommand::~CktAdvancedBoundaryShapeCommand() = default;

bool CktAdvancedBoundaryShapeCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    // Testing goes on by default; it is ended only by an object that is a boundary or a topic
    // whose boundary property is not empty.
    continueTesting = true;
    if (object == nullptr)
        return false;
    if (object->IsKindOf(&CktBoundary::classCktBoundary)) {
        continueTesting = false;
        return true;
    }
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    auto* topic = static_cast<CktTopic*>(object);
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    if (holder != nullptr && !holder->IsEmpty()) {
        continueTesting = false;
        return true;
    }
    // A topic without a boundary still passes unless its kind has the root bit, and
    // continueTesting stays true in both cases.
    return (topic->GetTopicKind() & TopicKindRoot) == 0;
}

CktBoundary* CktAdvancedBoundaryShapeCommand::FindBoundary()
{
    // A boundary found directly wins; the last topic is asked for its boundary only when there is
    // none.
    if (CktBoundary* boundary = GetLastBoundary())
        return boundary;
    CktTopic* topic = GetLastTopic();
    CktBoundaryProperty* holder = topic != nullptr ? topic->FindBoundaryProperty() : nullptr;
    return holder != nullptr ? holder->GetBoundary() : nullptr;
}

bool CktAdvancedBoundaryShapeCommand::HasBoundary()
{
    return FindBoundary() != nullptr;
}

int32_t CktAdvancedBoundaryShapeCommand::GetBoundaryShape()
{
    CktBoundary* boundary = FindBoundary();
    return boundary != nullptr ? boundary->GetBoundaryShapeProperty()->m_boundaryShape.Get() : 0;
}
