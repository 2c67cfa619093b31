// The geometry of a map view's structure: where the line from a topic's parent arrives, where
// the lines to its sub-topics leave, where its collapse sign and connection point sit, the room
// the structure needs around the content, the widths of the lines, the shape parameters of one
// connection and the hit tests of a topic's structural parts. Every answer is computed from the
// topic's layout record, the topic model and the style; the manager stores nothing.
#pragma once

#include "CObject.h"
#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "EktSubTopicsConnectionPoint.h"
#include "EktSubTopicsConnectionStyle.h"

class CktBoundary;
class CktDataModelObject;
class CktHitTestDropZoneResult;
class CktHitTestResult;
class CktMapViewController;
class CktRelationship;
class CktStructureProperty;
class CktTopic;
class CktTopicCollection;
class CktTopicMapViewCache;
struct SktStructureGeometry;

class CktMapViewStructureManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewStructureManager)
public:
    explicit CktMapViewStructureManager(CktMapViewController* controller);
    ~CktMapViewStructureManager() override;

    // Collapse sign, connection point, width handles, edge strips, then the topic rectangle.
    virtual bool HitTestTopic(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result);
    // A drop on the topic itself (mask value 1), on one of its four drop zones (any zone value
    // of the mask), else an insertion among its sub-topics.
    virtual bool HitTestDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result);
    // Where a main topic would be inserted around the central topic (mask value 4 required).
    virtual bool HitTestMainTopicInsertion(CktTopic* topic, const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result);
    // Insertion gaps among the sub-topics (mask value 2 required): the gap before a sibling, or
    // after the last one; the vertical variants take the upper and lower sub-topics.
    virtual bool HitTestInsertionHorizontal(CktTopic* topic, const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result);
    virtual bool HitTestInsertionVertical(CktTopic* topic, const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result);
    virtual bool HitTestMainTopicInsertionHorizontal(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                     CktHitTestDropZoneResult& result);
    virtual bool HitTestMainTopicInsertionVertical(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                   CktHitTestDropZoneResult& result);
    // The object's bounds meet the rectangle.
    virtual bool IsObjectInRect(CktDataModelObject* object, const CktFloatRect& rect);
    // Adds the room of lines, collapse sign and connection point, and with decorations the
    // outline's margins (stored as the record's shape margins).
    virtual void GetStructureMargins(CktTopic* topic, CktFloatMargin& margins, bool withDecorations);
    // The room the collapse sign adds to the topic's structure margins, side by side (the
    // half-height minimum below a bottom-attached topic counted beyond the line's room).
    void GetCollapseSignMargins(CktTopic* topic, CktFloatMargin& room);
    // The topic rectangle united with the rectangle of the topic's parent object.
    virtual void GetConnectionRect(CktTopic* topic, CktFloatRect& rect);
    // The same from the topic's record.
    void GetConnectionRect(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatRect& rect);
    virtual void GetHorizontalEdgePoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second);
    virtual void GetVerticalEdgePoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second);
    virtual void GetCollapseSignCenter(CktTopic* topic, CktFloatPoint& point);
    // The same from the topic's record.
    void GetCollapseSignCenter(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatPoint& point);
    virtual void GetIncomingConnectionPoint(CktTopic* topic, CktFloatPoint& point);
    virtual void GetTopicCenter(CktTopic* topic, CktFloatPoint& point);
    // The centre of the topic rectangle without its side extensions.
    virtual void GetContentCenter(CktTopic* topic, CktFloatPoint& point);
    // A for sub-topics on the left (above), B for those on the right (below); f is the
    // sub-topic's spread fraction.
    virtual void GetOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& a, CktFloatPoint& b, float f);
    virtual void GetCentralOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& centre, CktFloatPoint& a, CktFloatPoint& b,
                                                    float f);
    // Distances of a tree's trunk from the topic's left and right edges; 0 unless a tree.
    virtual void GetTreeLineOffsets(CktTopic* topic, float& fromLeft, float& fromRight);
    // Where a line along the direction meets the object: a topic's shape outline (from the origin,
    // or without one from the shape's centre), a relationship's middle point, a boundary's drawn
    // outline; (0, 0) for anything else.
    virtual CktFloatPoint GetAnchorPoint(CktDataModelObject* object, const CktFloatPoint& direction, const CktFloatPoint* origin,
                                         float margin);
    virtual CktFloatPoint GetTopicAnchorPoint(CktTopic* topic, const CktFloatPoint& direction, const CktFloatPoint* origin, float margin);
    virtual CktFloatPoint GetRelationshipAnchorPoint(CktRelationship* relationship, const CktFloatPoint& direction,
                                                     const CktFloatPoint* origin, float margin);
    virtual CktFloatPoint GetBoundaryAnchorPoint(CktBoundary* boundary, const CktFloatPoint& direction, const CktFloatPoint* origin,
                                                 float margin);
    // Widths at the parent, at the topic and where the topic's own sub-topic lines start.
    virtual void GetLineWidths(CktTopic* topic, float& start, float& end, float& nextStart);
    // The width of the central topic's lines, horizontal or vertical, by the style or by default.
    float GetMainTopicLineWidth(bool horizontal);
    // The map style's structure; null without a document, map or style.
    CktStructureProperty* GetStructure();

    virtual void GetCollapseSignCenterHorizontal(CktTopic* topic, CktFloatPoint& point);
    virtual void GetCollapseSignCenterVertical(CktTopic* topic, CktFloatPoint& point);
    virtual void GetIncomingConnectionPointHorizontal(CktTopic* topic, CktFloatPoint& point);
    virtual void GetIncomingConnectionPointVertical(CktTopic* topic, CktFloatPoint& point);
    virtual void GetOutgoingConnectionPointsHorizontal(CktTopic* topic, CktFloatPoint& a, CktFloatPoint& b, float f);
    virtual void GetOutgoingConnectionPointsVertical(CktTopic* topic, CktFloatPoint& a, CktFloatPoint& b, float f);
    virtual void GetCentralOutgoingConnectionPointsHorizontal(CktTopic* topic, CktFloatPoint& centre, CktFloatPoint& a,
                                                              CktFloatPoint& b, float f);
    virtual void GetCentralOutgoingConnectionPointsVertical(CktTopic* topic, CktFloatPoint& centre, CktFloatPoint& a,
                                                            CktFloatPoint& b, float f);

    // Empty unless the topic is expandable.
    CktFloatRect GetCollapseSignRect(CktTopic* topic);
    CktFloatRect GetCollapseSignHitRect(CktTopic* topic);
    // Centred on the first horizontal edge point.
    CktFloatRect GetConnectionPointRect(CktTopic* topic);
    CktFloatRect GetConnectionPointHitRect(CktTopic* topic);
    // The width handles beside the shape bounds, six screen points wide at every zoom.
    bool HitTestEdgeHandles(CktTopic* topic, const CktFloatPoint& point, const CktFloatRect& shapeBounds, CktHitTestResult& result);
    // Fills the shape parameters of one connection from its points, start width and parent gap;
    // the tree flag is taken for later use.
    static void ComputeConnectionShape(SktStructureGeometry& geometry, EktSubTopicsConnectionStyle style,
                                       EktSubTopicsConnectionPoint point, bool across, bool tree = false);

    // The free distance between the topic and its parent along the growth: for a main topic the
    // gap between its bounds and the central topic's, else the parent's distance from its own
    // parent plus the style's parent-child spacing.
    float GetParentGap(CktTopic* topic);

    // A sub-topic the view shows, or external-topic data.
    bool IsExpandable(CktTopic* topic);
    // The lines attach at the bottom of topics drawn as an underline, else at the content's middle.
    bool IsAttachedAtBottom(CktTopic* topic);

    bool IsCollapsed(CktTopic* topic);
    // Whether the view shows the topic's connection point (and so may hit it).
    bool HasConnectionPoint(CktTopic* topic);
    bool IsCollapseSignHidden();

