// Draws one laid-out map view into a graphics context in a fixed order: background, boundaries,
// relationships, connection lines and topic shapes, topic content, then on screen only the
// overlays. Whatever lies wholly outside the context's update rectangles is skipped with its
// subtree. The pass only reads layout records; the drawing of each kind of object belongs to the
// controller's renderers and to the platform subclass.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktBoundary;
class CktGraphicsContext;
class CktDataModelObject;
class CktEvent;
class CktMapViewRendererHost;
class CktMapViewDndRenderer;
class CktMapViewVisualHintsRenderer;
class CktMapViewImageEditorRenderer;
class CktMapViewRelationshipEditorRenderer;
class CktMapViewRubberBandRenderer;
class CktMapViewTopicSizeEditorRenderer;
class CktRelationship;
class CktRGBAColor;
class CktTopic;

class CktMapViewRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRenderer)
public:
    // Draws drag-and-drop feedback through the DnD renderer, which it owns.
    CktMapViewRenderer(CktMapViewRendererHost* controller, std::unique_ptr<CktMapViewDndRenderer> dndRenderer);
    ~CktMapViewRenderer() override;

    // The whole map, through the cached picture when one is tried and used, then the overlays
    // (display contexts only).
    void Draw(CktGraphicsContext* context, bool drawBackground, bool tryCachedPicture = false);
    // One topic and, with the subtree flag, everything below it, with the relationships flag the
    // relationships inside it; never any overlay.
    void DrawContent(CktGraphicsContext* context, CktTopic* topic, bool subtree, bool relationships, bool drawBackground);

    // Loads the background and listens to the document for changes of it until Detach.
    virtual void Attach();
    void Detach();
    bool IsAttached() const { return m_subscribed; }
    // No renderer of this system draws through a cached picture; the slots stay for the controller.
    virtual bool UsesCachedPicture() { return false; }
    virtual void ReleaseCachedDocument() {}
    virtual void DrawCachedPicture(CktGraphicsContext*, bool) {}
    // Takes the style's background again; the base keeps none.
    virtual void LoadBackgroundImage() {}

    // The width of the focus frame in view units.
    float GetFocusFrameWidth() const { return 4.0f; }

    // The map's background fill colour and image over the context's update bounds.
    virtual void DrawBackground(CktGraphicsContext* context);
    // The boundaries of the topic's subtree (the whole map without one), and the relationships
    // with both ends in it, then the relationships' floating topics.
    void DrawBoundaries(CktGraphicsContext* context, CktTopic* topic);
    void DrawRelationships(CktGraphicsContext* context, CktTopic* topic);
    // The relationship's curve, as last drawn, lies wholly outside the area drawn.
    bool IsDrawnCurveOutside(CktGraphicsContext* context, CktRelationship* relationship, float antialiasing);
    // The topic's shape, the line from the parent point into it, its collapse sign and its
    // connection point; the base draws nothing.
    virtual void DrawConnection(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic, bool withLine,
                                bool collapseSigns, bool withConnectionPoint);
    // What is drawn over the map on screen: the selection, the click-point marker, then the
    // feedback of the editors that are at work and the rubber band.
    virtual void DrawOverlayContent(CktGraphicsContext* context);

    // The overlay renderers, made on first use and owned; the platform makes the editors' ones.
    virtual CktMapViewRelationshipEditorRenderer* GetRelationshipEditorRenderer() = 0;
    virtual CktMapViewRubberBandRenderer* GetRubberBandRenderer();
    virtual CktMapViewTopicSizeEditorRenderer* GetSizeEditorRenderer() = 0;
    virtual CktMapViewImageEditorRenderer* GetImageEditorRenderer() = 0;
    // The marker of a floating topic about to be typed at the point; the base draws nothing.
    virtual void DrawInsertionMarker(CktGraphicsContext* context, const CktFloatPoint& point, const CktRGBAColor& lineColor,
                                     const CktRGBAColor& fillColor);

    // 4.0 for an object selected in the view, else 0.
    float GetSelectionFrameWidth(CktDataModelObject* object);
    // A topic's glow frame or a boundary's outline in the colours; nothing for anything else.
    void DrawObjectFeedback(CktGraphicsContext* context, CktDataModelObject* object, const CktRGBAColor& outerColor,
                            const CktRGBAColor& innerColor, float width);

    // Stores in every topic's view cache whether its sub-topics' structure holds external-topic
    // data; run after each layout.
    void MarkSubtreeFlags();

    CktMapViewRendererHost* GetController() const { return m_pController; }

    // The visual-hints renderer, made on first use and owned by the platform renderer.
    virtual CktMapViewVisualHintsRenderer* GetVisualHintsRenderer() = 0;
    CktMapViewDndRenderer* GetDndRenderer() const { return m_pDndRenderer.get(); }

