// What the topic size editor tells the view when a width drag starts, changes and ends.
#pragma once

class CktMapViewTopicSizeEditorHost {
public:
    virtual ~CktMapViewTopicSizeEditorHost() = default;

    virtual void OnTopicSizeEditStarted() = 0;
    virtual void OnTopicSizeEditChanged() = 0;
    virtual void OnTopicSizeEditEnded() = 0;
};
