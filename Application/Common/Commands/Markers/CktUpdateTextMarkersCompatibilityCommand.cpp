/*
 * Builds a text-label group from the legend's task categories and then labels the topics from
 * their tasks' category texts. Update creates the group, allows several of its labels at once,
 * adds a marker for each legend category, and last goes through the topics, adding markers and
 * labels name by name. Each change is made by processing another command. The document's
 * categories flag guards the whole run and is set at the end.
 */
#include "CktUpdateTextMarkersCompatibilityCommand.h"

#include "CktAddTextLabelMarkerCommand.h"
#include "CktAddTextLabelMarkerGroupCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktTaskProperty.h"
#include "CktTextLabelMarkerGroupOptionsCommand.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTopic.h"
#include "CktUpdateCompatibilityFlags.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktUpdateTextMarkersCompatibilityCommand, CktCommand)

namespace CktUpdateTextMarkersSupport {
CString MarkerName(CktMarker* marker)
{
    return marker->GetNameProperty()->m_name.GetValue();
}

// A categories text split at ";", "," and line feeds; names trimmed, empty ones dropped,
// duplicates kept.
std::vector<CString> SplitCategories(const CString& text)
{
    std::vector<CString> names;
    CString name;
    const int length = text.GetLength();
    for (int index = 0; index <= length; ++index) {
        // The extra pass at index == length acts as a closing separator, so the last name needs no
        // code of its own. The text "Red; Blue" has length 9: index 3 stores Red, and index 9
        // stores Blue once Trim has removed its leading space.
        const char16_t c = index < length ? text.GetAt(index) : u';';
        if (c == u';' || c == u',' || c == u'\n') {
            name.Trim();
            // Doubled or trailing separators yield nothing, so "a,,b;" gives just a and b.
            if (!name.IsEmpty())
                names.push_back(name);
            name = CString();
        } else {
            name += c;
        }
    }
    return names;
}
}  // namespace CktUpdateTextMarkersSupport

CktUpdateTextMarkersCompatibilityCommand::CktUpdateTextMarkersCompatibilityCommand(CktDocument* document)
    : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_DOCUMENT"));
}

CktUpdateTextMarkersCompatibilityCommand::~CktUpdateTextMarkersCompatibilityCommand() = default;

// The work sits in the virtual Update, which a derived class can replace.
void CktUpdateTextMarkersCompatibilityCommand::Execute()
{
    Update();
}

void CktUpdateTextMarkersCompatibilityCommand::Update()
{
    using namespace CktUpdateTextMarkersSupport;
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    // The null map test also covers a null document, so the flag is read only from a real one.
    // Without the flag a second run would process the group command again.
    if (map == nullptr || CktUpdateCompatibilityFlags::IsCategoriesUpdated(m_pDocument))
        return;
    CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
    CktTaskCategoryMarkerCollection* categories = legend != nullptr ? legend->GetTaskCategoryMarkers() : nullptr;
    // The topics hang on this test too: when the legend has no category markers, their category
    // texts are not looked at.
    if (categories != nullptr && !categories->IsEmpty()) {
        // Through the legend's own commands, as steps of this one.
        CString groupName;
        groupName.LoadString(CFSTR("IDS_MAP_MARKER_TASK_CATEGORY_GROUP"));
        CktAddTextLabelMarkerGroupCommand addGroup(m_pDocument, groupName);
        CktCommand::Process(&addGroup);
        // The group exists only after the command has been processed, so it is fetched here and
        // not earlier.
        CktTextLabelMarkersSet* group = addGroup.GetGroup();
        if (group != nullptr) {
            CktTextLabelMarkerGroupOptionsCommand options(m_pDocument, group);
            options.SetMutuallyExclusive(false);
            CktCommand::Process(&options);
        }
        // The same name can arrive from the legend and from many topics, and CanExecute decides
        // whether the command is processed for it.
        const auto addMarker = [&](const CString& name) {
            CktAddTextLabelMarkerCommand add(m_pDocument, group, name);
            if (add.CanExecute())
                CktCommand::Process(&add);
        };
        for (POSITION position = categories->GetHeadPosition(); position != nullptr;)
            addMarker(MarkerName(categories->GetNext(position)));

        // The unique_ptr owns the collection, not the objects listed in it.
        std::unique_ptr<CktDataModelObjectCollection> objects(m_pDocument->CreateDataModelObjectCollection());
        for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
            CktDataModelObject* object = objects->GetNext(position);
            // The collection is not limited to topics, so the kind is checked before the
            // static_cast.
            if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
                continue;
            auto* topic = static_cast<CktTopic*>(object);
            CktTaskProperty* task = topic->FindTaskProperty();
            if (task == nullptr || task->m_categories.IsNull())
                continue;
            for (const CString& name : SplitCategories(task->m_categories.GetValue())) {
                // The marker is offered before the label is inserted, which also brings names
                // found only in a task into the legend.
                addMarker(name);
                // Appended; a topic that has the label already is left alone.
                CktInsertTextLabelCommand label(m_pDocument, topic, name, CktInsertTextLabelCommand::kNoGroup);
                CktCommand::Process(&label);
            }
        }
    }
    // Set even when there were no categories to convert, so later runs return early.
    CktUpdateCompatibilityFlags::SetCategoriesUpdated(m_pDocument, true);
}
