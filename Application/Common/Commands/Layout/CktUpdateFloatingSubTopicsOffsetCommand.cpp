/*
 * Finds the document's topics whose kind has the label bit and runs a growth command on each.
 * Execute works in two passes, first gathering the topics and then processing them.
 */
#include "CktUpdateFloatingSubTopicsOffsetCommand.h"

#include "CktApplyTopicGrowthCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktUpdateFloatingSubTopicsOffsetCommand, CktCommand)

CktUpdateFloatingSubTopicsOffsetCommand::CktUpdateFloatingSubTopicsOffsetCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktUpdateFloatingSubTopicsOffsetCommand::~CktUpdateFloatingSubTopicsOffsetCommand() = default;

void CktUpdateFloatingSubTopicsOffsetCommand::Execute()
{
    // Without a document there is nothing to search, and the command ends without effect.
    if (m_pDocument == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> topics(
        m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    // Gathering first keeps the walk by POSITION apart from the changes the nested commands make.
    std::vector<CktTopic*> floating;
    for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(pos));
        // The kind is a set of bits, so the label bit is tested with a mask and other bits may be
        // set beside it.
        if ((topic->GetTopicKind() & TopicKindLabel) != 0)
            floating.push_back(topic);
    }
    for (CktTopic* topic : floating) {
        CktApplyTopicGrowthCommand apply(m_pDocument, topic);
        CktCommand::Process(&apply);
    }
}
