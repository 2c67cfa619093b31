// The relationship editor of a map view: draws a new relationship from one object to another, or
// moves an end or a control point of an existing one, keeping the candidate geometry that the
// overlay draws and committing it as one command. The relationship and the objects its two ends
// attach to are kept by id and looked up in the document, so a deleted object reads as none.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktId.h"
#include "EktLineShape.h"

#include <cstdint>

class CktDataModelObject;
class CktDocument;
class CktMapViewController;
class CktMapViewRelationshipEditorHost;
class CktRelationship;

class CktMapViewRelationshipEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRelationshipEditor)
public:
    // The dragged parts: the start, the end and the two control points.
    enum : uint32_t { kPartStart = 1, kPartEnd = 2, kPartFirstControl = 3, kPartSecondControl = 4 };
    static constexpr int kCurvePointCount = 7;

    // Either may be null: without a controller nothing is looked up, without a host nobody hears.
    CktMapViewRelationshipEditor(CktMapViewController* controller, CktMapViewRelationshipEditorHost* host);
    ~CktMapViewRelationshipEditor() override;

    bool IsEditing() const { return m_editing; }
    bool IsCreating() const { return m_creating; }
    bool IsActive() const { return m_editing || m_creating; }

    // Creating: the host hears of the start; the ends are picked with TrackInsertion.
    void BeginInsertion();
    // Picks the object under the point (a topic or a boundary, else none) as the first end, or
    // as the second end unless it is the first end's object; answers the object taken.
    CktDataModelObject* TrackInsertion(float x, float y, bool firstEnd);
    // With commit, inserts the relationship between the two ends; ends in every case.
    void EndInsertion(bool commit);
    // Editing: the relationship's ends and control points as they are now.
    void BeginEdit(CktRelationship* relationship, uint32_t part);
    void TrackEdit(float x, float y);
    // With commit, writes the dragged part through one connection command; ends in every case.
    void EndEdit(bool commit);

    // The records alone, without the host or the commands: starting either ends the other.
    void BeginCreating();
    void BeginEditing(CktRelationship* relationship, uint32_t draggedPart);
    // Forgets the relationship and both ends.
    void End();

    // The edited relationship; null while creating or when it no longer exists.
    CktRelationship* GetRelationship() const;
    uint32_t GetDraggedPart() const { return m_draggedPart; }
    // Null ends attach to nothing; a changed end computes the curve again.
    void SetFirstObject(CktDataModelObject* object);
    void SetSecondObject(CktDataModelObject* object);
    void SetFirstControlPoint(float x, float y);
    void SetSecondControlPoint(float x, float y);
    // The object an end attaches to; null when none is or it no longer exists.
    CktDataModelObject* GetFirstObject() const;
    CktDataModelObject* GetSecondObject() const;
    // The area the candidate covers, computed again; the one before the last change.
    CktFloatRect GetBounds();
    CktFloatRect GetPreviousBounds() const { return m_previousBounds; }

    // The curve points from both ends and control points; nothing without both ends.
    void RecomputePath();

    // Start, first control point, first middle handle, middle, second middle handle, second
    // control point, end, in map coordinates.
    CktFloatPoint m_curvePoints[kCurvePointCount];
    CktFloatPoint m_firstControlOffset;
    CktFloatPoint m_secondControlOffset;
    // The mouse, in map coordinates.
    CktFloatPoint m_currentPoint;

private:
    CktDataModelObject* Find(bool known, const CktId& id) const;
    EktLineShape GetLineShape();
    // The control offset for a control point dragged to p from the object's outline.
    CktFloatPoint ControlOffsetTowards(CktDataModelObject* object, const CktFloatPoint& p);
    void ClearBounds();
    void CommitEdit();
    void CommitInsertion();

    CktMapViewController* m_pController;
    CktMapViewRelationshipEditorHost* m_pHost;
    CktDocument* m_pDocument;
    bool m_editing = false;
    bool m_creating = false;
    uint32_t m_draggedPart = 0;
    bool m_hasRelationship = false;
    bool m_hasFirst = false;
    bool m_hasSecond = false;
    CktId m_relationshipId;
    CktId m_firstId;
    CktId m_secondId;
    bool m_hasInitialFirst = false;
    bool m_hasInitialSecond = false;
    CktId m_initialFirstId;
    CktId m_initialSecondId;
    CktFloatPoint m_initialFirstControl;
    CktFloatPoint m_initialSecondControl;
    CktFloatRect m_bounds;
    CktFloatRect m_previousBounds;
};
