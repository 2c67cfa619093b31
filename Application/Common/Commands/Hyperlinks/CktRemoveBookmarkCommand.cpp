/*
 * Clears the bookmark of the topics in the collection by running a CktInsertBookmarkCommand with
 * an empty name on them one at a time. CanExecuteOnObject accepts topics that carry a non-empty
 * bookmark name, and ExecuteOnObject asks it again before it acts.
 */
#include "CktRemoveBookmarkCommand.h"

#include "CktBookmarkProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktInsertBookmarkCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveBookmarkCommand, CktObjectCollectionCommand)

CktRemoveBookmarkCommand::CktRemoveBookmarkCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_BOOKMARK"));
}

CktRemoveBookmarkCommand::~CktRemoveBookmarkCommand() = default;

void CktRemoveBookmarkCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // The collection may mix topics with and without bookmarks; those without are skipped, so no
    // insert command runs for them.
    if (!CanExecuteOnObject(object, continueTesting))
        return;
    // An empty name makes the insert command clear the bookmark.
    CktDataModelObjectCollection topic;
    topic.AddTail(object);
    CktInsertBookmarkCommand clear(m_pDocument, &topic);
    clear.SetBookmarkName(CString());
    CktCommand::Process(&clear);
}

bool CktRemoveBookmarkCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktBookmarkProperty* bookmark = m_pDocument != nullptr && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                        ? static_cast<CktTopic*>(object)->FindBookmarkProperty()
                                        : nullptr;
    // The order matters: the property may be missing and its name null, and GetValue is reached
    // only past both tests.
    const bool can = bookmark != nullptr && !bookmark->m_name.IsNull() && !bookmark->m_name.GetValue().IsEmpty();
    // Testing goes on past objects without a bookmark and stops at the first that has one.
    continueTesting = !can;
    return can;
}
