// Places one new floating topic or floating picture at a point picked with the mouse. It draws
// no feedback.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewInteractionManager.h"

#include <cstdint>

class CktMapViewUnaryObjectInserter : public CktMapViewInteractionManager {
    DECLARE_RUNTIME_CLASS(CktMapViewUnaryObjectInserter)
public:
    enum : int32_t { kNone = 0, kFloatingTopic = 1, kFloatingPicture = 2 };

    CktMapViewUnaryObjectInserter(CktMapViewController* controller, CktMapViewInteractionManagerHost* host);
    ~CktMapViewUnaryObjectInserter() override;

    bool IsInserting() const { return m_inserting; }
    int32_t GetInsertKind() const { return m_kind; }
    void Start(const CktFloatPoint& point, int32_t kind);
    void Move(const CktFloatPoint& point);
    // Inserts at the point when insert is set and the kind is known, then ends in every case.
    void Finish(const CktFloatPoint& point, bool insert);
    CktFloatRect CalculateRect() override { return CktFloatRect(); }

private:
    CktFloatPoint m_point;
    bool m_inserting = false;
    int32_t m_kind = kNone;
};
