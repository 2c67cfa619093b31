// Makes the editing commands that the layers below them run: the map-view controller, its editors
// and interaction states, and the document's binder. The editing commands install theirs when the library is
// loaded; the commands made are the caller's.
#pragma once

#include <cstdint>
#include <memory>

class CString;
class CktClipboard;
class CktCommand;
class CktCommandBinder;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataSource;
class CktDocument;
class CktDragClipboard;
class CktFloatRect;
class CktRelationship;
class CktTextProperty;
class CktTopic;
class CktUiCommandHandler;
class CktView;
class CktViewSelection;
struct CktFloatPoint;
struct CktFloatSize;
enum EktTopicTextAndImagePosition : int32_t;

class CktCommandFactory {
public:
    // Where an inserted topic goes against its reference.
    enum : uint32_t { kInsertSubTopic = 0, kInsertSiblingBefore = 1, kInsertSiblingAfter = 2, kInsertCallout = 3 };
    // Where a drop puts what the drag carries against its target.
    enum : uint32_t { kDropOnto = 0, kDropAtClipPlace = 1, kDropAsSubTopics = 2, kDropAsFloatingTopics = 3 };

    CktCommandFactory() = default;
    CktCommandFactory(const CktCommandFactory&) = delete;
    CktCommandFactory& operator=(const CktCommandFactory&) = delete;
    virtual ~CktCommandFactory();

