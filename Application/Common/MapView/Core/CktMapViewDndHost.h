// What the drag-and-drop manager tells the view when its drop feedback moves.
#pragma once

class CktMapViewDndHost {
public:
    virtual ~CktMapViewDndHost() = default;

    virtual void OnDropFeedbackChanged() = 0;
};
