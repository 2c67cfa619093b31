/*
 * Removes the hyperlink from each topic handed to it, provided the topic has a hyperlink property
 * whose URL is set. Execution repeats the availability test for every object, so a mixed selection
 * leaves other objects and unlinked topics untouched.
 */
#include "CktRemoveHyperlinksCommand.h"

#include "CktHyperlinkProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

// Registered with CktCommand as its record's base, as every registered command but copy and cut.
IMPLEMENT_RUNTIME_CLASS(CktRemoveHyperlinksCommand, CktCommand)

CktRemoveHyperlinksCommand::CktRemoveHyperlinksCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEAR_HYPERLINKS"));
}

CktRemoveHyperlinksCommand::~CktRemoveHyperlinksCommand() = default;

void CktRemoveHyperlinksCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // The test also guarantees that the cast is valid and that FindHyperlinkProperty does not
    // return null here.
    if (CanExecuteOnObject(object, continueTesting))
        static_cast<CktTopic*>(object)->FindHyperlinkProperty()->RemoveHyperlink();
}

bool CktRemoveHyperlinksCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktHyperlinkProperty* link = m_pDocument != nullptr && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                     ? static_cast<CktTopic*>(object)->FindHyperlinkProperty()
                                     : nullptr;
    const bool can = link != nullptr && !link->m_url.IsNull();
    // The flag is the reverse of the answer: an object without a link asks for further testing,
    // while one linked topic settles it.
    continueTesting = !can;
    return can;
}
