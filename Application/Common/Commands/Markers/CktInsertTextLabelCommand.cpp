/*
 * Adds one text label to topics, taken from the selection or from a given object. A topic that
 * already has the label is skipped as a whole, so its other labels stay too. For the rest, the
 * label is added first and then a nested command removes its exclusive rivals, for that topic
 * alone.
 */
#include "CktInsertTextLabelCommand.h"

#include "CktRemoveExclusiveTextLabelsCommand.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInsertTextLabelCommand, CktCommand)

CktInsertTextLabelCommand::CktInsertTextLabelCommand(CktDocument* document, const CString& label, uint32_t groupIndex)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this), m_label(label),
      m_groupIndex(groupIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_TEXT_LABEL"));
}

CktInsertTextLabelCommand::CktInsertTextLabelCommand(CktDocument* document, CktDataModelObject* object, const CString& label,
                                                     uint32_t groupIndex)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this), m_label(label),
      m_groupIndex(groupIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_INSERT_TEXT_LABEL"));
}

CktInsertTextLabelCommand::~CktInsertTextLabelCommand() = default;

bool CktInsertTextLabelCommand::CanExecute()
{
    // An empty label is refused before the collection is looked at.
    return !m_label.IsEmpty() && CktObjectCollectionCommand::CanExecute();
}

bool CktInsertTextLabelCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    // One topic that lacks the label is enough.
    auto* topic = dynamic_cast<CktTopic*>(object);
    // A topic with no labels property counts as one that lacks the label.
    CktTextLabelsProperty* labels = topic != nullptr ? topic->FindTextLabelsProperty() : nullptr;
    const bool answer = topic != nullptr && (labels == nullptr || !labels->HasTextLabel(m_label));
    continueTesting = !answer;
    return answer;
}

void CktInsertTextLabelCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr || m_label.IsEmpty())
        return;
    CktTextLabelsProperty* existing = topic->FindTextLabelsProperty();
    // This return comes before m_added is set, so IsAdded stays false when no topic received the
    // label.
    if (existing != nullptr && existing->HasTextLabel(m_label))
        return;
    m_added = true;
    // With a group index the label goes to that place; without one it is appended.
    CktTextLabelsProperty* labels = topic->GetTextLabelsProperty();
    // The flag says whether the position counts: group index 2 passes true and 2, while kNoGroup
    // passes false and 0, so 0xFFFFFFFF is never handed on as a position.
    labels->AddTextLabel(m_label, m_groupIndex != kNoGroup, m_groupIndex != kNoGroup ? m_groupIndex : 0);
    // The topic keeps one label of a mutually exclusive group: the one just added.
    if (m_removeExclusive) {
        CktRemoveExclusiveTextLabelsCommand exclusive(m_pDocument, topic, m_label);
        CktCommand::Process(&exclusive);
    }
}
