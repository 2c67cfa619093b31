/*
 * Picks a cursor id from what lies under the pointer and hands it to the host view. UpdateCursor
 * hit-tests and passes the result to ChooseCursor, which asks one rule method per kind of target
 * and takes the first answer other than kNone. The rules keep no state of their own; they read the
 * hit's object, element and part code together with the controller's selection, preview flag and
 * interaction managers.
 */
#include "CktMapViewCursorManager.h"

#include "CktBoundary.h"
#include "CktBusinessDataProperty.h"
#include "CktDocument.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktImageProperty.h"
#include "CktInkSketchProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktSubTopicShapeProperty.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewCursorManager, CObject)

namespace CktMapViewCursors {

constexpr int32_t kArrow = 0;
constexpr int32_t kResizeLeftRight = 4;
constexpr int32_t kResizeUpDown = 5;
constexpr int32_t kResizeAll = 13;
constexpr int32_t kResizeTopLeftBottomRight = 14;
constexpr int32_t kResizeTopRightBottomLeft = 15;
constexpr int32_t kMove = 17;
// Means that a rule does not apply. ChooseCursor turns it into the arrow, which matters because
// the host takes -1 as a question and would go on showing the old cursor.
constexpr int32_t kNone = -1;

// The resize handles of a picture or ink sketch: left, top, right, bottom, then the corners
// top-left, bottom-left, top-right, bottom-right.
int32_t PictureHandleCursor(uint32_t part)
{
    // The part codes equal the handle values of CktMapViewImageEditor, so the two must change
    // together. Opposite corners share a diagonal: 12 with 15, and 13 with 14.
    switch (part) {
    case 8:
    case 10:
        return kResizeLeftRight;
    case 9:
    case 11:
        return kResizeUpDown;
    case 12:
    case 15:
        return kResizeTopLeftBottomRight;
    case 13:
    case 14:
        return kResizeTopRightBottomLeft;
    default:
        return kNone;
    }
}

}  // namespace CktMapViewCursors

CktMapViewCursorManager::CktMapViewCursorManager(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewCursorManager::~CktMapViewCursorManager() = default;

void CktMapViewCursorManager::UpdateCursor()
{
    CktHostView* host = m_pController != nullptr ? m_pController->GetHostView() : nullptr;
    if (host == nullptr)
        return;
    CktHitTestResult hit;
    m_pController->HitTest(nullptr, hit);
    const int32_t cursor = ChooseCursor(hit);
    // -1 asks only for the cursor showing.
    if (host->SetCursor(-1) != cursor)
        host->SetCursor(cursor);
}

int32_t CktMapViewCursorManager::ChooseCursor(const CktHitTestResult& hit)
{
    using namespace CktMapViewCursors;
    // The rule methods use the controller and its interaction managers without testing them, so
    // this check has to come before them.
    if (m_pController == nullptr || m_pController->GetInteractionManagers() == nullptr)
        return kArrow;
    // The list is built before the loop starts, so all five rules run for every hit and each must
    // cope with hits meant for another. The order is the priority: a hit that suits both the width
    // rule and the move rule shows the width cursor.
    for (int32_t cursor : {TopicWidthCursor(hit), PictureCursor(hit), ShapeCursor(hit), TableCursor(hit), MoveCursor(hit)})
        if (cursor != kNone)
            return cursor;
    return kArrow;
}

bool CktMapViewCursorManager::IsSelectedTopic(const CktHitTestResult& hit)
{
    // The cast also fails for a null object, so the controller is asked about topics only.
    return dynamic_cast<CktTopic*>(hit.m_pObject) != nullptr && m_pController->IsObjectSelected(hit.m_pObject);
}

int32_t CktMapViewCursorManager::TopicWidthCursor(const CktHitTestResult& hit)
{
    using namespace CktMapViewCursors;
    if (m_pController->IsPreviewView())
        return kNone;
    const uint32_t part = hit.m_partCode;
    // Outside a preview, an active size editor decides regardless of the part code. As this rule
    // comes first, the width cursor stays while the pointer strays off the handle during a drag.
    if (m_pController->GetInteractionManagers()->GetTopicSizeEditor()->IsActive() || part == 20 || part == 22 || part == 23)
        return kResizeLeftRight;
    return kNone;
}

int32_t CktMapViewCursorManager::PictureCursor(const CktHitTestResult& hit)
{
    using namespace CktMapViewCursors;
    if (m_pController->IsPreviewView() || !IsSelectedTopic(hit))
        return kNone;
    // Ink sketches have the picture's handles.
    if (dynamic_cast<CktImageProperty*>(hit.m_pElement) != nullptr || dynamic_cast<CktInkSketchProperty*>(hit.m_pElement) != nullptr)
        return PictureHandleCursor(hit.m_partCode);
    return kNone;
}

int32_t CktMapViewCursorManager::ShapeCursor(const CktHitTestResult& hit)
{
    using namespace CktMapViewCursors;
    if (m_pController->IsPreviewView())
        return kNone;
    const uint32_t part = hit.m_partCode;
    CktDataModelObject* hinted = m_pController->GetInteractionManagers()->GetVisualHintsManager()->GetHintObject();
    const bool shapePart = part == 3 || part == 4 || part == 5 || part == 6 || part == 21;
    // The null test keeps a hit on nothing from matching when no object is hinted. The first
    // visible topic is left out even while it is the hinted object.
    if (hit.m_pObject != nullptr && hit.m_pObject == hinted && shapePart &&
        (hit.m_pElement == nullptr || dynamic_cast<CktSubTopicShapeProperty*>(hit.m_pElement) != nullptr) &&
        hit.m_pObject != m_pController->GetDocument()->GetFirstVisibleTopic(m_pController))
        return kResizeAll;
    if (dynamic_cast<CktBoundary*>(hit.m_pObject) != nullptr && part == 1)
        return kResizeAll;
    return kNone;
}

int32_t CktMapViewCursorManager::TableCursor(const CktHitTestResult& hit)
{
    using namespace CktMapViewCursors;
    // Part 18 is the data itself, kHandleCentre in CktMapViewBusinessDataResizeEditor, not an edge
    // or corner, so it gets no resize cursor and the hit passes on to MoveCursor.
    if (!IsSelectedTopic(hit) || dynamic_cast<CktBusinessDataProperty*>(hit.m_pElement) == nullptr || hit.m_partCode == 18)
        return kNone;
    switch (hit.m_partCode) {
    case 8:
    case 10:
        return kResizeLeftRight;
    case 9:
    case 11:
    case 12:
    case 15:
        return kResizeUpDown;
    case 13:
    case 14:
        return kResizeTopRightBottomLeft;
    default:
        return kNone;
    }
}

int32_t CktMapViewCursorManager::MoveCursor(const CktHitTestResult& hit)
{
    using namespace CktMapViewCursors;
    if (m_pController->IsPreviewView())
        return kNone;
    if (dynamic_cast<CktRelationship*>(hit.m_pObject) != nullptr && hit.m_partCode >= 1 && hit.m_partCode <= 4)
        return kMove;
    auto* topic = dynamic_cast<CktTopic*>(hit.m_pObject);
    // A main topic offers a move only where its offset element was hit; elsewhere on it this rule
    // does not apply.
    if (topic != nullptr && topic->IsMainTopic() && dynamic_cast<CktOffsetProperty*>(hit.m_pElement) != nullptr)
        return kMove;
    return kNone;
}
