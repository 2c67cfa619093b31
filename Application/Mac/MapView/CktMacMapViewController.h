// The map-view controller of the program: the platform-neutral controller with the Quartz
// renderers that its renderer getters make on first use and own.
#pragma once

#include "CktMapViewController.h"

#include <memory>

class CktNumberingManager;
class CktQuartzBoundaryRenderer;
class CktQuartzCalloutLineRenderer;
class CktQuartzMapViewRenderer;
class CktQuartzRelationshipRenderer;
class CktQuartzShapeRenderer;
class CktQuartzStructureRenderer;
class CktQuartzTopicRenderer;

class CktMacMapViewController : public CktMapViewController {
    DECLARE_RUNTIME_CLASS(CktMacMapViewController)
public:
    CktMacMapViewController(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview);
    ~CktMacMapViewController() override;

    // A new controller: the core's factory of map-view controllers, which loading the platform
    // side installs.
    static std::unique_ptr<CktMapViewController> CreateMacMapViewController(CktDocument* document, CktHostView* hostView,
                                                                            uint32_t viewIndex, bool preview);

    // Also makes the view's outline numbering manager.
    void Initialize() override;
    // Also detaches the map-view renderer and the numbering manager from the document.
    void Detach() override;
    CktNumberingManager* GetNumberingManager() const { return m_numberingManager.get(); }

    // The map-view renderer follows the document from its making when the controller is
    // initialised.
    CktMapViewRenderer* GetMapViewRenderer() override;
    CktMapViewStructureRenderer* GetStructureRenderer() override;
    CktMapViewShapeRenderer* GetShapeRenderer() override;
    CktMapViewTopicRenderer* GetTopicRenderer() override;
    CktMapViewBoundaryRenderer* GetBoundaryRenderer() override;
    CktMapViewRelationshipRenderer* GetRelationshipRenderer() override;
    CktMapViewCalloutLineRenderer* GetCalloutLineRenderer() override;

protected:
    std::unique_ptr<CktMapViewClipboardRenderer> CreateClipboardRenderer() override;
    CktOffscreenBitmapCanvas* CreateBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, const int32_t placement[4],
                                                 const CktFloatRect& map) override;

private:
    std::unique_ptr<CktNumberingManager> m_numberingManager;
    std::unique_ptr<CktQuartzMapViewRenderer> m_mapViewRenderer;
    std::unique_ptr<CktQuartzStructureRenderer> m_structureRenderer;
    std::unique_ptr<CktQuartzShapeRenderer> m_shapeRenderer;
    std::unique_ptr<CktQuartzTopicRenderer> m_topicRenderer;
    std::unique_ptr<CktQuartzBoundaryRenderer> m_boundaryRenderer;
    std::unique_ptr<CktQuartzRelationshipRenderer> m_relationshipRenderer;
    std::unique_ptr<CktQuartzCalloutLineRenderer> m_calloutLineRenderer;
};
