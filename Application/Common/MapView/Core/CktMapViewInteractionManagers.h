// The interaction managers and editors of a map view: what carries out a mouse interaction that
// lasts longer than one event and draws its feedback over the map. The view owns them for its
// lifetime; destroying the container first winds down whatever is running.
#pragma once

#include "CObject.h"
#include "CktId.h"

#include <memory>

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

    CktMapViewImageEditor* GetImageEditor() const { return m_pImageEditor.get(); }
    // Whether the image editor is active on the topic's picture.
    bool IsEditingImageOf(const CktTopic* topic) const;
    CktMapViewVisualHintsManager* GetVisualHintsManager() const { return m_pVisualHintsManager.get(); }
    CktMapViewInteractiveObjectsManager* GetInteractiveObjectsManager() const { return m_pInteractiveObjectsManager.get(); }
    CktMapViewDndManager* GetDndManager() const { return m_pDndManager.get(); }
    CktMapViewRelationshipEditor* GetRelationshipEditor() const { return m_pRelationshipEditor.get(); }
    CktMapViewTopicSizeEditor* GetTopicSizeEditor() const { return m_pTopicSizeEditor.get(); }
    CktMapViewRubberBandManager* GetRubberBandManager() const { return m_pRubberBandManager.get(); }
    CktMapViewUnaryObjectInserter* GetUnaryObjectInserter() const { return m_pUnaryObjectInserter.get(); }
    CktMapViewPaintingManager* GetPaintingManager() const { return m_pPaintingManager.get(); }
    CktMapViewTopicBusinessDataEditor* GetTopicBusinessDataEditor() const { return m_pTopicBusinessDataEditor.get(); }
    CktMapViewBusinessDataResizeEditor* GetBusinessDataResizeEditor() const { return m_pBusinessDataResizeEditor.get(); }
    CktInlineEditor* GetInlineEditor() const { return m_pInlineEditor.get(); }
    // The object whose text is edited inline without the editor (kept by id); null ends it.
    void SetInlineEditingObject(CktDataModelObject* object);
    // The inline editor's topic, else the object set; null when nothing is edited inline or the
    // object no longer exists.
    CktDataModelObject* GetInlineEditingObject() const;
    bool IsInlineEditing() const;
    // Each takes the manager (never null: the view always has one) and deletes the one it replaces.
    void SetInteractiveObjectsManager(std::unique_ptr<CktMapViewInteractiveObjectsManager> manager);
    void SetDndManager(std::unique_ptr<CktMapViewDndManager> manager);

private:
    // Destroyed from the last to the first.
    std::unique_ptr<CktInlineEditor> m_pInlineEditor;
    std::unique_ptr<CktMapViewImageEditor> m_pImageEditor;
    std::unique_ptr<CktMapViewVisualHintsManager> m_pVisualHintsManager;
    std::unique_ptr<CktMapViewInteractiveObjectsManager> m_pInteractiveObjectsManager;
    std::unique_ptr<CktMapViewDndManager> m_pDndManager;
    std::unique_ptr<CktMapViewRelationshipEditor> m_pRelationshipEditor;
    std::unique_ptr<CktMapViewTopicSizeEditor> m_pTopicSizeEditor;
    std::unique_ptr<CktMapViewRubberBandManager> m_pRubberBandManager;
    std::unique_ptr<CktMapViewUnaryObjectInserter> m_pUnaryObjectInserter;
    std::unique_ptr<CktMapViewPaintingManager> m_pPaintingManager;
    std::unique_ptr<CktMapViewTopicBusinessDataEditor> m_pTopicBusinessDataEditor;
    std::unique_ptr<CktMapViewBusinessDataResizeEditor> m_pBusinessDataResizeEditor;
    CktDocument* m_pDocument;
    bool m_inlineEditing = false;
    CktId m_inlineEditingId;
};