protected:
    // The current hints, and the feedback of a drag in progress.
    void DrawVisualHints(CktGraphicsContext* context);
    void DrawDropFeedback(CktGraphicsContext* context);

    // Whether anything reachable from the topic holds external-topic data.
    bool MarkTopicSubtree(CktTopic* topic);
    bool MarkObjectRelationships(CktDataModelObject* object);
    void DrawMap(CktGraphicsContext* context, bool drawBackground);
    void DrawOverlays(CktGraphicsContext* context);
    void DrawConnections(CktGraphicsContext* context, CktTopic* central, bool withSubTopics, bool withFloatingTopics);
    void DrawConnectionSubtree(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic, bool withSubTopics,
                               bool withFloatingTopics, bool withLine, bool collapseSigns, bool withConnectionPoint);
    void DrawTopicTree(CktGraphicsContext* context, CktTopic* topic, bool decorations, bool withSubTopics, bool withFloatingTopics);
    // Whether the floating topics of the topic are hidden: labels of the central topic, callouts
    // of any other.
    bool AreFloatingTopicsHidden(CktTopic* topic);
    // Whether the style shows collapse signs.
    bool CollapseSigns();
    // Where the line to the sub-topic leaves the parent: A or B by the sub-topic's side.
    CktFloatPoint ChooseStartPoint(CktTopic* parent, CktTopic* sub, const CktFloatPoint& a, const CktFloatPoint& b);
    void DrawBoundariesBelow(CktGraphicsContext* context, CktTopic* topic);

    // What a draw reads once: none of it changes while the map is drawn. The scope reads it when
    // no draw is under way and leaves it to the outermost draw otherwise.
    struct SktPassState {
        CktTopic* central = nullptr;
        bool collapseSigns = true;
        bool calloutsHidden = false;
        bool labelsHidden = false;
    };
    class CktPassScope {
    public:
        explicit CktPassScope(CktMapViewRenderer* renderer);
        ~CktPassScope();
        CktPassScope(const CktPassScope&) = delete;
        CktPassScope& operator=(const CktPassScope&) = delete;

    private:
        CktMapViewRenderer* m_pRenderer;
        bool m_owner;
    };
    // A child of which something may be drawn: its outer rectangle meets the update rectangles
    // (or it has no record yet, and the full test is left to the pass), or else only the line into
    // it may.
    struct SktNearChild {
        CktTopic* topic;
        bool outerMeets;
    };
    // The sub-topics or floating topics of the parent of which something may be drawn, in order,
    // found once per draw for all passes and before any look-up of their visibility.
    const std::vector<SktNearChild>& GetNearChildren(CktGraphicsContext* context, CktTopic* parent, bool floating);
    struct SktNearChildrenMemo;

    // The selection overlays: nothing while the image editor is active or a topic's width is
    // dragged.
    void DrawSelection(CktGraphicsContext* context);
    void DrawTopicSelection(CktGraphicsContext* context, CktTopic* topic, bool multiple);
    void DrawBoundarySelection(CktGraphicsContext* context, CktBoundary* boundary);
    void DrawRelationshipSelection(CktGraphicsContext* context, CktRelationship* relationship);
    // The topic of the active size editor, the drop target of a drag, or an end object of a
    // relationship being drawn or changed: their editor draws their feedback instead.
    bool IsObjectInActiveEditor(CktTopic* topic);
    void DrawClickPointMarker(CktGraphicsContext* context);
    // Whether the view is the one drawn into; images and printouts get the grey selection.
    bool IsFocused();

    CktMapViewRendererHost* m_pController;
    std::unique_ptr<CktMapViewDndRenderer> m_pDndRenderer;
    std::unique_ptr<CktMapViewRubberBandRenderer> m_pRubberBandRenderer;

    // Document events: a background change within a command reloads once, when it is processed.
    static void OnCommandProcessed(CktEvent* event, void* context);
    static void OnPropertyModified(CktEvent* event, void* context);
    static void OnStyleModified(CktEvent* event, void* context);
    static void OnDocumentStorageEvent(CktEvent* event, void* context);
    virtual void OnBackgroundPropertyChanged(CObject* property);

    bool m_backgroundChanged = false;
    bool m_subscribed = false;
    SktPassState m_pass;
    bool m_inPass = false;
    std::unique_ptr<SktNearChildrenMemo> m_pNearChildren;
};
