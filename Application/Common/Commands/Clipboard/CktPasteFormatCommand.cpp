/*
 * Applies a previously copied format to the selected objects. The format is fetched once, at
 * construction, so the command must be created after the copy; without one CanExecute refuses.
 */
#include "CktPasteFormatCommand.h"

#include "CktBoundary.h"
#include "CktCopyFormatCommand.h"
#include "CktObjectFormatMover.h"
#include "CktRelationship.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktPasteFormatCommand::CktPasteFormatCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), m_pFormat(CktCopyFormatCommand::GetCopiedFormat())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_PASTE_FORMAT"));
}

CktPasteFormatCommand::~CktPasteFormatCommand() = default;

bool CktPasteFormatCommand::CanExecute()
{
    return m_pFormat != nullptr && CktObjectCollectionCommand::CanExecute();
}

bool CktPasteFormatCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    const bool accepted = object != nullptr
                          && (object->IsKindOf(&CktTopic::classCktTopic) || object->IsKindOf(&CktRelationship::classCktRelationship)
                              || object->IsKindOf(&CktBoundary::classCktBoundary));
    // One suitable object is enough to answer the test, so it ends at the first accepted one and
    // goes on after a refused one.
    continueTesting = !accepted;
    return accepted;
}

void CktPasteFormatCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool unused = false;
    // Checked for each object, as a mixed selection may hold kinds that take no format.
    if (m_pFormat != nullptr && CanExecuteOnObject(object, unused))
        m_pFormat->ApplyFormat(object);
}
