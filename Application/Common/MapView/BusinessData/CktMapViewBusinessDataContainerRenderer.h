// Draws a topic's business data in one map view: the indicator (the type's icon in a frame),
// the container's content by kind (attribute box, table or chart, custom placeholder) and the
// bar of buttons. The platform subclass paints the frame and the placeholder and makes the
// attribute-box, table and chart renderers.
#pragma once

#include "CktFloatRect.h"

class CktGraphicsContext;
class CktGraphicsImage;
class CktMapViewRendererHost;
class CktTopic;

class CktMapViewBusinessDataContainerRenderer {
public:
    explicit CktMapViewBusinessDataContainerRenderer(CktMapViewRendererHost* owner);
    virtual ~CktMapViewBusinessDataContainerRenderer();
    CktMapViewBusinessDataContainerRenderer(const CktMapViewBusinessDataContainerRenderer&) = delete;
    CktMapViewBusinessDataContainerRenderer& operator=(const CktMapViewBusinessDataContainerRenderer&) = delete;

    bool IsContainerExpanded(CktGraphicsContext* context, CktTopic* topic);
    void DrawIndicator(CktGraphicsContext* context, CktTopic* topic);
    // The container's corner of largest y.
    void DrawContainer(CktGraphicsContext* context, CktTopic* topic, float x, float y);
    // The bar's corner of largest y.
    void DrawButtons(CktGraphicsContext* context, CktTopic* topic, float x, float y);
    void DrawContent(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect);

    virtual void DrawAttributeBox(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual void DrawTable(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) = 0;
    virtual void DrawIndicatorFrame(CktGraphicsContext* context, const CktFloatRect& frame, const CktFloatRect& imageRect,
                                    CktGraphicsImage* image) = 0;
    virtual void DrawCustomDataPlaceholder(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect) = 0;

protected:
    CktMapViewRendererHost* m_pOwner;
};
