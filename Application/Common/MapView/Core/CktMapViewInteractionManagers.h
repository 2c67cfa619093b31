// The interaction managers and editors of a map view: what carries out a mouse interaction that
// lasts longer than one event and draws its feedback over the map. The view owns them for its
// lifetime; destroying the container first winds down whatever is running.
#pragma once

#include "CObject.h"
#include "CktId.h"

class CktDataModelObject;
class CktDocument;
class CktTopic;
class CktMapViewController;
class CktMapViewDndManager;
class CktMapViewBusinessDataResizeEditor;
class CktInlineEditor;
class CktMapViewImageEditor;
class CktMapViewInteractiveObjectsManager;
class CktMapViewPaintingManager;
class CktMapViewRelationshipEditor;
class CktMapViewRubberBandManager;
class CktMapViewTopicBusinessDataEditor;
class CktMapViewTopicSizeEditor;
class CktMapViewUnaryObjectInserter;
class CktMapViewVisualHintsManager;

class CktMapViewInteractionManagers : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewInteractionManagers)
public:
    explicit CktMapViewInteractionManagers(CktMapViewController* controller);
    ~CktMapViewInteractionManagers() override;
    CktMapViewInteractionManagers(const CktMapViewInteractionManagers&) = delete;
    CktMapViewInteractionManagers& operator=(const CktMapViewInteractionManagers&) = delete;

    CktMapViewImageEditor* GetImageEditor() const { return m_pImageEditor; }
    // Whether the image editor is active on the topic's picture.
    bool IsEditingImageOf(const CktTopic* topic) const;
    CktMapViewVisualHintsManager* GetVisualHintsManager() const { return m_pVisualHintsManager; }
    CktMapViewInteractiveObjectsManager* GetInteractiveObjectsManager() const { return m_pInteractiveObjectsManager; }
    CktMapViewDndManager* GetDndManager() const { return m_pDndManager; }
    CktMapViewRelationshipEditor* GetRelationshipEditor() const { return m_pRelationshipEditor; }
    CktMapViewTopicSizeEditor* GetTopicSizeEditor() const { return m_pTopicSizeEditor; }
    CktMapViewRubberBandManager* GetRubberBandManager() const { return m_pRubberBandManager; }
    CktMapViewUnaryObjectInserter* GetUnaryObjectInserter() const { return m_pUnaryObjectInserter; }
    CktMapViewPaintingManager* GetPaintingManager() const { return m_pPaintingManager; }
    CktMapViewTopicBusinessDataEditor* GetTopicBusinessDataEditor() const { return m_pTopicBusinessDataEditor; }
    CktMapViewBusinessDataResizeEditor* GetBusinessDataResizeEditor() const { return m_pBusinessDataResizeEditor; }
    CktInlineEditor* GetInlineEditor() const { return m_pInlineEditor; }
    // The object whose text is edited inline without the editor (kept by id); null ends it.
    void SetInlineEditingObject(CktDataModelObject* object);
    // The inline editor's topic, else the object set; null when nothing is edited inline or the
    // object no longer exists.
    CktDataModelObject* GetInlineEditingObject() const;
    bool IsInlineEditing() const;
    // Each takes the manager and deletes the one it replaces.
    void SetInteractiveObjectsManager(CktMapViewInteractiveObjectsManager* manager);
    void SetDndManager(CktMapViewDndManager* manager);

private:
    CktInlineEditor* m_pInlineEditor;
    CktMapViewImageEditor* m_pImageEditor;
    CktMapViewVisualHintsManager* m_pVisualHintsManager;
    CktMapViewInteractiveObjectsManager* m_pInteractiveObjectsManager;
    CktMapViewDndManager* m_pDndManager;
    CktMapViewRelationshipEditor* m_pRelationshipEditor;
    CktMapViewTopicSizeEditor* m_pTopicSizeEditor;
    CktMapViewRubberBandManager* m_pRubberBandManager;
    CktMapViewUnaryObjectInserter* m_pUnaryObjectInserter;
    CktMapViewPaintingManager* m_pPaintingManager;
    CktMapViewTopicBusinessDataEditor* m_pTopicBusinessDataEditor;
    CktMapViewBusinessDataResizeEditor* m_pBusinessDataResizeEditor;
    CktDocument* m_pDocument;
    bool m_inlineEditing = false;
    CktId m_inlineEditingId;
};
