// Draws what belongs to a topic's place in the tree: its shape, the line from its parent, its
// collapse sign and, for main topics, its connection pin. The geometry comes from the structure
// manager; the platform subclass turns it into paths.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktRGBAColor.h"

#include <memory>

struct SktStructureGeometry;
class CktGraphicsContext;
class CktMapViewRendererHost;
class CktFloatRect;
class CktTopic;
class CktTopicShape;

class CktMapViewStructureRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewStructureRenderer)
public:
    explicit CktMapViewStructureRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewStructureRenderer() override;

    // The horizontal or vertical walk by the topic's growth.
    virtual void DrawConnection(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic, bool faded,
                                bool withLine, bool collapseSigns, bool withConnectionPoint);
    virtual void DrawConnectionHorizontal(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic,
                                          bool faded, bool withLine, bool collapseSigns, bool withConnectionPoint);
    virtual void DrawConnectionVertical(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic,
                                        bool faded, bool withLine, bool collapseSigns, bool withConnectionPoint);
    virtual void DrawCollapseSign(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                  bool collapsed, int side, int style) = 0;
    virtual void DrawConnectionPoint(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                     bool pinned, int side) = 0;
    // The band from the geometry's start to its end; across when the child lies left or right.
    virtual void DrawConnectionShape(CktGraphicsContext* context, const SktStructureGeometry& geometry, bool across) = 0;
    // Keeps later drawing out of the topic's shape until the state is restored.
    virtual void ClipOutTopicShape(CktGraphicsContext* context, CktTopic* topic);
    // While set, the shape clipped out of the lines into a topic's sub-topics is made once for
    // them all (the map does not change while its connections are drawn); cleared, it goes.
    void KeepClipShapes(bool keep);

    // Where a callout's pointer starts: a quarter across its shape bounds, halfway down.
    CktFloatPoint GetCalloutAnchorPoint(CktTopic* topic);
    // 2 for a branch whose structure holds external-topic data, else 0.
    int GetCollapseSignStyle(CktTopic* topic);

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    void DrawConnectionWalk(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic, bool faded,
                            bool withLine, bool collapseSigns, bool withConnectionPoint, bool horizontal);
    // The topic's shape, and the trunk through a vertical topic, where they reach the area drawn.
    void DrawShapeAndTrunk(CktGraphicsContext* context, CktTopic* topic, CktTopicShape* shape, bool floating, bool horizontal);
    // Whether a part within the rectangle can show in the area drawn.
    static bool MeetsArea(CktGraphicsContext* context, CktFloatRect rect);

    CktMapViewRendererHost* m_pController;

private:
    bool m_keepClipShapes = false;
    CktTopic* m_clipShapeTopic = nullptr;
    std::unique_ptr<CktTopicShape> m_clipShape;
};