protected:
    // How far the topic's stack reaches beyond its bounds on the first and second side,
    // horizontally and vertically; nothing until the measure pass keeps them.
    virtual void GetStackOverhangs(CktTopic* topic, float& firstHorizontal, float& secondHorizontal, float& firstVertical,
                                   float& secondVertical);
    void AddCollapseSignRoom(CktTopic* topic, CktFloatMargin& margins);
    // Contains the point (zone 2), or with the band the point lies beside the rectangle within the
    // insertion tolerance of the map's centre (zone 4).
    bool AcceptsInsertion(const CktFloatRect& rect, const CktFloatPoint& point, bool band, bool vertical, uint32_t& zone);
    // The point lies on the topic's drop-target rectangle or one of its drop zones, as the mask asks.
    bool IsOnTopicDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t mask);
    bool ScanInsertionGaps(CktTopic* parent, CktTopicCollection& topics, const CktFloatPoint& point, uint32_t mask, bool before,
                           bool vertical, CktHitTestDropZoneResult& result);
    bool HitTestInsertion(CktTopic* topic, const CktFloatPoint& point, uint32_t mask, CktHitTestDropZoneResult& result, bool vertical,
                          bool mainTopic);
    CktTopicMapViewCache* GetRecord(CktTopic* topic);
    CktFloatRect GetConnectionPointRectOfSize(CktTopic* topic, const CktFloatSize& size);
    CktFloatRect GetCollapseSignRectOfSize(CktTopic* topic, const CktFloatSize& size);
    // The y at which lines attach.
    float GetAttachmentY(CktTopic* topic);
    float GetAttachmentY(CktTopic* topic, const CktTopicMapViewCache* record);
    void GetCollapseSignCenterHorizontal(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatPoint& point);
    void GetCollapseSignCenterVertical(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatPoint& point);

    CktMapViewController* m_pController;
};
