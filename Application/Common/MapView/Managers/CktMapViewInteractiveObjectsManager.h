// The handles that a selected or hinted topic offers in a map view: its width handles and the
// strip above it (kinds 20 to 23), so that the hit test can report them and the states can start
// resizing from them.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"

class CktHitTestResult;
class CktMapViewController;
class CktTopic;

class CktMapViewInteractiveObjectsManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewInteractiveObjectsManager)
public:
    explicit CktMapViewInteractiveObjectsManager(CktMapViewController* controller);
    ~CktMapViewInteractiveObjectsManager() override;
    CktMapViewInteractiveObjectsManager(const CktMapViewInteractiveObjectsManager&) = delete;
    CktMapViewInteractiveObjectsManager& operator=(const CktMapViewInteractiveObjectsManager&) = delete;

    // Whether the point lies on one of the topic's handles; the result then holds the topic and
    // the hit kind. Only a selected topic, or one whose hint shows, has handles.
    virtual bool HitTest(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);
    // The same for the topic of the current visual hint; false when the hint is on no topic.
    bool HitTestHintObject(const CktFloatPoint& point, CktHitTestResult& result);

protected:
    CktMapViewController* m_pController;
};
