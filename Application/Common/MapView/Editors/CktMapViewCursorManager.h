// Keeps the map view's cursor telling what a press would do under the pointer: resize a topic's
// width, a picture or a table, move a shape, a boundary, a relationship's point or a main topic,
// or plain selection (the arrow).
#pragma once

#include "CObject.h"

#include <cstdint>

class CktHitTestResult;
class CktMapViewController;

class CktMapViewCursorManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewCursorManager)
public:
    explicit CktMapViewCursorManager(CktMapViewController* controller);
    ~CktMapViewCursorManager() override;
    CktMapViewCursorManager(const CktMapViewCursorManager&) = delete;
    CktMapViewCursorManager& operator=(const CktMapViewCursorManager&) = delete;

    // Hit-tests the last mouse point and shows its cursor when it is not the one showing.
    void UpdateCursor();
    // The cursor id for what the hit test found; 0, the arrow, when no rule applies.
    int32_t ChooseCursor(const CktHitTestResult& hit);

private:
    int32_t TopicWidthCursor(const CktHitTestResult& hit);
    int32_t PictureCursor(const CktHitTestResult& hit);
    int32_t ShapeCursor(const CktHitTestResult& hit);
    int32_t TableCursor(const CktHitTestResult& hit);
    int32_t MoveCursor(const CktHitTestResult& hit);
    bool IsSelectedTopic(const CktHitTestResult& hit);

    CktMapViewController* m_pController;
};
