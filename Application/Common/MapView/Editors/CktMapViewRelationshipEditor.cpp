/*
 * Runs a mouse drag that either draws a new relationship or moves one end or one control point of
 * an existing one, and turns the outcome into a command. A begin call fills the state, track calls
 * move it with the mouse, and an end call may send a command before the state is cleared. The
 * relationship and its two ends are held as ids with a flag, so they are looked up in the document
 * again at each use. The setters for ends and control offsets recompute the curve, and GetBounds
 * remembers the area before the latest change.
 */
#include "CktMapViewRelationshipEditor.h"

#include "CktBoundary.h"
#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktConnectionGroupProperty.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktHitTestResult.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewRelationshipEditorHost.h"
#include "CktMapViewRelationshipManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMathUtilities.h"
#include "CktRelationship.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewRelationshipEditor, CObject)

CktMapViewRelationshipEditor::CktMapViewRelationshipEditor(CktMapViewController* controller, CktMapViewRelationshipEditorHost* host)
    : m_pController(controller), m_pHost(host), m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr)
{
}

CktMapViewRelationshipEditor::~CktMapViewRelationshipEditor() = default;

void CktMapViewRelationshipEditor::BeginCreating()
{
    // Clearing first drops the ids and initial ends of an earlier drag, which RecomputePath would
    // otherwise compare with the new ends.
    End();
    m_creating = true;
}

void CktMapViewRelationshipEditor::BeginEditing(CktRelationship* relationship, uint32_t draggedPart)
{
    // This runs before the null check, so a null relationship still ends whatever was active and
    // leaves the editor inactive.
    End();
    if (relationship == nullptr)
        return;
    m_editing = true;
    m_draggedPart = draggedPart;
    m_hasRelationship = true;
    m_relationshipId = relationship->GetObjectId();
}

// Resets flags and ids only: the control offsets, curve points, mouse point and bounds keep their
// last values. The host is not told; EndEdit and EndInsertion do that before they come here.
void CktMapViewRelationshipEditor::End()
{
    m_editing = m_creating = false;
    m_draggedPart = 0;
    m_hasRelationship = m_hasFirst = m_hasSecond = false;
    m_hasInitialFirst = m_hasInitialSecond = false;
    m_relationshipId = m_firstId = m_secondId = m_initialFirstId = m_initialSecondId = CktId();
}

void CktMapViewRelationshipEditor::BeginInsertion()
{
    BeginCreating();
    if (m_pHost != nullptr)
        m_pHost->OnRelationshipEditStarted();
}

// Loads the relationship's present state in a fixed order: ends, stored control offsets, then the
// snapshot that RecomputePath compares with. A null relationship has already ended the previous
// edit, and the host hears nothing.
void CktMapViewRelationshipEditor::BeginEdit(CktRelationship* relationship, uint32_t part)
{
    BeginEditing(relationship, part);
    if (relationship == nullptr)
        return;
    SetFirstObject(relationship->GetConnectionObject(0));
    SetSecondObject(relationship->GetConnectionObject(1));
    // Setting the second end above can run RecomputePath while no initial ends are known, and that
    // hands both offsets to CalculateControlPoints. The stored offsets are therefore read only
    // now, so that they are the ones that count.
    if (m_pController != nullptr) {
        const CktRelationshipMapViewCache* cache = m_pController->GetRelationshipViewCache(relationship);
        m_firstControlOffset = cache->m_firstControlOffset;
        m_secondControlOffset = cache->m_secondControlOffset;
    }
    // From here on both ends count as initial, so the call to RecomputePath below draws the curve
    // from the stored offsets instead of calculating new ones.
    m_hasInitialFirst = m_hasFirst;
    m_hasInitialSecond = m_hasSecond;
    m_initialFirstId = m_firstId;
    m_initialSecondId = m_secondId;
    m_initialFirstControl = m_firstControlOffset;
    m_initialSecondControl = m_secondControlOffset;
    RecomputePath();
    if (m_pHost != nullptr)
        m_pHost->OnRelationshipEditStarted();
}

