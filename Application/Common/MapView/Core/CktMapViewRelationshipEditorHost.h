// What the relationship editor tells the view when an edit starts, changes and ends.
#pragma once

class CktMapViewRelationshipEditorHost {
public:
    virtual ~CktMapViewRelationshipEditorHost() = default;

    virtual void OnRelationshipEditStarted() = 0;
    virtual void OnRelationshipEditChanged() = 0;
    virtual void OnRelationshipEditEnded() = 0;
};
