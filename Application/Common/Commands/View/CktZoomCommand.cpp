/*
 * Computes a new zoom factor for one view, stores it in the view's zoom property and, for most
 * kinds, moves the visible area to match. Attach picks the view and reads its current factor once,
 * at construction; a setter then chooses the kind and its argument. Execute lays out a map view
 * first where bounds are needed, then hands over to SetFactor, ZoomAbout or Fit.
 */
#include "CktZoomCommand.h"

#include "CktDocument.h"
#include "CktHostView.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewZoom.h"
#include "CktSelectionProperty.h"
#include "CktView.h"
#include "CktZoomFactorProperty.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktZoomCommand, CktCommand)

CktZoomCommand::CktZoomCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(-1);
}

CktZoomCommand::CktZoomCommand(CktDocument* document, int32_t viewIndex) : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(viewIndex);
}

CktZoomCommand::~CktZoomCommand() = default;

void CktZoomCommand::Attach(int32_t viewIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ZOOM"));
    if (m_pDocument == nullptr)
        return;
    // A negative index, as the first constructor passes, means the active view.
    m_pView = viewIndex < 0 ? m_pDocument->GetActiveView() : m_pDocument->GetView(static_cast<uint32_t>(viewIndex));
    // This value is the starting point for the later steps and is not refreshed by Execute.
    m_factor = CktMapViewZoom::GetZoomFactor(dynamic_cast<CktMapViewController*>(m_pView));
    if (m_pView != nullptr && dynamic_cast<CktMapViewController*>(m_pView) == nullptr) {
        // Another kind of view keeps its factor in the same place.
        if (CktZoomFactorProperty* zoom = GetZoomProperty(); zoom != nullptr && !zoom->m_zoomFactor.IsNull())
            m_factor = zoom->m_zoomFactor.GetValue();
    }
}

CktZoomFactorProperty* CktZoomCommand::GetZoomProperty() const
{
    CktMapViewGroupProperty* group = m_pView != nullptr ? m_pView->GetMapViewGroupProperty() : nullptr;
    return group != nullptr ? group->GetZoomFactorProperty() : nullptr;
}

// The smaller ratio wins, so both dimensions fit. Content of 800 by 600 and bounds of 396 by 196
// give 800/400 = 2 and 600/200 = 3, hence 2; a maximum of 1.5 lowers that to 1.5 before the clamp.
// The margin also keeps the divisor above zero for bounds of zero size.
float CktZoomCommand::FitFactor(float contentWidth, float contentHeight, const CktFloatRect& bounds, float maximum)
{
    float factor = std::min(contentWidth / (bounds.width + kFitMargin), contentHeight / (bounds.height + kFitMargin));
    factor = std::min(factor, maximum);
    return std::clamp(factor, CktZoomFactorProperty::MinZoomFactor, CktZoomFactorProperty::MaxZoomFactor);
}

// Steps are refused once the factor has reached the limit in their direction, and fitting the
// selection needs a primary object. The kinds not listed need only a view.
bool CktZoomCommand::CanExecute()
{
    if (m_pView == nullptr)
        return false;
    switch (m_kind) {
    case kZoomIn:
        return m_factor < CktZoomFactorProperty::MaxZoomFactor;
    case kZoomOut:
        return m_factor > CktZoomFactorProperty::MinZoomFactor;
    case kZoom100:
        return m_factor != 1.0f;
    case kZoomFitSelection: {
        CktMapViewGroupProperty* group = m_pView->GetMapViewGroupProperty();
        return group != nullptr && group->GetSelectionProperty()->GetPrimaryDataModelObject() != nullptr;
    }
    default:
        return true;
    }
}

// Without a zoom property the request is dropped silently.
void CktZoomCommand::SetFactor(float factor)
{
    if (CktZoomFactorProperty* zoom = GetZoomProperty())
        zoom->SetZoomFactor(factor);
}