// Moves one end of the new relationship to whatever lies under the point. A miss, or a hit on
// something other than a topic or a boundary, clears that end.
CktDataModelObject* CktMapViewRelationshipEditor::TrackInsertion(float x, float y, bool firstEnd)
{
    m_currentPoint = CktFloatPoint{x, y};
    CktDataModelObject* candidate = nullptr;
    CktHitTestResult hit;
    if (m_pController != nullptr && m_pController->HitTest(&m_currentPoint, hit) &&
        (dynamic_cast<CktTopic*>(hit.m_pObject) != nullptr || dynamic_cast<CktBoundary*>(hit.m_pObject) != nullptr))
        candidate = hit.m_pObject;
    CktDataModelObject* taken = candidate;
    // Over the first end's own object the second end stays as it was and the result is null, so a
    // relationship is not drawn from an object to itself. Over empty ground the second end is
    // cleared.
    if (firstEnd)
        SetFirstObject(candidate);
    else if (candidate != nullptr && candidate == GetFirstObject())
        taken = nullptr;
    else
        SetSecondObject(candidate);
    if (m_pHost != nullptr)
        m_pHost->OnRelationshipEditChanged();
    return taken;
}

// Works from two vectors: the direction from the object's centre to p, and v from the anchor point
// on the outline to p. The result is relative to the anchor, not a map position. The controller is
// used without a check here, so the caller must have one, as TrackEdit makes sure.
CktFloatPoint CktMapViewRelationshipEditor::ControlOffsetTowards(CktDataModelObject* object, const CktFloatPoint& p)
{
    const CktFloatPoint c = m_pController->GetObjectCenter(object);
    const CktFloatPoint direction{p.x - c.x, p.y - c.y};
    const CktFloatPoint a = m_pController->GetStructureManager()->GetAnchorPoint(object, direction, &c, 0.0f);
    const CktFloatPoint v{p.x - a.x, p.y - a.y};
    const float degrees = static_cast<float>(CktMathUtilities::RadiansToDegrees(CktMathUtilities::CalculateAngle(direction)));
    // A vector of the wanted length starts as (0, -length) and is turned by the angle of the drag
    // direction.
    const auto along = [degrees](float length) {
        CktFloatPoint r{0.0f, -length};
        CktMathUtilities::RotatePoint(&r, degrees, CktFloatPoint{});
        return r;
    };
    // A straight line keeps its control point 10 from the outline; a point that would lie inside
    // the object stays just outside it.
    if (GetLineShape() == kLineShapeStraight)
        return along(10.0f);
    // With the centre at (0, 0) and the anchor at (50, 0), a point at (30, 0) gives direction (30,
    // 0) and v (-20, 0); the products are -600 and 0, so it is inward and the offset shrinks to
    // 0.1. A point at (80, 0) gives v (30, 0) and a product of 2400, so v is used as it is.
    const bool inward = direction.x * v.x <= 0.0f && direction.y * v.y <= 0.0f;
    return inward ? along(0.1f) : v;
}

// Moves only the part chosen in BeginEdit. If the relationship has been deleted meanwhile, just
// the mouse point changes, and the host is still told.
void CktMapViewRelationshipEditor::TrackEdit(float x, float y)
{
    m_currentPoint = CktFloatPoint{x, y};
    CktRelationship* relationship = GetRelationship();
    if (relationship != nullptr && m_pController != nullptr) {
        if (m_draggedPart == kPartFirstControl || m_draggedPart == kPartSecondControl) {
            const bool first = m_draggedPart == kPartFirstControl;
            CktDataModelObject* object = first ? GetFirstObject() : GetSecondObject();
            // An end that is attached to nothing has no outline to measure from, so its control
            // point stays put.
            if (object != nullptr) {
                const CktFloatPoint v = ControlOffsetTowards(object, m_currentPoint);
                if (first)
                    SetFirstControlPoint(v.x, v.y);
                else
                    SetSecondControlPoint(v.x, v.y);
            }
        } else if (m_draggedPart == kPartStart || m_draggedPart == kPartEnd) {
            CktHitTestResult hit;
            CktDataModelObject* candidate = nullptr;
            // The same kinds of object are accepted as for a new relationship; anything else
            // leaves the candidate null, which detaches the dragged end for now.
            if (m_pController->HitTest(&m_currentPoint, hit) && hit.m_pObject != relationship &&
                (dynamic_cast<CktTopic*>(hit.m_pObject) != nullptr || dynamic_cast<CktBoundary*>(hit.m_pObject) != nullptr))
                candidate = hit.m_pObject;
            // An object that hangs below this relationship must not become its end, or the
            // relationship would depend on itself. Over such an object the end keeps its last
            // value.
            if (candidate == nullptr || !candidate->IsDescendantOf(relationship, false)) {
                // The object at the other end is refused, so both ends cannot meet on one object.
                // A null candidate passes, and the curve points then stay as they were because
                // RecomputePath needs both ends.
                if (m_draggedPart == kPartStart && (candidate == nullptr || candidate != GetSecondObject()))
                    SetFirstObject(candidate);
                else if (m_draggedPart == kPartEnd && (candidate == nullptr || candidate != GetFirstObject()))
                    SetSecondObject(candidate);
            }
        }
    }
    if (m_pHost != nullptr)
        m_pHost->OnRelationshipEditChanged();
}

