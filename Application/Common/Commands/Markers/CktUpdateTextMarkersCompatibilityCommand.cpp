#include "CktUpdateTextMarkersCompatibilityCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktTaskProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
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

// Whether some text-label group of the legend has a marker of exactly that name.
bool HasTextLabelMarker(CktMarkersSetGroupProperty* legend, const CString& name)
{
    CktTextLabelMarkersSetCollection* sets = legend->GetTextLabelMarkersSets();
    for (POSITION setPosition = sets->GetHeadPosition(); setPosition != nullptr;) {
        CktTextLabelMarkerCollection* markers = sets->GetNext(setPosition)->GetTextLabelMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;) {
            if (MarkerName(markers->GetNext(position)) == name)
                return true;
        }
    }
    return false;
}

// A categories text split at ";", "," and line feeds; names trimmed, empty ones dropped,
// duplicates kept.
std::vector<CString> SplitCategories(const CString& text)
{
    std::vector<CString> names;
    CString name;
    const int length = text.GetLength();
    for (int index = 0; index <= length; ++index) {
        const char16_t c = index < length ? text.GetAt(index) : u';';
        if (c == u';' || c == u',' || c == u'\n') {
            name.Trim();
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

void CktUpdateTextMarkersCompatibilityCommand::Execute()
{
    Update();
}

void CktUpdateTextMarkersCompatibilityCommand::Update()
{
    using namespace CktUpdateTextMarkersSupport;
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (map == nullptr || CktUpdateCompatibilityFlags::IsCategoriesUpdated(m_pDocument))
        return;
    CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
    CktTaskCategoryMarkerCollection* categories = legend != nullptr ? legend->GetTaskCategoryMarkers() : nullptr;
    if (categories != nullptr && !categories->IsEmpty()) {
        CString groupName;
        groupName.LoadString(CFSTR("IDS_MAP_MARKER_TASK_CATEGORY_GROUP"));
        CktTextLabelMarkersSet* group = legend->AddTextLabelMarkersSet(groupName);
        group->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(false);
        const auto addMarker = [&](const CString& name) {
            if (!HasTextLabelMarker(legend, name))
                group->AddTextLabelMarker(name);
        };
        for (POSITION position = categories->GetHeadPosition(); position != nullptr;)
            addMarker(MarkerName(categories->GetNext(position)));

        std::unique_ptr<CktDataModelObjectCollection> objects(m_pDocument->CreateDataModelObjectCollection());
        for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
            CktDataModelObject* object = objects->GetNext(position);
            if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
                continue;
            auto* topic = static_cast<CktTopic*>(object);
            CktTaskProperty* task = topic->FindTaskProperty();
            if (task == nullptr || task->m_categories.IsNull())
                continue;
            for (const CString& name : SplitCategories(task->m_categories.GetValue())) {
                addMarker(name);
                // Appended; a topic that has the label already is left alone.
                CktInsertTextLabelCommand label(m_pDocument, topic, name, CktInsertTextLabelCommand::kNoGroup);
                CktCommand::Process(&label);
            }
        }
    }
    CktUpdateCompatibilityFlags::SetCategoriesUpdated(m_pDocument, true);
}
