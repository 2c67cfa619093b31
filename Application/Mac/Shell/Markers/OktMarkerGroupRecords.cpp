/*
 * Serves the markers tree with one object per fixed group, so that a group's row can be recognised
 * by address after the tree is rebuilt. The supplier methods differ only in the class they name
 * and the member they pass; a shared template does the making and storing. Records not asked for
 * yet stay null, and IsGroupRecord compares against whatever has been made so far.
 */
#include "OktMarkerGroupRecords.h"

#include "CktDynamicIconMarkerGroup.h"
#include "CktDynamicTextLabelMarkerGroup.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"

#include <initializer_list>

namespace OktMarkerGroupRecordsDetail {
// Takes the owning member by reference: the first call fills it, and later calls find it set and
// return the same address. Callers borrow the pointer and must not delete it.
template <class TRecord>
CObject* Record(std::unique_ptr<CObject>& record)
{
    if (record == nullptr)
        record = std::make_unique<TRecord>();
    return record.get();
}
}  // namespace OktMarkerGroupRecordsDetail


OktMarkerGroupRecords::OktMarkerGroupRecords() = default;

OktMarkerGroupRecords::~OktMarkerGroupRecords() = default;

CObject* OktMarkerGroupRecords::TaskPriorityMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktStaticTaskPriorityMarkerGroup>(m_priorities); }
CObject* OktMarkerGroupRecords::TaskPercentageMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktStaticTaskPercentageMarkerGroup>(m_percentages); }
CObject* OktMarkerGroupRecords::TaskResourceMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktStaticTaskResourceMarkerGroup>(m_resources); }
CObject* OktMarkerGroupRecords::TextLabelMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktDynamicTextLabelMarkerGroup>(m_textLabels); }
CObject* OktMarkerGroupRecords::FillColorMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktStaticFillColorMarkerGroup>(m_fillColors); }
CObject* OktMarkerGroupRecords::TextColorMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktStaticTextColorMarkerGroup>(m_textColors); }
CObject* OktMarkerGroupRecords::StaticIconMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktStaticIconMarkerGroup>(m_staticIcons); }
CObject* OktMarkerGroupRecords::DynamicIconMarkerGroup() { return OktMarkerGroupRecordsDetail::Record<CktDynamicIconMarkerGroup>(m_dynamicIcons); }

bool OktMarkerGroupRecords::IsGroupRecord(const CObject* object) const
{
    // Needed before the search: a record not requested yet is held as null, so a null object would
    // match it and be taken for a group.
    if (object == nullptr)
        return false;
    for (const std::unique_ptr<CObject>* record : {&m_priorities, &m_percentages, &m_resources, &m_textLabels, &m_fillColors, &m_textColors,
                                                    &m_staticIcons, &m_dynamicIcons})
        if (record->get() == object)
            return true;
    return false;
}
