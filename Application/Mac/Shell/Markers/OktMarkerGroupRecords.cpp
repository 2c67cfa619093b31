#include "OktMarkerGroupRecords.h"

#include "CktDynamicIconMarkerGroup.h"
#include "CktDynamicTextLabelMarkerGroup.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"

namespace OktMarkerGroupRecordsDetail {
template <class TRecord>
CObject* Record(std::unique_ptr<CObject>& record)
{
    if (record == nullptr)
        record = std::make_unique<TRecord>();
    return record.get();
}
}  // namespace OktMarkerGroupRecordsDetail

using OktMarkerGroupRecordsDetail::Record;

OktMarkerGroupRecords::OktMarkerGroupRecords() = default;

OktMarkerGroupRecords::~OktMarkerGroupRecords() = default;

CObject* OktMarkerGroupRecords::TaskPriorityMarkerGroup() { return Record<CktStaticTaskPriorityMarkerGroup>(m_priorities); }
CObject* OktMarkerGroupRecords::TaskPercentageMarkerGroup() { return Record<CktStaticTaskPercentageMarkerGroup>(m_percentages); }
CObject* OktMarkerGroupRecords::TaskResourceMarkerGroup() { return Record<CktStaticTaskResourceMarkerGroup>(m_resources); }
CObject* OktMarkerGroupRecords::TextLabelMarkerGroup() { return Record<CktDynamicTextLabelMarkerGroup>(m_textLabels); }
CObject* OktMarkerGroupRecords::FillColorMarkerGroup() { return Record<CktStaticFillColorMarkerGroup>(m_fillColors); }
CObject* OktMarkerGroupRecords::TextColorMarkerGroup() { return Record<CktStaticTextColorMarkerGroup>(m_textColors); }
CObject* OktMarkerGroupRecords::StaticIconMarkerGroup() { return Record<CktStaticIconMarkerGroup>(m_staticIcons); }
CObject* OktMarkerGroupRecords::DynamicIconMarkerGroup() { return Record<CktDynamicIconMarkerGroup>(m_dynamicIcons); }
