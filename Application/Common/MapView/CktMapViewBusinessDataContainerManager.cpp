/*
 * Answers how much room a topic's business data takes and whether a point hits it. Only a table
 * gets a size, which comes from the table manager and is also written to the topic's layout
 * record; icon and indicator strip report an empty size.
 */
#include "CktMapViewBusinessDataContainerManager.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewTableManager.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewBusinessDataContainerManager, CObject)

CktMapViewBusinessDataContainerManager::CktMapViewBusinessDataContainerManager(CktMapViewController* controller)
    : m_pController(controller), m_pTableManager(std::make_unique<CktMapViewTableManager>(this))
{
}

// Defined here because the header only forward-declares the table manager, and the unique_ptr
// needs the full type to delete it.
CktMapViewBusinessDataContainerManager::~CktMapViewBusinessDataContainerManager() = default;

CktFloatSize CktMapViewBusinessDataContainerManager::GetBusinessDataIconSize(CktTopic*)
{
    return {};
}

// A null topic gives false. The type value alone is not enough: the topic must also have a table
// to measure.
bool CktMapViewBusinessDataContainerManager::ShowsTable(CktTopic* topic)
{
    CktBusinessDataGroupProperty* data = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    const CktBusinessDataProperty* business = data != nullptr ? data->FindBusinessDataProperty() : nullptr;
    return business != nullptr && !business->m_businessDataType.IsNull() &&
           business->m_businessDataType.GetValue() == kBusinessDataTypeTable && CktMapViewTableManager::GetTopicTable(topic) != nullptr;
}

// The size is cleared first and stored even when empty, so a topic that no longer shows a table
// does not keep its old size in the record.
void CktMapViewBusinessDataContainerManager::GetContainerSize(CktTopic* topic, CktFloatSize& size)
{
    size = {};
    if (ShowsTable(topic))
        size = CktMapViewTableManager::GetTableSize(topic);
    if (CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic))
        record->SetBusinessDataContainerSize(size);
}

CktFloatSize CktMapViewBusinessDataContainerManager::GetIndicatorStripSize(CktTopic*)
{
    return {};
}

void CktMapViewBusinessDataContainerManager::UpdateOverflow(CktTopic*, const CktFloatSize&) {}

bool CktMapViewBusinessDataContainerManager::HitTestIndicatorStrip(CktTopic*, const CktFloatPoint&, const CktFloatPoint&,
                                                                   CktHitTestResult&)
{
    return false;
}
