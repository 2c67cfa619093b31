// The business data shown in a topic: its container, indicator strip and icon. A table takes
// the room of its table; other business data takes none yet and is never hit.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatSize.h"

#include <memory>

class CktHitTestResult;
class CktMapViewController;
class CktMapViewTableManager;
class CktTopic;

class CktMapViewBusinessDataContainerManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewBusinessDataContainerManager)
public:
    explicit CktMapViewBusinessDataContainerManager(CktMapViewController* controller);
    ~CktMapViewBusinessDataContainerManager() override;

    CktFloatSize GetBusinessDataIconSize(CktTopic* topic);
    // The container's size for the topic; stored in the topic's layout record.
    void GetContainerSize(CktTopic* topic, CktFloatSize& size);
    CktFloatSize GetIndicatorStripSize(CktTopic* topic);
    // Sets the record's wider and taller flags for the available size.
    void UpdateOverflow(CktTopic* topic, const CktFloatSize& available);
    bool HitTestIndicatorStrip(CktTopic* topic, const CktFloatPoint& point, const CktFloatPoint& origin, CktHitTestResult& result);
    // Whether the topic shows a table, and the manager that knows its tables.
    static bool ShowsTable(CktTopic* topic);
    CktMapViewTableManager* GetTableManager() const { return m_pTableManager.get(); }

private:
    CktMapViewController* m_pController;
    std::unique_ptr<CktMapViewTableManager> m_pTableManager;
};
