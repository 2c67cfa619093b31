// Draws the rubber band while it is dragged: the band's rectangle, filled grey when the option
// asks for it, outlined in white one device pixel wide inside its edges.
#pragma once

#include "CObject.h"

class CktGraphicsContext;
class CktMapViewRendererHost;

class CktMapViewRubberBandRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRubberBandRenderer)
public:
    explicit CktMapViewRubberBandRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewRubberBandRenderer() override;

    void Draw(CktGraphicsContext* context);

private:
    CktMapViewRendererHost* m_pController;
};
