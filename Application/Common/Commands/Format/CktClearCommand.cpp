/*
 * Joins two clearing commands, both built for the same document, into one action that can run as
 * soon as either of them can.
 */
#include "CktClearCommand.h"

#include "CktClearFormatsCommand.h"
#include "CktClearTopicLayoutCommand.h"

#include <CoreFoundation/CFString.h>

CktClearCommand::CktClearCommand(CktDocument* document)
    : CktCommand(document),
      CktObjectModelCommand(this),
      m_formats(std::make_unique<CktClearFormatsCommand>(document)),
      m_layout(std::make_unique<CktClearTopicLayoutCommand>(document))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEARFORMAT"));
}

CktClearCommand::~CktClearCommand() = default;

bool CktClearCommand::CanExecute()
{
    return m_formats->CanExecute() || m_layout->CanExecute();
}

void CktClearCommand::Execute()
{
    if (m_formats->CanExecute())
        CktCommand::Process(m_formats.get());
    // Asked only now, so the answer reflects the objects as the format clearing left them.
    if (m_layout->CanExecute())
        CktCommand::Process(m_layout.get());
}
