/*
 * Walks the objects collected from the whole document, whatever is selected, and sets the tag
 * bookmark to false on each topic that has a tag.
 */
#include "CktRemoveAllTagCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "CktTopicTagProperty.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveAllTagCommand, CktCommand)

CktRemoveAllTagCommand::CktRemoveAllTagCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ALL_TAG"));
}

CktRemoveAllTagCommand::~CktRemoveAllTagCommand() = default;

bool CktRemoveAllTagCommand::CanExecute()
{
    return CktTopic::HostHasTaggedTopic(m_pDocument);
}

void CktRemoveAllTagCommand::Execute()
{
    if (m_pDocument == nullptr)
        return;
    // The unique_ptr owns the created collection and frees it on return.
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pDocument->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        // The type test must come before the cast, and HasTopicTag keeps topics without a tag from
        // being written to.
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) && static_cast<CktTopic*>(object)->HasTopicTag())
            static_cast<CktTopic*>(object)->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    }
}
