// The factory of the editing commands, installed when the library is loaded.
#pragma once

#include "CktCommandFactory.h"

// Hands out the editing commands as base-class objects, so a caller that knows the
// CktCommandFactory interface can build and run them without the concrete command types. A creator
// returns a smart pointer that settles ownership, while documents, views, topics and collections
// come in as raw pointers or references and carry no ownership with them. Some methods work on a
// command that was made earlier: GetInsertedTopic and the SetDrop methods take it back as a plain
// CktCommand pointer. The class declares no data members of its own, so one call leaves nothing
// behind in it for the next.
class CktEditingCommandFactory final : public CktCommandFactory {
public:
    CktEditingCommandFactory() = default;
    // The override compiles only while the base destructor is virtual, so deleting the factory
    // through a CktCommandFactory pointer reaches this destructor.
    ~CktEditingCommandFactory() override;

    // Returned as a CktViewSelection, not as a plain CktCommand, so the caller can use the
    // selection interface without a cast.
    std::unique_ptr<CktViewSelection> CreateSelectionCommand(CktDocument* document, int32_t viewIndex) override;
    // The initial collection is a pointer to const: the command cannot change the caller's
    // collection through it.
    std::unique_ptr<CktCommand> CreateRubberBandSelectionCommand(CktDocument* document, const CktDataModelObjectCollection* initial,
                                                                 const CktFloatRect& band, bool add) override;
    std::unique_ptr<CktCommand> CreateDeleteCommand(CktDocument* document, bool selection) override;
    std::unique_ptr<CktCommand> CreateRemoveTopicCommand(CktDocument* document, bool selection) override;
    std::unique_ptr<CktCommand> CreateZoomInCommand(CktDocument* document, int32_t viewIndex, const CktFloatPoint& point) override;
    std::unique_ptr<CktCommand> CreateZoomOutCommand(CktDocument* document, int32_t viewIndex, const CktFloatPoint& point) override;
    std::unique_ptr<CktCommand> CreateZoomToRectCommand(CktDocument* document, int32_t viewIndex, const CktFloatRect& rect) override;
    // The direction is a plain uint32_t, so the compiler does not catch a value from an unrelated
    // enumeration.
    std::unique_ptr<CktCommand> CreateNavigateMapCommand(CktDocument* document, int32_t viewIndex, uint32_t direction, bool selectOnly,
                                                         bool addSiblings) override;
    std::unique_ptr<CktCommand> CreateInsertFloatingImageFromFileCommand(CktDocument* document, const CktFloatPoint& point) override;
    // Gives two results: the command as the return value and a flag through collapses. The
    // reference is not const, so the caller has to pass a real bool variable; a literal does not
    // compile.
    std::unique_ptr<CktCommand> CreateToggleCollapseCommand(CktDocument* document, CktTopic* topic, int32_t viewIndex,
                                                            bool& collapses) override;
    std::unique_ptr<CktCommand> CreateInsertTopicCommand(CktDocument* document, uint32_t mode) override;
    // Takes the reference object, the point and the text that the shorter overload lacks. The last
    // two are pointers where other creators use references, so the signature leaves room for a
    // call that has no point or no text to give.
    std::unique_ptr<CktCommand> CreateInsertTopicCommand(CktDocument* document, CktDataModelObject* reference, uint32_t mode,
                                                         const CktFloatPoint* point, const CString* text) override;
    // CreateInsertTopicCommand returns the base type, so this is how a caller gets at the new
    // topic without knowing the concrete command. The parameter accepts a CktCommand of whatever
    // kind; the compiler cannot tell whether it came from CreateInsertTopicCommand.
    CktTopic* GetInsertedTopic(CktCommand* command) override;
    std::unique_ptr<CktCommand> CreateReverseSelectionCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateRemoveAllTagCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateRemoveNotesCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateUnselectHiddenObjectsCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateUpdateCompatibilityCommand(CktDocument* document) override;
    // Unlike the initial collection of the rubber-band command, this one is not const, so the
    // caller must reckon with changes to it.
    std::unique_ptr<CktCommand> CreateDeleteEmptyFloatingTopicsCommand(CktDocument* document, CktDataModelObjectCollection* objects) override;
    std::unique_ptr<CktCommand> CreateInvalidateTopicsSizeCommand(CktDocument* document, CktTopic* scope, CktView* view,
                                                                  bool textToo) override;
    std::unique_ptr<CktCommand> CreateCopyViewSelectionCommand(CktDocument* document, CktView* view) override;
    // Answers with a number instead of a command: there is nothing to execute or to own
    // afterwards.
    uint32_t GetSubTopicsAlignment(CktDocument* document, CktTopic* topic) override;
    std::unique_ptr<CktUiCommandHandler> CreateDeleteCommandHandler(CktDocument* document) override;
    std::unique_ptr<CktUiCommandHandler> CreateFindCommandHandler(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateApplyFilterCommand(CktDocument* document, bool showAll) override;
    std::unique_ptr<CktCommand> CreateFilterOptionsCommand(CktDocument* document, bool showSelected) override;
    std::unique_ptr<CktCommand> CreateImageSizeCommand(CktDocument* document, const CktFloatSize& size, int32_t handle,
                                                       bool aboutCentre) override;
    std::unique_ptr<CktCommand> CreateRemoveImageCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateInsertRelationshipCommand(CktDocument* document, CktDataModelObject* from,
                                                                CktDataModelObject* to) override;
    // The two control points are separate pointers, so the signature lets a caller give one of
    // them, both or neither.
    std::unique_ptr<CktCommand> CreateRelationshipConnectionCommand(CktDocument* document, CktRelationship* relationship,
                                                                    CktDataModelObject* firstObject, CktDataModelObject* secondObject,
                                                                    const CktFloatPoint* firstControl, const CktFloatPoint* secondControl,
                                                                    bool routeByHand) override;
    std::unique_ptr<CktCommand> CreateFadeMapCommand(CktDocument* document, int32_t viewIndex, bool fade) override;
    std::unique_ptr<CktCommand> CreateTopicWidthCommand(CktDocument* document, CktTopic* topic, float width) override;
    std::unique_ptr<CktCommand> CreateToggleTaskPriorityCommand(CktDocument* document, CktTopic* topic, bool backwards) override;
    std::unique_ptr<CktCommand> CreateToggleTaskPercentageCommand(CktDocument* document, CktTopic* topic, bool backwards) override;
    std::unique_ptr<CktCommand> CreateToggleTopicIconCommand(CktDocument* document, CktTopic* topic, int32_t iconIndex,
                                                             bool backwards) override;
    std::unique_ptr<CktCommand> CreateToggleBusinessDataVisibilityCommand(CktDocument* document, CktTopic* topic) override;
    std::unique_ptr<CktCommand> CreateEditAttachmentCommand(CktDocument* document, CktTopic* topic) override;
    std::unique_ptr<CktCommand> CreateOpenHyperlinkCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateShowRootTopicCommand(CktDocument* document, CktView* view, bool show) override;
    // Built from a view alone, with no document argument.
    std::unique_ptr<CktCommandBinder> CreateMapViewCommandBinder(CktView* view) override;
    std::unique_ptr<CktCommand> CreateSynchronizeTextPropertyCommand(CktDocument* document, CktTextProperty* text) override;
    // Shared ownership, unlike the commands: the clipboard lives until its last holder lets go of
    // it.
    std::shared_ptr<CktClipboard> CreateClipboard(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateMapPasteCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateStartDragCommand(CktDocument* document, CktDataModelObject* object, bool dragSource) override;
    // The caller owns the drag clipboard and lends it to the drop creators below as a raw pointer.
    // It must therefore outlive whatever use the drop command makes of it.
    std::unique_ptr<CktDragClipboard> CreateDragClipboard(CktDocument* document, CktDataSource* drag) override;
    // The target may be a data model object of whatever kind, while insertBefore must be a topic.
    std::unique_ptr<CktCommand> CreateDropCommand(CktDocument* document, CktDragClipboard* clip, uint32_t mode, bool allowSelf,
                                                  bool allowSamePlace, const CktFloatPoint& point, uint32_t floatingParameter,
                                                  CktDataModelObject* target, CktTopic* insertBefore) override;
    std::unique_ptr<CktCommand> CreateBackgroundDropCommand(CktDocument* document, CktDragClipboard* clip,
                                                            const CktFloatPoint& point) override;
    // This setter and the two after it adjust a drop command once it exists, as the drop creators
    // have no parameters for these settings. They borrow the command; the caller goes on owning
    // it.
    void SetDropImagePosition(CktCommand* drop, uint32_t position) override;
    void SetDropImageTarget(CktCommand* drop, uint32_t target) override;
    void SetDropMovesSources(CktCommand* drop, bool move) override;
    std::unique_ptr<CktCommand> CreateOffsetCommand(CktDocument* document, CktTopic* topic, uint32_t priorityMode,
                                                    const CktFloatPoint& offset) override;
    // The position comes by pointer beside a separate toDefault flag, so going back to the default
    // needs no special position value.
    std::unique_ptr<CktCommand> CreateTextImagePositionCommand(CktDocument* document, CktTopic* topic,
                                                               const EktTopicTextAndImagePosition* position, bool toDefault) override;
    // This overload paints one target and the next one a collection. The static type of the third
    // argument picks between them, so a bare nullptr there is ambiguous and does not compile.
    std::unique_ptr<CktCommand> CreatePainterCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target,
                                                     bool selectPainted) override;
    std::unique_ptr<CktCommand> CreatePainterCommand(CktDocument* document, CktDataModelObject* source,
                                                     CktDataModelObjectCollection* targets, bool selectPainted) override;

    // Like the query after it, this returns a plain number at once and builds no command.
    uint32_t GetStructureGrowthDirection(CktDocument* document) override;
    uint32_t GetEditRestrictionMask(CktDocument* document, CktDataModelObject* object) override;
};
