/*
 * Changes the name of a legend marker, or of a text label held in a record, and carries the change
 * to the topics that use the old name. GetCurrentName reads whichever of the two targets the
 * command was built on. CanExecute picks its rule by the marker's type. Execute writes the new
 * name to the legend or the record, then updates the topics through a resource or category
 * command, or through its own walk for text labels.
 */
#include "CktMarkerNameCommand.h"

#include "CktDocument.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktIconMarker.h"
#include "CktMarker.h"
#include "CktMarkerUtilities.h"
#include "CktNameProperty.h"
#include "CktRenameTaskCategoryCommand.h"
#include "CktRenameTaskResourceCommand.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskResourceMarker.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktMarkerNameCommand, CktCommand)

CktMarkerNameCommand::CktMarkerNameCommand(CktDocument* document, CktMarker* marker, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_pMarker(marker),
      m_pNameProperty(marker != nullptr ? marker->GetNameProperty() : nullptr), m_newName(name)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_MARKER"));
    // With an empty name the command takes the present one, so Execute has nothing to write and
    // only sets its flag.
    if (m_newName.IsEmpty())
        m_newName = GetCurrentName();
}

CktMarkerNameCommand::CktMarkerNameCommand(CktDocument* document, CktDynamicTextLabelMarker* record, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_pRecord(record), m_newName(name)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_MARKER"));
    if (m_newName.IsEmpty())
        m_newName = GetCurrentName();
}

CktMarkerNameCommand::~CktMarkerNameCommand() = default;

CString CktMarkerNameCommand::GetCurrentName() const
{
    if (m_pNameProperty != nullptr)
        return m_pNameProperty->m_name.GetValue();
    return m_pRecord != nullptr ? m_pRecord->GetValue() : CString();
}

bool CktMarkerNameCommand::CanExecute()
{
    // A label that some legend group already names is refused, since two labels could not be told
    // apart by name.
    if (m_pRecord != nullptr)
        return !CktMarkerUtilities::IsTextLabelMarker(m_pDocument, m_newName);
    if (m_pMarker == nullptr)
        return false;
    // This temporary command is never run; it is built only to ask whether the resource rename
    // would be allowed. Categories are handled the same way below.
    if (dynamic_cast<CktTaskResourceMarker*>(m_pMarker) != nullptr)
        return CktRenameTaskResourceCommand(m_pDocument, GetCurrentName(), m_newName).CanExecute();
    if (dynamic_cast<CktTaskCategoryMarker*>(m_pMarker) != nullptr)
        return CktRenameTaskCategoryCommand(m_pDocument, GetCurrentName(), m_newName).CanExecute();
    if (dynamic_cast<CktTextLabelMarker*>(m_pMarker) != nullptr)
        return !CktMarkerUtilities::IsTextLabelMarker(m_pDocument, m_newName);
    // The answer comes from the group the marker sits in, so an icon outside a group passes.
    if (dynamic_cast<CktIconMarker*>(m_pMarker) != nullptr)
        return !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pMarker);
    return true;
}

void CktMarkerNameCommand::Execute()
{
    // The old name must be copied before the writes below, because the topics are searched by it
    // and GetCurrentName would then return the new one.
    const CString current = GetCurrentName();
    if (m_newName != current) {
        if (m_pNameProperty != nullptr)
            m_pNameProperty->m_name.SetValue(m_newName);
        if (dynamic_cast<CktTaskResourceMarker*>(m_pMarker) != nullptr) {
            CktRenameTaskResourceCommand rename(m_pDocument, current, m_newName);
            CktCommand::Process(&rename);
        } else if (dynamic_cast<CktTaskCategoryMarker*>(m_pMarker) != nullptr) {
            CktRenameTaskCategoryCommand rename(m_pDocument, current, m_newName);
            CktCommand::Process(&rename);
        } else if (m_pRecord != nullptr || dynamic_cast<CktTextLabelMarker*>(m_pMarker) != nullptr) {
            if (m_pRecord != nullptr)
                m_pRecord->SetValue(m_newName);
            RenameTextLabelOnTopics(current);
        }
    }
    m_firstFlag = true;
}

void CktMarkerNameCommand::RenameTextLabelOnTopics(const CString& current)
{
    CktTopic* central = m_pDocument->GetCentralTopic();
    // A marker that had no name has no label to look for on topics, so only the legend changes.
    if (central == nullptr || current.IsEmpty() || m_newName.IsEmpty())
        return;
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator walk(central, &options);
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        CktTextLabelsProperty* labels = topic->FindTextLabelsProperty();
        if (labels == nullptr || !labels->HasTextLabel(current))
            continue;
        // The position is taken before the removal, as it is the slot the new label should fill.
        const uint32_t index = labels->GetTextLabelIndex(current);
        labels->RemoveTextLabelAt(index);
        // A topic that has the new label already keeps it where it is.
        if (labels->HasTextLabel(m_newName))
            continue;
        // The count is already one lower here. With three labels, renaming the second gives index
        // 1 and count 2, so the new label goes in at 1; renaming the third gives index 2 and count
        // 2, so it is added without a position.
        const bool inPlace = index < labels->GetTextLabelsCount();
        labels->AddTextLabel(m_newName, inPlace, inPlace ? index : 0);
    }
}
