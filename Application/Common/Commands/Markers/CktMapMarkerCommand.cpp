/*
 * Assigns a marker to topics or removes it, where the marker is either a legend marker (m_pMarker)
 * or a record of a value in use (m_pRecord). The constructors store one of the two and then survey
 * the collection, and CanExecute judges the chosen mode by that survey. ExecuteOnObject asks each
 * topic afresh and hands it to Assign or Remove, which pick a branch by the marker's runtime
 * class. Most branches run a nested command on that single topic; resource and category names are
 * written straight into the task property.
 */
#include "CktMapMarkerCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktColorCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectCollectionUtilities.h"
#include "CktDocument.h"
#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicTaskCategoryMarker.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextColorMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktFillColorMarker.h"
#include "CktFillColorProperty.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconsProperty.h"
#include "CktInsertIconCommand.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMarkerUtilities.h"
#include "CktNameProperty.h"
#include "CktRemoveExclusiveTextLabelsCommand.h"
#include "CktRemoveIconCommand.h"
#include "CktRemoveTextLabelCommand.h"
#include "CktSeparatedStringList.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCommand.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTextColorMarker.h"
#include "CktTextColorProperty.h"
#include "CktTextCommand.h"
#include "CktTextLabelMarker.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMapMarkerCommand, CktObjectCollectionCommand)

CktMapMarkerCommand::CktMapMarkerCommand(CktDocument* document, CktMarker* marker)
    : CktObjectCollectionCommand(document, true, false, false), m_pMarker(marker)
{
    // Has to follow the setting of m_pMarker, because the survey compares topics with it.
    Initialize();
}

CktMapMarkerCommand::CktMapMarkerCommand(CktDocument* document, CktDynamicMarker* record)
    : CktObjectCollectionCommand(document, true, false, false), m_pRecord(record)
{
    Initialize();
}

CktMapMarkerCommand::CktMapMarkerCommand(CktDocument* document, CktDataModelObjectCollection* collection, CktMarker* marker)
    : CktObjectCollectionCommand(document, collection, true, false, false), m_pMarker(marker)
{
    Initialize();
}

CktMapMarkerCommand::~CktMapMarkerCommand() = default;

// Surveys the collection once, at construction, and skips objects that are not topics. If 2 of 3
// topics carry the marker, both m_carried and m_mixed are true; if all 3 do, only m_carried is;
// with no topics both stay false. The flags are not refreshed later, so they describe the topics
// as they were when the command was built.
void CktMapMarkerCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ASSIGN_MARKER"));
    bool lacking = false;
    CktDataModelObjectCollection* collection = GetCollection();
    for (POSITION position = collection != nullptr ? collection->GetHeadPosition() : nullptr; position != nullptr;) {
        auto* topic = dynamic_cast<CktTopic*>(collection->GetNext(position));
        if (topic == nullptr)
            continue;
        if (Carries(topic))
            m_carried = true;
        else
            lacking = true;
    }
    m_mixed = m_carried && lacking;
}

// The legend marker takes precedence; the record is used when m_pMarker is null.
bool CktMapMarkerCommand::Carries(CktTopic* topic) const
{
    return m_pMarker != nullptr ? CktMarkerUtilities::TopicHasMarker(topic, m_pMarker)
                                : CktMarkerUtilities::TopicHasDynamicMarker(topic, m_pRecord);
}

bool CktMapMarkerCommand::CanExecute()
{
    if (m_pDocument == nullptr || (m_pMarker == nullptr && m_pRecord == nullptr))
        return false;
    if (!m_pDocument->IsMapDocument() && !m_pDocument->IsMapTemplateDocument() && !m_pDocument->IsMapPartDocument())
        return false;
    if (GetCollection() == nullptr || !CktDataModelObjectCollectionUtilities(GetCollection()).HasTopic())
        return false;
    // True when some topic lacks the marker: 0 of 3 carrying passes by the first test, 2 of 3 by
    // the second, and 3 of 3 fails both.
    if (m_mode == kAssign)
        return !m_carried || m_mixed;
    // A mode other than the two in the enum is refused here.
    return m_mode == kRemove && m_carried;
}

// Skips a topic that is already in the wanted state. Assigning to a carrier compares true with
// true, and removing from a topic without the marker compares false with false; both return. The
// topic is asked again instead of using m_carried, which speaks for the whole collection and not
// for this topic.
void CktMapMarkerCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    // Only the topics that lack the marker receive it, and only those that carry it lose it.
    if (topic == nullptr || (m_mode == kAssign) == Carries(topic))
        return;
    if (m_mode == kAssign)
        Assign(topic);
    else if (m_mode == kRemove)
        Remove(topic);
}

