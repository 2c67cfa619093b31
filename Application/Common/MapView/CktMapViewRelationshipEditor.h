// The relationship editor of a map view, as the drawing reads it: whether an existing
// relationship is being changed or a new one drawn, the relationship and the objects its two ends
// attach to (kept by id and looked up in the document), the dragged part, and the curve as it
// would become with the mouse point.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktId.h"

#include <cstdint>

class CktDataModelObject;
class CktDocument;
class CktRelationship;

class CktMapViewRelationshipEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRelationshipEditor)
public:
    // The dragged parts: the start, the end and the two control points.
    enum : uint32_t { kPartStart = 1, kPartEnd = 2, kPartFirstControl = 3, kPartSecondControl = 4 };
    static constexpr int kCurvePointCount = 7;

    explicit CktMapViewRelationshipEditor(CktDocument* document);
    ~CktMapViewRelationshipEditor() override;

    bool IsEditing() const { return m_editing; }
    bool IsCreating() const { return m_creating; }
    // Starts drawing a new relationship, or changing the part of an existing one; either ends
    // the other.
    void BeginCreating();
    void BeginEditing(CktRelationship* relationship, uint32_t draggedPart);
    // Ends whatever runs and forgets the relationship and both ends.
    void End();

    // The edited relationship; null while creating or when it no longer exists.
    CktRelationship* GetRelationship() const;
    uint32_t GetDraggedPart() const { return m_draggedPart; }
    // Null ends attach to nothing.
    void SetFirstObject(CktDataModelObject* object);
    void SetSecondObject(CktDataModelObject* object);
    // The object an end attaches to; null when none is or it no longer exists.
    CktDataModelObject* GetFirstObject() const;
    CktDataModelObject* GetSecondObject() const;

    // Start, first control point, first middle handle, middle, second middle handle, second
    // control point, end, in map coordinates.
    CktFloatPoint m_curvePoints[kCurvePointCount];
    CktFloatPoint m_firstControlOffset;
    CktFloatPoint m_secondControlOffset;
    // The mouse, in map coordinates.
    CktFloatPoint m_currentPoint;

private:
    CktDataModelObject* Find(bool known, const CktId& id) const;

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
};
