// The interaction managers and editors of a map view that the geometry and the drawing read.
// The view owns them for its lifetime.
#pragma once

#include "CObject.h"

class CktMapViewController;
class CktMapViewDndManager;
class CktMapViewImageEditor;
class CktMapViewInteractiveObjectsManager;
class CktMapViewVisualHintsManager;

class CktMapViewInteractionManagers : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewInteractionManagers)
public:
    explicit CktMapViewInteractionManagers(CktMapViewController* controller);
    ~CktMapViewInteractionManagers() override;
    CktMapViewInteractionManagers(const CktMapViewInteractionManagers&) = delete;
    CktMapViewInteractionManagers& operator=(const CktMapViewInteractionManagers&) = delete;

    CktMapViewImageEditor* GetImageEditor() const { return m_pImageEditor; }
    CktMapViewVisualHintsManager* GetVisualHintsManager() const { return m_pVisualHintsManager; }
    CktMapViewInteractiveObjectsManager* GetInteractiveObjectsManager() const { return m_pInteractiveObjectsManager; }
    CktMapViewDndManager* GetDndManager() const { return m_pDndManager; }
    // Each takes the manager and deletes the one it replaces.
    void SetInteractiveObjectsManager(CktMapViewInteractiveObjectsManager* manager);
    void SetDndManager(CktMapViewDndManager* manager);

private:
    CktMapViewImageEditor* m_pImageEditor;
    CktMapViewVisualHintsManager* m_pVisualHintsManager;
    CktMapViewInteractiveObjectsManager* m_pInteractiveObjectsManager;
    CktMapViewDndManager* m_pDndManager;
};
