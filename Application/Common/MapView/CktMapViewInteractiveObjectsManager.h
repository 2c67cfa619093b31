// The interactive controls drawn on topics (the hint strip and its buttons). Until they exist no
// point lies on one.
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

    // Whether the point lies on one of the topic's controls (the result then holds its part
    // code); without a topic, the current hint's topic is tested.
    virtual bool HitTest(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);

protected:
    CktMapViewController* m_pController;
};
