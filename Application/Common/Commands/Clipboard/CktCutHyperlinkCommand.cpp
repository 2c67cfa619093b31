/*
 * Moves the primary topic's link to the clipboard, using the copy command's helpers for the lookup
 * and the copy and the insert command for the removal.
 */
#include "CktCutHyperlinkCommand.h"

#include "CktCopyHyperlinkCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktCutHyperlinkCommand, CktCommand)

CktCutHyperlinkCommand::CktCutHyperlinkCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REPLACE_HYPERLINK"));
}

CktCutHyperlinkCommand::~CktCutHyperlinkCommand() = default;

bool CktCutHyperlinkCommand::CanExecute()
{
    return CktCopyHyperlinkCommand::GetLinkedPrimaryTopic(m_pDocument) != nullptr;
}

void CktCutHyperlinkCommand::Execute()
{
    CktTopic* topic = CktCopyHyperlinkCommand::GetLinkedPrimaryTopic(m_pDocument);
    // A link that could not be copied stays on the topic.
    if (!CktCopyHyperlinkCommand::CopyLinkOf(m_pDocument, topic))
        return;
    // Processing an insert command with a null hyperlink is what removes the link; it runs nested
    // inside this command.
    CktInsertHyperlinkCommand remove(m_pDocument, topic);
    remove.SetHyperlink(nullptr);
    CktCommand::Process(&remove);
}
