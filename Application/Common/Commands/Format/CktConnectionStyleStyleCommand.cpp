/*
 * Joins two indexed commands, 0 for the first arrowhead and 1 for the second, into one container
 * command. The accessors forward to the child of their end, so a shape set here is held by that
 * child until the container runs.
 */
#include "CktConnectionStyleStyleCommand.h"

#include "CktIndexedConnectionStyleStyleCommand.h"

#include <CoreFoundation/CFString.h>

CktConnectionStyleStyleCommand::CktConnectionStyleStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktCommandContainer(document, true),
      m_pFirst(new CktIndexedConnectionStyleStyleCommand(0, document, kind, level)),
      m_pSecond(new CktIndexedConnectionStyleStyleCommand(1, document, kind, level))
{
    // Both children were built in the initialiser list, so they exist before they are added here.
    AddCommand(m_pFirst);
    AddCommand(m_pSecond);
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CONNECTIONSHAPE"));
}

CktConnectionStyleStyleCommand::~CktConnectionStyleStyleCommand() = default;

EktConnectionShape CktConnectionStyleStyleCommand::GetFirstConnectionShape() const { return m_pFirst->GetConnectionShape(); }
void CktConnectionStyleStyleCommand::SetFirstConnectionShape(EktConnectionShape shape) { m_pFirst->SetConnectionShape(shape); }
EktConnectionShape CktConnectionStyleStyleCommand::GetSecondConnectionShape() const { return m_pSecond->GetConnectionShape(); }
void CktConnectionStyleStyleCommand::SetSecondConnectionShape(EktConnectionShape shape) { m_pSecond->SetConnectionShape(shape); }