namespace CktMapMarkerDetail {

// A legend marker's name, or a name record's value.
CString NameOf(CktMarker* marker, CktDynamicMarker* record)
{
    // The legend marker wins if both are given. Records of other kinds, such as colours or icons,
    // fall through to the empty string.
    if (marker != nullptr)
        return marker->GetNameProperty()->m_name.GetValue();
    if (auto* resource = dynamic_cast<CktDynamicTaskResourceMarker*>(record))
        return resource->GetValue();
    if (auto* category = dynamic_cast<CktDynamicTaskCategoryMarker*>(record))
        return category->GetValue();
    if (auto* label = dynamic_cast<CktDynamicTextLabelMarker*>(record))
        return label->GetValue();
    return CString();
}

// Adds the name to (or takes it off) one of the topic's task lists; an emptied list is cleared.
void ChangeTaskList(CktTopic* topic, bool resources, const CString& name, bool add)
{
    // Adding uses the Get call and removing the Find call, so a topic without a task property has
    // nothing to take off and is left as it is.
    CktTaskProperty* task = add ? topic->GetTaskProperty() : topic->FindTaskProperty();
    if (task == nullptr)
        return;
    auto& value = resources ? task->m_resources : task->m_categories;
    if (!add && value.IsNull())
        return;
    // A null value starts as an empty list, so the first name added becomes the whole list.
    CktSeparatedStringList names(value.IsNull() ? CString() : value.GetValue(), false);
    // When Add or Remove reports no change, the property is not written at all.
    if (add ? !names.Add(name, 0) : !names.Remove(name))
        return;
    // Removing the sole name leaves empty text, which is stored as null, the state that the early
    // return above takes for "no list". Removing one of two names writes back the other.
    const CString text = names.GetText();
    if (text.IsEmpty())
        value.SetNull();
    else
        value.SetValue(text);
}

}  // namespace CktMapMarkerDetail

// A dynamic_cast of a null pointer gives null, so whichever of m_pMarker and m_pRecord is unset
// fails its tests and the other picks the branch. In branches that read a value, a null legend
// pointer means that the record's cast has just succeeded, which is why the static_cast there is
// valid; keep each condition and its static_cast on the same class. A marker of a class not listed
// changes nothing.
void CktMapMarkerCommand::Assign(CktTopic* topic)
{
    using namespace CktMapMarkerDetail;
    if (auto* text = dynamic_cast<CktTextColorMarker*>(m_pMarker); text != nullptr || dynamic_cast<CktDynamicTextColorMarker*>(m_pRecord)) {
        CktTextCommand command(m_pDocument, topic);
        command.SetFontColor(text != nullptr ? text->GetTextColorProperty()->m_textColor.GetValue()
                                             : static_cast<CktDynamicTextColorMarker*>(m_pRecord)->GetValue());
        CktCommand::Process(&command);
    } else if (auto* fill = dynamic_cast<CktFillColorMarker*>(m_pMarker); fill != nullptr || dynamic_cast<CktDynamicFillColorMarker*>(m_pRecord)) {
        CktColorCommand command(m_pDocument, topic);
        command.SetFillColor(fill != nullptr ? fill->GetFillColorProperty()->m_fillColor.GetValue()
                                             : static_cast<CktDynamicFillColorMarker*>(m_pRecord)->GetValue());
        CktCommand::Process(&command);
    } else if (auto* percentage = dynamic_cast<CktTaskPercentageMarker*>(m_pMarker);
               percentage != nullptr || dynamic_cast<CktDynamicTaskPercentageMarker*>(m_pRecord)) {
        CktTaskCommand command(m_pDocument, topic);
        // The two sources differ in form: the legend marker's value is passed as it stands, while
        // the record's goes through TaskPercentageToPercent and is then narrowed to 8 bits.
        command.SetPercentComplete(percentage != nullptr ? percentage->GetTaskPercentageProperty()->m_taskPercentage.GetValue()
                                                         : static_cast<uint8_t>(CktAppDataModelUtilities::TaskPercentageToPercent(
                                                               static_cast<CktDynamicTaskPercentageMarker*>(m_pRecord)->GetValue())));
        CktCommand::Process(&command);
    } else if (auto* priority = dynamic_cast<CktTaskPriorityMarker*>(m_pMarker);
               priority != nullptr || dynamic_cast<CktDynamicTaskPriorityMarker*>(m_pRecord)) {
        CktTaskCommand command(m_pDocument, topic);
        command.SetPriority(priority != nullptr ? priority->GetTaskPriorityProperty()->m_taskPriority.GetValue()
                                                : static_cast<CktDynamicTaskPriorityMarker*>(m_pRecord)->GetValue());
        CktCommand::Process(&command);
    } else if (dynamic_cast<CktTaskResourceMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTaskResourceMarker*>(m_pRecord) != nullptr) {
        // NameOf serves both sources here, so no cast to the concrete class is needed; true
        // selects the resources, false in the next branch the categories.
        ChangeTaskList(topic, true, NameOf(m_pMarker, m_pRecord), true);
    } else if (dynamic_cast<CktTaskCategoryMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTaskCategoryMarker*>(m_pRecord) != nullptr) {
        ChangeTaskList(topic, false, NameOf(m_pMarker, m_pRecord), true);
    } else if (auto* icon = dynamic_cast<CktIconMarker*>(m_pMarker); icon != nullptr || dynamic_cast<CktDynamicIconMarker*>(m_pRecord)) {
        auto* picture = icon != nullptr ? dynamic_cast<CktGraphicsImage*>(icon->GetImageObject())
                                        : static_cast<CktDynamicIconMarker*>(m_pRecord)->GetValue();
        CktInsertIconCommand command(m_pDocument, topic, picture, -1);
        command.SetRemoveExclusive(true);
        CktCommand::Process(&command);
    } else if (dynamic_cast<CktTextLabelMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTextLabelMarker*>(m_pRecord) != nullptr) {
        const CString name = NameOf(m_pMarker, m_pRecord);
        // Passing the topic limits the insertion to it; the constructor without an object would
        // work on the whole selection.
        CktInsertTextLabelCommand command(m_pDocument, topic, name, CktInsertTextLabelCommand::kNoGroup);
        CktCommand::Process(&command);
        // The insert command does this step itself after adding, but returns before it if the
        // topic already has the label. Running it here does not depend on that.
        CktRemoveExclusiveTextLabelsCommand exclusive(m_pDocument, topic, name);
        CktCommand::Process(&exclusive);
    }
}

