/*
 * Carries one insert gesture from Start, which stores the point and kind, through Move to Finish,
 * which has the controller insert and then clears the state.
 */
#include "CktMapViewUnaryObjectInserter.h"

#include "CktMapViewController.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewUnaryObjectInserter, CktMapViewInteractionManager)

CktMapViewUnaryObjectInserter::CktMapViewUnaryObjectInserter(CktMapViewController* controller, CktMapViewInteractionManagerHost* host)
    : CktMapViewInteractionManager(controller, host)
{
}

CktMapViewUnaryObjectInserter::~CktMapViewUnaryObjectInserter() = default;

void CktMapViewUnaryObjectInserter::Start(const CktFloatPoint& point, int32_t kind)
{
    // The state is set before Begin and cleared only after End, so code running inside either call
    // still sees the gesture's kind and point.
    m_inserting = true;
    m_point = point;
    m_kind = kind;
    Begin();
}

void CktMapViewUnaryObjectInserter::Move(const CktFloatPoint& point)
{
    m_point = point;
    Update();
}

void CktMapViewUnaryObjectInserter::Finish(const CktFloatPoint& point, bool insert)
{
    m_point = point;
    if (insert && m_pController != nullptr) {
        if (m_kind == kFloatingTopic) {
            m_pController->InsertFloatingTopicAtPoint(point, nullptr);
        } else if (m_kind == kFloatingPicture) {
            m_pController->ClearSelection();
            m_pController->InsertFloatingPictureFromFileAtPoint(point);
        }
    }
    End();
    m_inserting = false;
    m_kind = kNone;
}
