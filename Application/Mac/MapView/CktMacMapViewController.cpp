/*
 * Supplies the map view with its Quartz renderers and its outline numbering. Loading the code
 * installs a factory, through which the core can make this controller without naming its class.
 * Each renderer getter makes its object on the first call, passes it this controller as host and
 * hands out a pointer that the controller keeps owning. Initialize and Detach bracket the
 * numbering manager's life, and the map-view renderer is the one renderer that is also attached
 * and detached.
 */
#include "CktMacMapViewController.h"

#include "CktQuartzClipboardRenderer.h"
#include "CktDocument.h"
#include "CktNumberingManager.h"

#include "CktGraphicsContext.h"
#include "CktOffscreenBitmapCanvas.h"

#include "CktQuartzBoundaryRenderer.h"
#include "CktQuartzCalloutLineRenderer.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktQuartzRelationshipRenderer.h"
#include "CktQuartzShapeRenderer.h"
#include "CktQuartzStructureRenderer.h"
#include "CktQuartzTopicRenderer.h"

IMPLEMENT_RUNTIME_CLASS(CktMacMapViewController, CktMapViewController)

namespace CktMacMapViewControllerDetail {

// The comma expression exists for its side effect: the factory is installed during static
// initialisation, and the flag is then simply true.
const bool g_installed = (CktMapViewController::InstallFactory(&CktMacMapViewController::CreateMacMapViewController), true);

}  // namespace CktMacMapViewControllerDetail

CktMacMapViewController::CktMacMapViewController(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview)
    : CktMapViewController(document, hostView, viewIndex, preview)
{
}

// Detach has to run here, since by the time the base destructor runs the renderers are gone and a
// virtual call no longer reaches this class's override.
CktMacMapViewController::~CktMacMapViewController()
{
    // The managers go before the renderers that draw what they laid out.
    Detach();
}

std::unique_ptr<CktMapViewController> CktMacMapViewController::CreateMacMapViewController(CktDocument* document,
                                                                                         CktHostView* hostView,
                                                                                         uint32_t viewIndex, bool preview)
{
    return std::make_unique<CktMacMapViewController>(document, hostView, viewIndex, preview);
}

void CktMacMapViewController::Detach()
{
    // Resetting an empty pointer does nothing, so the destructor may pass here again after an
    // explicit Detach.
    m_numberingManager.reset();
    if (IsInitialized() && m_mapViewRenderer != nullptr)
        m_mapViewRenderer->Detach();
    CktMapViewController::Detach();
}

void CktMacMapViewController::Initialize()
{
    CktMapViewController::Initialize();
    // A repeated call keeps the existing manager, and a call after Detach makes a new one. Without
    // a document or central topic there is none, so GetNumberingManager can return null.
    if (m_numberingManager == nullptr && GetDocument() != nullptr && GetDocument()->GetCentralTopic() != nullptr)
        m_numberingManager = std::make_unique<CktNumberingManager>(GetDocument(), this);
}

std::unique_ptr<CktMapViewClipboardRenderer> CktMacMapViewController::CreateClipboardRenderer()
{
    return std::make_unique<CktQuartzClipboardRenderer>(this);
}

CktMapViewRenderer* CktMacMapViewController::GetMapViewRenderer()
{
    if (m_mapViewRenderer == nullptr) {
        m_mapViewRenderer = std::make_unique<CktQuartzMapViewRenderer>(this);
        // The renderer is stored before Attach runs, so a call back into this getter would find it
        // and not make a second one.
        if (IsInitialized())
            m_mapViewRenderer->Attach();
    }
    return m_mapViewRenderer.get();
}

CktMapViewStructureRenderer* CktMacMapViewController::GetStructureRenderer()
{
    if (m_structureRenderer == nullptr)
        m_structureRenderer = std::make_unique<CktQuartzStructureRenderer>(this);
    return m_structureRenderer.get();
}

CktMapViewShapeRenderer* CktMacMapViewController::GetShapeRenderer()
{
    if (m_shapeRenderer == nullptr)
        m_shapeRenderer = std::make_unique<CktQuartzShapeRenderer>(this);
    return m_shapeRenderer.get();
}

CktMapViewTopicRenderer* CktMacMapViewController::GetTopicRenderer()
{
    if (m_topicRenderer == nullptr)
        m_topicRenderer = std::make_unique<CktQuartzTopicRenderer>(this);
    return m_topicRenderer.get();
}

CktMapViewBoundaryRenderer* CktMacMapViewController::GetBoundaryRenderer()
{
    if (m_boundaryRenderer == nullptr)
        m_boundaryRenderer = std::make_unique<CktQuartzBoundaryRenderer>(this);
    return m_boundaryRenderer.get();
}

CktMapViewRelationshipRenderer* CktMacMapViewController::GetRelationshipRenderer()
{
    if (m_relationshipRenderer == nullptr)
        m_relationshipRenderer = std::make_unique<CktQuartzRelationshipRenderer>(this);
    return m_relationshipRenderer.get();
}

CktMapViewCalloutLineRenderer* CktMacMapViewController::GetCalloutLineRenderer()
{
    if (m_calloutLineRenderer == nullptr)
        m_calloutLineRenderer = std::make_unique<CktQuartzCalloutLineRenderer>(this);
    return m_calloutLineRenderer.get();
}

CktOffscreenBitmapCanvas* CktMacMapViewController::CreateBitmapCanvas(int32_t pixelWidth, int32_t pixelHeight, const int32_t placement[4],
                                                                      const CktFloatRect& map)
{
    // The array parameter is really a pointer, so the caller must supply four values; they are
    // passed on in their order.
    return CktOffscreenBitmapCanvas::Create(pixelWidth, pixelHeight, placement[0], placement[1], placement[2], placement[3], map,
                                            CktGraphicsContext::kExport);
}
