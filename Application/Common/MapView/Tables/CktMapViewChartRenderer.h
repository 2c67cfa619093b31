// Draws the stored chart picture of a table shown as a chart; the platform side draws.
#pragma once

#include "CktFloatRect.h"

class CktGraphicsContext;
class CktMapViewRendererHost;
class CktTopic;

class CktMapViewChartRenderer {
public:
    CktMapViewChartRenderer(CktMapViewRendererHost* controller, CktTopic* topic) : m_pController(controller), m_pTopic(topic) {}
    virtual ~CktMapViewChartRenderer();
    CktMapViewChartRenderer(const CktMapViewChartRenderer&) = delete;
    CktMapViewChartRenderer& operator=(const CktMapViewChartRenderer&) = delete;

    // False, with nothing drawn, when the table has no chart picture that can be drawn.
    bool DrawChart(CktGraphicsContext* context, const CktFloatRect& rect);
    virtual bool Draw(CktGraphicsContext* context, const CktFloatRect& rect) = 0;

protected:
    CktMapViewRendererHost* m_pController;
    CktTopic* m_pTopic;
};
