#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktRGBAColor.h"

class CktGraphicsContext;
class CktMapViewController;

// The Quartz drawing of a topic's place in the tree: its collapse sign and its connection pin.
// It draws into Quartz contexts only.
class CktQuartzStructureRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktQuartzStructureRenderer)
public:
    explicit CktQuartzStructureRenderer(CktMapViewController* controller);
    ~CktQuartzStructureRenderer() override;

    // A disc of the collapse-sign size with a minus, or a plus when collapsed; white, or grey for
    // style 2 (a branch holding external-topic data). The side flag is not used.
    virtual void DrawCollapseSign(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                  bool collapsed, int side, int style);
    // A white disc of the connection-point size, black when pinned. The side flag is not used.
    virtual void DrawConnectionPoint(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre,
                                     bool pinned, int side);

    CktMapViewController* GetController() const { return m_pController; }

protected:
    CktMapViewController* m_pController;
};
