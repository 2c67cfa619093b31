/*
 * Walks through a topic's text labels and removes those whose names share an exclusive group with
 * the kept name. Without a topic, a labels property or a kept name, it changes nothing.
 */
#include "CktRemoveExclusiveTextLabelsCommand.h"

#include "CktGraphicsImage.h"
#include "CktTextLabelsProperty.h"
#include "CktMarkerUtilities.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveExclusiveTextLabelsCommand, CktObjectCollectionCommand)

CktRemoveExclusiveTextLabelsCommand::CktRemoveExclusiveTextLabelsCommand(CktDocument* document, CktTopic* topic, const CString& label)
    : CktObjectCollectionCommand(document, topic, false, false, false), m_kept(label)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_TEXT_LABEL"));
}

CktRemoveExclusiveTextLabelsCommand::~CktRemoveExclusiveTextLabelsCommand() = default;

void CktRemoveExclusiveTextLabelsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return;
    CktTextLabelsProperty* labels = topic->FindTextLabelsProperty();
    if (labels == nullptr || m_kept.IsEmpty())
        return;
    const uint32_t count = labels->GetTextLabelsCount();
    uint32_t index = 0;
    // The steps are bounded by the count at the start, and the index stands still after a removal.
    // With four labels of which the second and third match, the tested indexes are 0, 1, 1 and 1,
    // and two labels are left.
    for (uint32_t step = 0; step < count && index < labels->GetTextLabelsCount(); ++step) {
        if (CktMarkerUtilities::AreTextLabelsInSameExclusiveGroup(m_pDocument, m_kept, labels->GetTextLabelNameAt(index)))
            labels->RemoveTextLabelAt(index);
        else
            ++index;
    }
}
