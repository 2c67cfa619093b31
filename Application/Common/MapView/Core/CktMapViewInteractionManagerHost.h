// What a map-view interaction manager tells the view about its feedback: it started, its
// rectangles changed, it ended. The map-view controller implements it.
#pragma once

class CktMapViewInteractionManager;

class CktMapViewInteractionManagerHost {
public:
    virtual ~CktMapViewInteractionManagerHost() = default;

    virtual void OnInteractionStarted(CktMapViewInteractionManager* manager) = 0;
    virtual void OnInteractionChanged(CktMapViewInteractionManager* manager) = 0;
    virtual void OnInteractionEnded(CktMapViewInteractionManager* manager) = 0;
};
