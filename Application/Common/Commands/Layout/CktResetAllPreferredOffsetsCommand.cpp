/*
 * Walks the central topic's direct sub-topics and sets the offset priority of each to
 * NoOffsetPriority, going no deeper into the tree.
 */
#include "CktResetAllPreferredOffsetsCommand.h"

#include "CktDocument.h"
#include "CktOffsetProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktResetAllPreferredOffsetsCommand, CktCommand)

CktResetAllPreferredOffsetsCommand::CktResetAllPreferredOffsetsCommand(CktDocument* document)
    : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RESET_MAIN_TOPIC_POSITION"));
}

CktResetAllPreferredOffsetsCommand::~CktResetAllPreferredOffsetsCommand() = default;

bool CktResetAllPreferredOffsetsCommand::CanExecute()
{
    return m_pDocument != nullptr && (m_pDocument->IsMapDocument() || m_pDocument->IsMapTemplateDocument());
}

void CktResetAllPreferredOffsetsCommand::Execute()
{
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    CktTopicCollection* mains = central != nullptr ? central->GetSubTopics() : nullptr;
    // A missing document, central topic or collection gives a null start position, so the body is
    // skipped. GetNext advances pos itself, which is why the loop has no step expression.
    for (POSITION pos = mains != nullptr ? mains->GetHeadPosition() : nullptr; pos != nullptr;)
        mains->GetNext(pos)->GetOffsetProperty()->SetOffsetPriority(CktOffsetProperty::NoOffsetPriority);
}
