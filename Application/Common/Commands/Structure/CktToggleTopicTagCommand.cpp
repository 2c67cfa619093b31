/*
 * Gives all topics of the collection one common tag state instead of flipping each on its own.
 * Both constructors end in Initialize, which derives that state from the collection, and
 * ExecuteOnObject later writes it. Objects other than topics are passed over at each step.
 */
#include "CktToggleTopicTagCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktTopic.h"
#include "CktTopicTagProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktToggleTopicTagCommand, CktObjectCollectionCommand)

CktToggleTopicTagCommand::CktToggleTopicTagCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktToggleTopicTagCommand::CktToggleTopicTagCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktToggleTopicTagCommand::~CktToggleTopicTagCommand() = default;

void CktToggleTopicTagCommand::Initialize()
{
    // One untagged topic settles the mode, so the loop ends there. Two tagged topics and an
    // untagged one give add mode; three tagged ones give remove mode. A collection without topics
    // also stays in remove mode, but CanExecute then answers false.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr && !m_addMode;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) && !static_cast<CktTopic*>(object)->HasTopicTag())
            m_addMode = true;
    }
    m_name.LoadString(m_addMode ? CFSTR("IDS_COMMAND_NAME_ADD_TAG") : CFSTR("IDS_COMMAND_NAME_REMOVE_TAG"));
}

bool CktToggleTopicTagCommand::CanExecute()
{
    // A single topic is enough in either mode, so the tags need no look here.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic))
            return true;
    }
    return false;
}

void CktToggleTopicTagCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    // Topics already in the wanted state are not written again.
    if (topic->HasTopicTag() != m_addMode)
        topic->GetTopicTagProperty()->m_topicBookmark.SetValue(m_addMode);
}

bool CktToggleTopicTagCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    const bool can = object != nullptr && object->IsKindOf(&CktTopic::classCktTopic);
    continueTesting = !can;
    return can;
}
