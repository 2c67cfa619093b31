#include "CktSortMarkerGroupCommand.h"

#include "CktNameProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSortMarkerGroupCommand, CktCommand)

namespace CktSortMarkerGroupDetail {

// Puts the markers of the list in the order of their keys (stable), taking them out and back in
// only when the order changes.
template <class TCollection, class Key, class Less>
void SortList(TCollection* markers, bool ascending, Key key, Less less)
{
    using TMarker = std::remove_pointer_t<decltype(markers->GetHead())>;
    std::vector<TMarker*> before;
    for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
        before.push_back(markers->GetNext(position));
    std::vector<std::pair<decltype(key(before.front())), TMarker*>> keyed;
    keyed.reserve(before.size());
    for (TMarker* marker : before)
        keyed.emplace_back(key(marker), marker);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return ascending ? less(a.first, b.first) : less(b.first, a.first);
    });
    bool changed = false;
    for (size_t index = 0; index < keyed.size() && !changed; ++index)
        changed = keyed[index].second != before[index];
    if (!changed)
        return;
    while (!markers->IsEmpty())
        markers->RemoveHead();
    for (const auto& entry : keyed)
        markers->AddTail(entry.second);
}

template <class TMarker>
CString NameKey(TMarker* marker)
{
    return marker->GetNameProperty()->m_name.GetValue();
}

bool NameLess(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) < 0;
}

}  // namespace CktSortMarkerGroupDetail

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTaskResourceMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pResources(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTextLabelMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pTextLabels(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTaskPriorityMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pPriorities(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTaskPercentageMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pPercentages(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::~CktSortMarkerGroupCommand() = default;

void CktSortMarkerGroupCommand::Execute()
{
    using namespace CktSortMarkerGroupDetail;
    const auto numberLess = [](int a, int b) { return a < b; };
    if (m_pResources != nullptr && !m_pResources->IsEmpty())
        SortList(m_pResources, m_ascending, NameKey<CktTaskResourceMarker>, NameLess);
    if (m_pTextLabels != nullptr && !m_pTextLabels->IsEmpty())
        SortList(m_pTextLabels, m_ascending, NameKey<CktTextLabelMarker>, NameLess);
    if (m_pPriorities != nullptr && !m_pPriorities->IsEmpty())
        SortList(m_pPriorities, m_ascending,
                 [](CktTaskPriorityMarker* m) { return static_cast<int>(m->GetTaskPriorityProperty()->m_taskPriority.GetValue()); },
                 numberLess);
    if (m_pPercentages != nullptr && !m_pPercentages->IsEmpty())
        SortList(m_pPercentages, m_ascending,
                 [](CktTaskPercentageMarker* m) { return static_cast<int>(m->GetTaskPercentageProperty()->m_taskPercentage.GetValue()); },
                 numberLess);
    m_firstFlag = true;
}