// Undoes Assign branch by branch, so a marker class added to one needs its counterpart in the
// other. ExecuteOnObject calls this just for topics that carry the marker, so colours, percentage
// and priority are reset without comparing values again.
void CktMapMarkerCommand::Remove(CktTopic* topic)
{
    using namespace CktMapMarkerDetail;
    if (dynamic_cast<CktTextColorMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTextColorMarker*>(m_pRecord) != nullptr) {
        CktTextCommand command(m_pDocument, topic);
        command.SetFontColorDefault();
        CktCommand::Process(&command);
    } else if (dynamic_cast<CktFillColorMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicFillColorMarker*>(m_pRecord) != nullptr) {
        CktColorCommand command(m_pDocument, topic);
        command.SetFillColorDefault();
        CktCommand::Process(&command);
    } else if (dynamic_cast<CktTaskPercentageMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTaskPercentageMarker*>(m_pRecord) != nullptr) {
        CktTaskCommand command(m_pDocument, topic);
        command.ClearPercentComplete();
        CktCommand::Process(&command);
    } else if (dynamic_cast<CktTaskPriorityMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTaskPriorityMarker*>(m_pRecord) != nullptr) {
        CktTaskCommand command(m_pDocument, topic);
        command.ClearPriority();
        CktCommand::Process(&command);
    } else if (dynamic_cast<CktTaskResourceMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTaskResourceMarker*>(m_pRecord) != nullptr) {
        ChangeTaskList(topic, true, NameOf(m_pMarker, m_pRecord), false);
    } else if (dynamic_cast<CktTaskCategoryMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTaskCategoryMarker*>(m_pRecord) != nullptr) {
        ChangeTaskList(topic, false, NameOf(m_pMarker, m_pRecord), false);
    } else if (auto* icon = dynamic_cast<CktIconMarker*>(m_pMarker); icon != nullptr || dynamic_cast<CktDynamicIconMarker*>(m_pRecord)) {
        auto* picture = icon != nullptr ? dynamic_cast<CktGraphicsImage*>(icon->GetImageObject())
                                        : static_cast<CktDynamicIconMarker*>(m_pRecord)->GetValue();
        // Find is enough, since a topic without icons has nothing to remove.
        CktIconsProperty* icons = topic->FindIconsProperty();
        if (picture == nullptr || icons == nullptr)
            return;
        // The topic's icon is recognised by an equal signature, not by comparing image pointers.
        const CktIconSignature signature = CktMarkerUtilities::SignatureOf(picture);
        for (uint32_t index = 0; index < icons->GetIconsCount(); ++index) {
            if (CktMarkerUtilities::SignatureOfIconAt(icons, index) == signature) {
                CktRemoveIconCommand command(m_pDocument, topic, static_cast<int32_t>(index));
                CktCommand::Process(&command);
                // Leaves at the first match, so the loop never goes on with an index into a list
                // that the removal has changed. If icons 1 and 3 both matched, 3 would stay.
                return;
            }
        }
    } else if (dynamic_cast<CktTextLabelMarker*>(m_pMarker) != nullptr || dynamic_cast<CktDynamicTextLabelMarker*>(m_pRecord) != nullptr) {
        CktRemoveTextLabelCommand command(m_pDocument, topic, NameOf(m_pMarker, m_pRecord));
        // This nested command is asked first whether it can run; if it refuses, the topic keeps
        // its labels.
        if (command.CanExecute())
            CktCommand::Process(&command);
    }
}
