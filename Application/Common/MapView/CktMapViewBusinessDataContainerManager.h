// The business data shown in a topic: its container, indicator strip and icon. Until business
// data is displayed it takes no room and is never hit.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatSize.h"

class CktHitTestResult;
class CktMapViewController;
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

private:
    CktMapViewController* m_pController;
};
