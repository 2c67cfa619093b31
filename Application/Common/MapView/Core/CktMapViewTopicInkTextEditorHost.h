// The host of an ink-text editor; the map view has no ink-text editor, so its operations do
// nothing there.
#pragma once

class CktMapViewTopicInkTextEditorHost {
public:
    virtual ~CktMapViewTopicInkTextEditorHost() = default;

    virtual void OnInkTextEditStarted() = 0;
    virtual void OnInkTextEditChanged() = 0;
    virtual void OnInkTextEditEnded() = 0;
};