    // The selection of the view with that index.
    virtual std::unique_ptr<CktViewSelection> CreateSelectionCommand(CktDocument* document, int32_t viewIndex) = 0;
    // Selects the objects inside the band, added to the initial ones or instead of them.
    virtual std::unique_ptr<CktCommand> CreateRubberBandSelectionCommand(CktDocument* document,
                                                                         const CktDataModelObjectCollection* initial,
                                                                         const CktFloatRect& band, bool add) = 0;
    // Deletes (removes) what the active view selects.
    virtual std::unique_ptr<CktCommand> CreateDeleteCommand(CktDocument* document, bool selection) = 0;
    virtual std::unique_ptr<CktCommand> CreateRemoveTopicCommand(CktDocument* document, bool selection) = 0;
    virtual std::unique_ptr<CktCommand> CreateZoomInCommand(CktDocument* document, int32_t viewIndex, const CktFloatPoint& point) = 0;
    virtual std::unique_ptr<CktCommand> CreateZoomOutCommand(CktDocument* document, int32_t viewIndex, const CktFloatPoint& point) = 0;
    virtual std::unique_ptr<CktCommand> CreateZoomToRectCommand(CktDocument* document, int32_t viewIndex, const CktFloatRect& rect) = 0;
    virtual std::unique_ptr<CktCommand> CreateNavigateMapCommand(CktDocument* document, int32_t viewIndex, uint32_t direction,
                                                                 bool selectOnly, bool addSiblings) = 0;
    // Asks for a picture file and places it as a floating picture at the point.
    virtual std::unique_ptr<CktCommand> CreateInsertFloatingImageFromFileCommand(CktDocument* document, const CktFloatPoint& point) = 0;
    // Flips the topic's flag in the view; none when the topic has none there. Tells whether it
    // collapses.
    virtual std::unique_ptr<CktCommand> CreateToggleCollapseCommand(CktDocument* document, CktTopic* topic, int32_t viewIndex,
                                                                    bool& collapses) = 0;
    // Inserts a topic against the active view's selection.
    virtual std::unique_ptr<CktCommand> CreateInsertTopicCommand(CktDocument* document, uint32_t mode) = 0;
    // Inserts a topic against the reference; at the point and with the text when they are given.
    virtual std::unique_ptr<CktCommand> CreateInsertTopicCommand(CktDocument* document, CktDataModelObject* reference, uint32_t mode,
                                                                 const CktFloatPoint* point, const CString* text) = 0;
    // The topic an insert command of this factory added, or none.
    virtual CktTopic* GetInsertedTopic(CktCommand* command) = 0;
    virtual std::unique_ptr<CktCommand> CreateReverseSelectionCommand(CktDocument* document) = 0;
    virtual std::unique_ptr<CktCommand> CreateRemoveAllTagCommand(CktDocument* document) = 0;
    virtual std::unique_ptr<CktCommand> CreateRemoveNotesCommand(CktDocument* document) = 0;
    // Unselects what the views no longer show.
    virtual std::unique_ptr<CktCommand> CreateUnselectHiddenObjectsCommand(CktDocument* document) = 0;
    // Brings a document made from a template up to the current version.
    virtual std::unique_ptr<CktCommand> CreateUpdateCompatibilityCommand(CktDocument* document) = 0;
    // Deletes the empty floating topics among the objects (not owned; selected ones stay).
    virtual std::unique_ptr<CktCommand> CreateDeleteEmptyFloatingTopicsCommand(CktDocument* document,
                                                                              CktDataModelObjectCollection* objects) = 0;
    // Marks the topics below the scope (every topic when it is the central topic or none) of the
    // view for measuring again, their texts too when asked.
    virtual std::unique_ptr<CktCommand> CreateInvalidateTopicsSizeCommand(CktDocument* document, CktTopic* scope, CktView* view,
                                                                          bool textToo) = 0;
    // Gives the view the selection of the document's first map view.
    virtual std::unique_ptr<CktCommand> CreateCopyViewSelectionCommand(CktDocument* document, CktView* view) = 0;
    // The delete action of the menus: deletes the selection, or the picture being edited.
    virtual std::unique_ptr<CktUiCommandHandler> CreateDeleteCommandHandler(CktDocument* document) = 0;
    // The find items of the document's menu.
    virtual std::unique_ptr<CktUiCommandHandler> CreateFindCommandHandler(CktDocument* document) = 0;
    // Applies the map filter, or shows every topic again.
    virtual std::unique_ptr<CktCommand> CreateApplyFilterCommand(CktDocument* document, bool showAll) = 0;
    // Sets whether the filter shows the selected topics or hides them.
    virtual std::unique_ptr<CktCommand> CreateFilterOptionsCommand(CktDocument* document, bool showSelected) = 0;
    // Resizes the selected topics' pictures by the handle, about their centres when asked.
    virtual std::unique_ptr<CktCommand> CreateImageSizeCommand(CktDocument* document, const CktFloatSize& size, int32_t handle,
                                                               bool aboutCentre) = 0;
    virtual std::unique_ptr<CktCommand> CreateRemoveImageCommand(CktDocument* document) = 0;
    virtual std::unique_ptr<CktCommand> CreateInsertRelationshipCommand(CktDocument* document, CktDataModelObject* from,
                                                                        CktDataModelObject* to) = 0;
    // Reconnects the relationship: each end, control point and the route given; the others stay.
    virtual std::unique_ptr<CktCommand> CreateRelationshipConnectionCommand(CktDocument* document, CktRelationship* relationship,
                                                                            CktDataModelObject* firstObject,
                                                                            CktDataModelObject* secondObject,
                                                                            const CktFloatPoint* firstControl,
                                                                            const CktFloatPoint* secondControl, bool routeByHand) = 0;
    virtual std::unique_ptr<CktCommand> CreateFadeMapCommand(CktDocument* document, int32_t viewIndex, bool fade) = 0;
    virtual std::unique_ptr<CktCommand> CreateTopicWidthCommand(CktDocument* document, CktTopic* topic, float width) = 0;
    // Steps the topic's task priority or percentage, or one of its icons, forwards or backwards.
    virtual std::unique_ptr<CktCommand> CreateToggleTaskPriorityCommand(CktDocument* document, CktTopic* topic, bool backwards) = 0;
    virtual std::unique_ptr<CktCommand> CreateToggleTaskPercentageCommand(CktDocument* document, CktTopic* topic, bool backwards) = 0;
    virtual std::unique_ptr<CktCommand> CreateToggleTopicIconCommand(CktDocument* document, CktTopic* topic, int32_t iconIndex,
                                                                     bool backwards) = 0;
    // Shows the topic's business data when hidden, hides it when shown.
    virtual std::unique_ptr<CktCommand> CreateToggleBusinessDataVisibilityCommand(CktDocument* document, CktTopic* topic) = 0;
    // Shows the topic's attachments for editing; none where the program has no such list.
    virtual std::unique_ptr<CktCommand> CreateEditAttachmentCommand(CktDocument* document, CktTopic* topic);
    // Follows the link of the active view's primary topic; none where links cannot be opened.
    virtual std::unique_ptr<CktCommand> CreateOpenHyperlinkCommand(CktDocument* document);
    // Shows or hides the root topic in the view; none when the view already does.
    virtual std::unique_ptr<CktCommand> CreateShowRootTopicCommand(CktDocument* document, CktView* view, bool show) = 0;
    // Copies the edited text into the topic's text.
    virtual std::unique_ptr<CktCommand> CreateSynchronizeTextPropertyCommand(CktDocument* document, CktTextProperty* text) = 0;
    // The clipboard of a document, reading and writing the general pasteboard.
    virtual std::shared_ptr<CktClipboard> CreateClipboard(CktDocument* document) = 0;
    virtual std::unique_ptr<CktCommand> CreateMapPasteCommand(CktDocument* document) = 0;
    virtual std::unique_ptr<CktCommand> CreateStartDragCommand(CktDocument* document, CktDataModelObject* object, bool dragSource) = 0;
    // The clip of the drag, open for reading into the document while it lives.
    virtual std::unique_ptr<CktDragClipboard> CreateDragClipboard(CktDocument* document, CktDataSource* drag) = 0;
    // Drops the drag's clip with the mode at the point: onto or beside a topic (before the topic
    // given), onto a relationship (before the callout given) or onto a boundary; none for another
    // target.
    virtual std::unique_ptr<CktCommand> CreateDropCommand(CktDocument* document, CktDragClipboard* clip, uint32_t mode,
                                                          bool allowSelf, bool allowSamePlace, const CktFloatPoint& point,
                                                          uint32_t floatingParameter, CktDataModelObject* target,
                                                          CktTopic* insertBefore) = 0;
    // Drops the drag's picture as the map's background.
    virtual std::unique_ptr<CktCommand> CreateBackgroundDropCommand(CktDocument* document, CktDragClipboard* clip,
                                                                    const CktFloatPoint& point) = 0;
    // Where a drop of this factory places a dropped picture on its topic, and whether the drop
    // deletes the dragged objects once it has inserted them.
    virtual void SetDropImagePosition(CktCommand* drop, uint32_t position) = 0;
    // What a dropped picture becomes on its topic (0 by its source, 1 the picture, 2 the
    // shape, 3 an icon).
    virtual void SetDropImageTarget(CktCommand* drop, uint32_t target) = 0;
    virtual void SetDropMovesSources(CktCommand* drop, bool move) = 0;
    // Moves the topic to the offset, on the side the priority mode gives.
    virtual std::unique_ptr<CktCommand> CreateOffsetCommand(CktDocument* document, CktTopic* topic, uint32_t priorityMode,
                                                            const CktFloatPoint& offset) = 0;
    // Places the topic's picture against its text: at the position given, else back at the
    // default when asked, else where it is.
    virtual std::unique_ptr<CktCommand> CreateTextImagePositionCommand(CktDocument* document, CktTopic* topic,
                                                                       const EktTopicTextAndImagePosition* position,
                                                                       bool toDefault) = 0;
    // Paints the source's format onto the target, or onto each of the targets.
    virtual std::unique_ptr<CktCommand> CreatePainterCommand(CktDocument* document, CktDataModelObject* source,
                                                             CktDataModelObject* target, bool selectPainted) = 0;
    virtual std::unique_ptr<CktCommand> CreatePainterCommand(CktDocument* document, CktDataModelObject* source,
                                                             CktDataModelObjectCollection* targets, bool selectPainted) = 0;

    // The growth direction of the map's structure (EktStructureGrowthDirection), 0 when it has none.
    virtual uint32_t GetStructureGrowthDirection(CktDocument* document) = 0;
    // How the topic aligns its sub-topics (EktSubTopicsAlignment).
    virtual uint32_t GetSubTopicsAlignment(CktDocument* document, CktTopic* topic) = 0;
    // The edit restrictions that hold for the object.
    virtual uint32_t GetEditRestrictionMask(CktDocument* document, CktDataModelObject* object) = 0;

    // The command binder of a map view (the view is its controller, which owns the binder).
    virtual std::unique_ptr<CktCommandBinder> CreateMapViewCommandBinder(CktView* view) = 0;

    // The installed factory.
    static CktCommandFactory* Get();
    // Takes the factory for every later command; the caller keeps it alive.
    static void Install(CktCommandFactory* factory);
};
