/*
 * Picks one of three shape properties for each topic and calls its getter for the effect alone,
 * dropping the result. A kind given through SetShapeKind goes before the one worked out from the
 * topic's flags.
 */
#include "CktUpdateImageShapeMarginsFromFileCommand.h"

#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktUpdateImageShapeMarginsFromFileCommand::CktUpdateImageShapeMarginsFromFileCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPICSHAPE"));
}

CktUpdateImageShapeMarginsFromFileCommand::~CktUpdateImageShapeMarginsFromFileCommand() = default;

bool CktUpdateImageShapeMarginsFromFileCommand::CanExecute()
{
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        // One topic is enough; ExecuteOnObject skips the other objects.
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic))
            return true;
    }
    return false;
}

void CktUpdateImageShapeMarginsFromFileCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    uint32_t kind = m_shapeKind;
    if (kind == 0) {
        const uint16_t flags = topic->GetTopicKind();
        // The label flag is tested first and wins even when the flags reach 0x1000. Without it,
        // flags of exactly 0x1000 give 3, as does the summary flag, and the rest give 1.
        kind = (flags & TopicKindLabel) != 0 ? 2 : (flags >= 0x1000 || (flags & TopicKindSummary) != 0) ? 3 : 1;
    }
    // A kind above 3 matches no branch and leaves the topic unchanged.
    if (kind == 1)
        topic->GetSubTopicShapeProperty();
    else if (kind == 2)
        topic->GetLabelFloatingTopicShapeProperty();
    else if (kind == 3)
        topic->GetCalloutFloatingTopicShapeProperty();
}