// Keeps the last non-empty area as the previous one, so GetPreviousBounds still names the area
// drawn last. Clearing twice does not overwrite it with an empty rectangle.
void CktMapViewRelationshipEditor::ClearBounds()
{
    if (!m_bounds.IsEmpty())
        m_previousBounds = m_bounds;
    m_bounds = CktFloatRect();
}

// Translates the dragged part into arguments for one command, where a null pointer stands for a
// part that the drag did not change. It reads the ids and offsets, so it must run before End.
void CktMapViewRelationshipEditor::CommitEdit()
{
    CktRelationship* relationship = GetRelationship();
    if (relationship == nullptr || m_pDocument == nullptr)
        return;
    // What the drag changed; the rest stays as it is.
    CktDataModelObject* first = nullptr;
    CktDataModelObject* second = nullptr;
    const CktFloatPoint* firstControl = nullptr;
    const CktFloatPoint* secondControl = nullptr;
    bool routeByHand = false;
    switch (m_draggedPart) {
    case kPartStart:
    case kPartEnd: {
        CktDataModelObject* end = m_draggedPart == kPartStart ? GetFirstObject() : GetSecondObject();
        // An end dropped on nothing leaves all four pointers null, so the old attachment is not
        // replaced.
        if (end == nullptr)
            break;
        (m_draggedPart == kPartStart ? first : second) = end;
        // Both offsets go with a moved end, because RecomputePath may have given both new values
        // for the new pair of objects.
        firstControl = &m_firstControlOffset;
        secondControl = &m_secondControlOffset;
        break;
    }
    case kPartFirstControl:
        firstControl = &m_firstControlOffset;
        // Only dragging a control point sets this; moving an end leaves it false.
        routeByHand = true;
        break;
    case kPartSecondControl:
        secondControl = &m_secondControlOffset;
        routeByHand = true;
        break;
    default:
        break;
    }
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateRelationshipConnectionCommand(
        m_pDocument, relationship, first, second, firstControl, secondControl, routeByHand);
    m_pDocument->GetCommandProcessor()->ProcessCommand(command.get());
}

// Nothing is inserted unless both ends still exist in the document, as when the drag stopped over
// empty ground or an end was deleted on the way.
void CktMapViewRelationshipEditor::CommitInsertion()
{
    CktDataModelObject* first = GetFirstObject();
    CktDataModelObject* second = GetSecondObject();
    if (m_pDocument == nullptr || first == nullptr || second == nullptr)
        return;
    m_pDocument->GetCommandProcessor()->ProcessCommand(
        CktCommandFactory::Get()->CreateInsertRelationshipCommand(m_pDocument, first, second).get());
}

void CktMapViewRelationshipEditor::EndEdit(bool commit)
{
    if (commit)
        CommitEdit();
    // The host is told while the ids and bounds are still readable; they are cleared only after
    // this call.
    if (m_pHost != nullptr)
        m_pHost->OnRelationshipEditEnded();
    ClearBounds();
    End();
}

void CktMapViewRelationshipEditor::EndInsertion(bool commit)
{
    if (commit)
        CommitInsertion();
    if (m_pHost != nullptr)
        m_pHost->OnRelationshipEditEnded();
    // The bounds go before the ids, in the same order as in EndEdit.
    ClearBounds();
    End();
}

// The flag, not the value of the id, decides whether there is an object, so a default id is never
// searched for.
CktDataModelObject* CktMapViewRelationshipEditor::Find(bool known, const CktId& id) const
{
    return known && m_pDocument != nullptr ? m_pDocument->FindDataModelObjectById(id) : nullptr;
}

CktRelationship* CktMapViewRelationshipEditor::GetRelationship() const
{
    return dynamic_cast<CktRelationship*>(Find(m_hasRelationship, m_relationshipId));
}

void CktMapViewRelationshipEditor::SetFirstObject(CktDataModelObject* object)
{
    const bool known = object != nullptr;
    const CktId id = known ? object->GetObjectId() : CktId();
    // Compares the flag as well as the id, so repeated mouse moves over the same object do not
    // compute the curve again.
    const bool changed = known != m_hasFirst || !(id == m_firstId);
    // Both fields must hold the new end before RecomputePath runs, since it reads the end back
    // through GetFirstObject.
    m_hasFirst = known;
    m_firstId = id;
    if (changed)
        RecomputePath();
}

