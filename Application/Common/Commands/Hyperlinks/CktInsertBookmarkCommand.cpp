/*
 * Sets or clears one bookmark name on the topics of a collection. Construction reads a starting
 * name from those topics, SetBookmarkName may replace it before the command runs, and
 * ExecuteOnObject then applies the name held at that moment to each topic it is given.
 */
#include "CktInsertBookmarkCommand.h"

#include "CktBookmarkProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktFrameModeCommand.h"
#include "CktTopic.h"
#include "CktXmlUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertBookmarkCommand, CktCommand)

CktInsertBookmarkCommand::CktInsertBookmarkCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    ReadState();
}

CktInsertBookmarkCommand::CktInsertBookmarkCommand(CktDocument* document, CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false), CktObjectModelCommand(this)
{
    ReadState();
}

CktInsertBookmarkCommand::~CktInsertBookmarkCommand() = default;

void CktInsertBookmarkCommand::ReadState()
{
    m_name = CString::StringFromResource(CFSTR("IDS_COMMAND_NAME_INSERT_BOOKMARK"));
    m_firstFlag = false;
    // The loop does not stop at the first find, so the last topic with a name decides: "a"
    // followed by "b" leaves "b". If no topic has one, the name stays empty, and executing
    // unchanged would clear.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        CktBookmarkProperty* bookmark = static_cast<CktTopic*>(object)->FindBookmarkProperty();
        if (bookmark != nullptr && !bookmark->m_name.IsNull())
            m_bookmarkName = CktXmlUtilities::StringToNCName(bookmark->m_name.GetValue(), u'_', false);
    }
}

bool CktInsertBookmarkCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    bool answer = false;
    if (m_pDocument != nullptr && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)) {
        CktFrameModeCommand frameMode(m_pDocument);
        // A frame mode above 1 refuses the command for every topic.
        answer = frameMode.GetFrameMode() <= 1;
    }
    // A refusal also tells the caller to stop testing further objects.
    continueTesting = answer;
    return answer;
}

void CktInsertBookmarkCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    if (!m_bookmarkName.IsEmpty()) {
        // Used only when there is a name to store; the clearing branch uses FindBookmarkProperty,
        // which may return null, and then leaves the topic alone.
        topic->GetBookmarkProperty()->m_name.SetValue(m_bookmarkName);
    } else if (CktBookmarkProperty* bookmark = topic->FindBookmarkProperty()) {
        if (!bookmark->m_name.IsNull())
            bookmark->m_name.SetNull();
    }
    // Set for any topic that gets this far, including one that had no name to clear.
    m_firstFlag = true;
}