void CktZoomCommand::ZoomAbout(float oldFactor, bool in)
{
    const float step = in ? oldFactor * CktZoomFactorProperty::ZoomStepFactor : oldFactor / CktZoomFactorProperty::ZoomStepFactor;
    SetFactor(step);
    CktZoomFactorProperty* zoom = GetZoomProperty();
    CktHostView* host = m_pView->GetHostView();
    if (zoom == nullptr || host == nullptr)
        return;
    // The stored factor is read back, so the shift below follows what the property holds and not
    // the step that was requested.
    const float newFactor = zoom->m_zoomFactor.GetValue();
    const CktFloatRect visible = host->GetVisibleRect();
    const CktFloatPoint centre{visible.GetMidX(), visible.GetMidY()};
    const float dx = centre.x - m_point.x;
    const float dy = centre.y - m_point.y;
    if (in) {
        const float ratio = newFactor / oldFactor;
        // The centre moves towards the point: with centre 100, point 60 and ratio 1.25, the
        // distance 40 grows to 50 and the centre goes to 90.
        host->CenterOnPoint({centre.x - (dx * ratio - dx), centre.y - (dy * ratio - dy)}, 0);
    } else {
        const float ratio = oldFactor / newFactor;
        // Here the ratio is inverted to stay above one when the factor shrank, and the centre
        // moves away from the point: the same numbers give 110.
        host->CenterOnPoint({centre.x + (dx * ratio - dx), centre.y + (dy * ratio - dy)}, 0);
    }
}

void CktZoomCommand::Fit(const CktFloatRect& bounds, float maximum)
{
    CktHostView* host = m_pView->GetHostView();
    const CktFloatSize content = host != nullptr ? host->GetContentSize() : CktFloatSize{};
    // The factor is set before centring, so the centre is applied at the new zoom.
    SetFactor(FitFactor(content.width, content.height, bounds, maximum));
    if (host != nullptr)
        host->CenterOnPoint({bounds.GetMidX(), bounds.GetMidY()}, 0);
}

void CktZoomCommand::Execute()
{
    if (m_pView == nullptr)
        return;
    // The bounds read below are those of a layout that may still be pending.
    const bool readsBounds = m_kind == kZoomIn || m_kind == kZoomOut || m_kind == kZoomFitMap || m_kind == kZoomFitSelection;
    // The remaining kinds use neither map nor selection bounds and skip the layout.
    if (auto* controller = dynamic_cast<CktMapViewController*>(m_pView); readsBounds && controller != nullptr && controller->IsLayoutNeeded())
        controller->Layout();
    switch (m_kind) {
    case kZoomIn:
    case kZoomOut: {
        SetFactor(m_kind == kZoomIn ? m_factor * CktZoomFactorProperty::ZoomStepFactor
                                    : m_factor / CktZoomFactorProperty::ZoomStepFactor);
        auto* controller = dynamic_cast<CktMapViewController*>(m_pView);
        CktFloatRect selection;
        // After a plain step the selection is scrolled back into view; without selection bounds
        // the scroll position is left alone.
        if (controller != nullptr && controller->GetHostView() != nullptr && controller->GetSelectionBounds(selection)) {
            controller->GetHostView()->InvalidateAll();
            controller->GetHostView()->ScrollRectToVisible(selection);
        }
        break;
    }
    case kZoomInPoint:
    case kZoomOutPoint:
        ZoomAbout(m_factor, m_kind == kZoomInPoint);
        break;
    case kZoom100:
        if (CktZoomFactorProperty* zoom = GetZoomProperty())
            zoom->Zoom100();
        break;
    case kZoomFitMap: {
        CktFloatRect bounds;
        m_pView->GetMapBounds(bounds);
        Fit(bounds, CktZoomFactorProperty::MaxZoomFactor);
        break;
    }
    case kZoomFitSelection: {
        CktFloatRect bounds;
        // Without selection bounds neither the factor nor the position changes. The lower maximum
        // keeps a small selection from being enlarged beyond 1.5.
        if (m_pView->GetSelectionBounds(bounds))
            Fit(bounds, kMaxFitSelectionFactor);
        break;
    }
    case kZoomFitRect:
        Fit(m_rect, CktZoomFactorProperty::MaxZoomFactor);
        break;
    case kZoomFactor:
        // Takes the factor given to SetZoomFactor, or the one read at construction if only the
        // kind was set.
        SetFactor(m_factor);
        break;
    default:
        break;
    }
}