void CktMapViewRelationshipEditor::SetSecondObject(CktDataModelObject* object)
{
    const bool known = object != nullptr;
    const CktId id = known ? object->GetObjectId() : CktId();
    const bool changed = known != m_hasSecond || !(id == m_secondId);
    m_hasSecond = known;
    m_secondId = id;
    if (changed)
        RecomputePath();
}

void CktMapViewRelationshipEditor::SetFirstControlPoint(float x, float y)
{
    if (x == m_firstControlOffset.x && y == m_firstControlOffset.y)
        return;
    // While a control point is dragged both ends are still the initial ones, so RecomputePath
    // keeps this offset and only redraws the curve.
    m_firstControlOffset = CktFloatPoint{x, y};
    RecomputePath();
}

void CktMapViewRelationshipEditor::SetSecondControlPoint(float x, float y)
{
    if (x == m_secondControlOffset.x && y == m_secondControlOffset.y)
        return;
    m_secondControlOffset = CktFloatPoint{x, y};
    RecomputePath();
}

CktDataModelObject* CktMapViewRelationshipEditor::GetFirstObject() const
{
    return Find(m_hasFirst, m_firstId);
}

CktDataModelObject* CktMapViewRelationshipEditor::GetSecondObject() const
{
    return Find(m_hasSecond, m_secondId);
}

// An existing relationship answers with its own shape. One being created has none yet, so the
// map's default is used, and the value 0 if a link on the way to that default is missing.
EktLineShape CktMapViewRelationshipEditor::GetLineShape()
{
    if (CktRelationship* relationship = GetRelationship())
        return relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get();
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktRelationshipDefaultsGroupProperty* defaults =
        map != nullptr ? map->GetStyleGroupProperty()->GetRelationshipDefaultsGroupProperty() : nullptr;
    CktRelationshipLineShapeProperty* line = defaults != nullptr ? defaults->GetDefaultRelationshipLineShapeProperty() : nullptr;
    return line != nullptr ? line->m_lineShape.Get() : static_cast<EktLineShape>(0);
}

// Settles the control offsets for the present pair of ends, then derives the curve points from
// them. Without both ends, a controller and its relationship manager it returns early and leaves
// the old curve points.
void CktMapViewRelationshipEditor::RecomputePath()
{
    CktDataModelObject* first = GetFirstObject();
    CktDataModelObject* second = GetSecondObject();
    if (first == nullptr || second == nullptr || m_pController == nullptr || m_pController->GetRelationshipManager() == nullptr)
        return;
    const EktLineShape shape = GetLineShape();
    const bool firstInitial = m_hasInitialFirst && m_firstId == m_initialFirstId;
    const bool secondInitial = m_hasInitialSecond && m_secondId == m_initialSecondId;
    // With both ends on their original objects the offsets are not calculated. If an end is being
    // dragged they go back to the snapshot, so moving an end away and back restores the original
    // curve; if a control point is dragged its new offset must survive.
    if (firstInitial && secondInitial) {
        if (m_editing && (m_draggedPart == kPartStart || m_draggedPart == kPartEnd)) {
            m_firstControlOffset = m_initialFirstControl;
            m_secondControlOffset = m_initialSecondControl;
        }
    } else {
        m_pController->GetRelationshipManager()->CalculateControlPoints(first, second, m_firstControlOffset, m_secondControlOffset, shape);
    }
    m_pController->GetRelationshipManager()->ComputeCurvePoints(first, second, m_firstControlOffset, m_secondControlOffset, shape,
                                                                m_curvePoints);
}

CktFloatRect CktMapViewRelationshipEditor::GetBounds()
{
    CktFloatRect result(m_currentPoint.x, m_currentPoint.y, 0.0f, 0.0f);
    CktDataModelObject* first = GetFirstObject();
    CktDataModelObject* second = GetSecondObject();
    if (m_pController != nullptr) {
        if (first != nullptr)
            result.Union(m_pController->GetObjectBounds(first));
        if (second != nullptr)
            result.Union(m_pController->GetObjectBounds(second));
    }
    if (first != nullptr && second != nullptr)
        result.Union(CktMathUtilities::CalculatePointsBoundingRectangle(m_curvePoints, kCurvePointCount));
    result.Inflate(5.0f, 5.0f);
    // The previous area changes only when the new one differs, so asking twice without a move does
    // not lose the area drawn before.
    if (!result.IsEqual(m_bounds)) {
        m_previousBounds = m_bounds;
        m_bounds = result;
    }
    return m_bounds;
}
