// The interaction managers and editors of a map view that the geometry and the drawing read.
// The view owns them for its lifetime.
#pragma once

#include "CObject.h"
#include "CktId.h"

class CktDataModelObject;
class CktDocument;
class CktMapViewController;
class CktMapViewDndManager;
class CktMapViewImageEditor;
class CktMapViewInteractiveObjectsManager;
class CktMapViewRelationshipEditor;
class CktMapViewRubberBandManager;
class CktMapViewTopicSizeEditor;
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
    CktMapViewRelationshipEditor* GetRelationshipEditor() const { return m_pRelationshipEditor; }
    CktMapViewTopicSizeEditor* GetTopicSizeEditor() const { return m_pTopicSizeEditor; }
    CktMapViewRubberBandManager* GetRubberBandManager() const { return m_pRubberBandManager; }
    // The object whose text the inline editor edits (kept by id); null ends inline editing.
    void SetInlineEditingObject(CktDataModelObject* object);
    // Null when nothing is edited inline or the object no longer exists.
    CktDataModelObject* GetInlineEditingObject() const;
    bool IsInlineEditing() const { return m_inlineEditing; }
    // Each takes the manager and deletes the one it replaces.
    void SetInteractiveObjectsManager(CktMapViewInteractiveObjectsManager* manager);
    void SetDndManager(CktMapViewDndManager* manager);

private:
    CktMapViewImageEditor* m_pImageEditor;
    CktMapViewVisualHintsManager* m_pVisualHintsManager;
    CktMapViewInteractiveObjectsManager* m_pInteractiveObjectsManager;
    CktMapViewDndManager* m_pDndManager;
    CktMapViewRelationshipEditor* m_pRelationshipEditor;
    CktMapViewTopicSizeEditor* m_pTopicSizeEditor;
    CktMapViewRubberBandManager* m_pRubberBandManager;
    CktDocument* m_pDocument;
    bool m_inlineEditing = false;
    CktId m_inlineEditingId;
};
