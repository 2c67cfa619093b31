// The map view's menu, toolbar and key actions: each execute handler builds its command, tests
// it and runs it in the document's processor; each update handler fills a CCmdUI (enabled,
// checked, text) from the same command. Tagged items pass a command id (a base plus the tag).
// An action that only builds one command from the document, runs it and enables its item by the
// same test has no handler pair here: the action table makes its command.
// Owns the comments, copy-cut-paste and review binders and chains them in that order.
#pragma once

#include "CktDocumentCommandBinderBase.h"

#include <cstdint>
#include <memory>

class CCmdUI;
class CktCommand;
class CktCommentsCommandBinder;
class CktCopyCutPasteCommandBinder;
class CktLevelOfDetailCommand;
class CktMapViewController;
class CktReviewCommandBinder;

class CktMapViewCommandBinder : public CktDocumentCommandBinderBase {
    DECLARE_RUNTIME_CLASS(CktMapViewCommandBinder)
public:
    // Command ids of the tagged items: the base plus the item's tag.
    enum : int32_t {
        kIdBoundaryShapeBase = 33161,
        kIdBoundaryShapeMenu = 32927,
        kIdSummaryShapeBase = 4247,
        kIdLevelOfDetailBase = 33109,
        kIdTaskPriorityBase = 33751,
        kIdTaskPriorityMoreBase = 33771,
        kIdPercentageBase = 33761,
        kIdPercentageMoreBase = 33781,
        kIdLayoutTopicBase = 4262,
        kIdLayoutTopicMenu = 3908,
        kIdIconBase = 3481,
        kIdCapitalizationBase = 35401,
        kIdAlignLeft = 3904,
        kIdAlignCenter = 3905,
        kIdAlignRight = 3906,
    };

    explicit CktMapViewCommandBinder(CktMapViewController* controller);
    ~CktMapViewCommandBinder() override;

    CktCommandProcessor* GetCommandProcessor() override;
    CktMapViewController* GetController() const { return m_pController; }
    CktCommentsCommandBinder* GetCommentsBinder() const { return m_pCommentsBinder.get(); }
    CktCopyCutPasteCommandBinder* GetCopyCutPasteBinder() const { return m_pCopyCutPasteBinder.get(); }
    CktReviewCommandBinder* GetReviewBinder() const { return m_pReviewBinder.get(); }

    // What the ids stand for. A boundary shape id outside the range gives lines (1); the text and
    // growth conversions leave the value unchanged and answer false for an unknown id.
    static int32_t BoundaryShapeFromId(int32_t id);
    static bool CapitalizationFromId(int32_t id, int32_t& capitalization);
    static bool AlignmentFromId(int32_t id, int32_t& alignment);
    static bool CombinedGrowthFromId(int32_t id, uint32_t& growth);
    static int32_t LevelFromId(int32_t id);
    static int32_t PriorityFromId(int32_t id);
    static int32_t PercentageStepFromId(int32_t id);

    // Insertion.
    void OnInsertSubtopic();
    void OnUpdateInsertSubtopic(CCmdUI* commandUi);
    void OnInsertSiblingTopicBefore() { InsertSibling(1); }
    void OnInsertSiblingTopicAfter() { InsertSibling(2); }
    void OnUpdateInsertSiblingTopicBefore(CCmdUI* commandUi) { UpdateInsertSibling(commandUi, 1); }
    void OnUpdateInsertSiblingTopicAfter(CCmdUI* commandUi) { UpdateInsertSibling(commandUi, 2); }
    void OnInsertParentTopic();
    void OnUpdateInsertParentTopic(CCmdUI* commandUi);
    // Callouts and summary topics.
    void OnInsertCalloutTopic();
    void OnUpdateInsertCalloutTopic(CCmdUI* commandUi);
    void OnInsertFloatingTopic();
    void OnUpdateInsertFloatingTopic(CCmdUI* commandUi);
    void OnAddImageFromFile();
    void OnUpdateAddImageFromFile(CCmdUI* commandUi);
    void OnInsertRelationship();
    void OnUpdateInsertRelationship(CCmdUI* commandUi);
    void OnAddBoundary();
    void OnUpdateAddBoundary(CCmdUI* commandUi);
    void OnAddBoundaryShape(int32_t id);
    void OnUpdateAddBoundaryShape(CCmdUI* commandUi);

    // Editing and formatting.
    void OnToggleEditMode();
    void OnUpdateToggleEditMode(CCmdUI* commandUi);
    void OnUpdateFormatTopic(CCmdUI* commandUi);
    void OnCapitalization(int32_t id);
    void OnUpdateCapitalization(CCmdUI* commandUi);
    void OnAlignText(int32_t id);
    void OnUpdateAlignText(CCmdUI* commandUi);
    void OnLayoutTopicAction(int32_t id);
    void OnUpdateLayoutTopicAction(CCmdUI* commandUi);
    void OnBalanceMap();
    void OnUpdateBalanceMap(CCmdUI* commandUi);
    void OnResetPosition();
    void OnUpdateResetPosition(CCmdUI* commandUi);
    void OnSnapped();
    void OnUpdateSnapped(CCmdUI* commandUi);
    void OnRelationshipAutoRoute();
    void OnUpdateRelationshipAutoRoute(CCmdUI* commandUi);
    // The icon under the pointer (the view's hint): removed, or replaced by the icon at the id's
    // place of its legend group.
    void OnRemoveIcon(int32_t id);
    void OnUpdateRemoveIcon(CCmdUI* commandUi);
    void OnReplaceIcon(int32_t id);

    // Tasks.
    void OnTaskPriority(int32_t id);
    void OnUpdateTaskPriority(CCmdUI* commandUi);
    void OnTaskPriorityNone();
    void OnUpdateTaskPriorityNone(CCmdUI* commandUi);
    void OnPercentage(int32_t id);
    void OnUpdatePercentage(CCmdUI* commandUi);
    void OnPercentageNone();
    void OnUpdatePercentageNone(CCmdUI* commandUi);
    void OnRemoveTaskInfo();

    // View, selection and navigation; zoom kinds as the zoom command's.
    void OnZoom(uint32_t kind);
    void OnUpdateZoom(CCmdUI* commandUi, uint32_t kind);
    void OnLevelOfDetail(int32_t id);
    void OnUpdateLevelOfDetail(CCmdUI* commandUi);
    void OnCycleLevelOfDetail();
    void OnUpdateCycleLevelOfDetail(CCmdUI* commandUi);
    void OnFocusOnTopic();
    void OnUpdateFocusOnTopic(CCmdUI* commandUi);
    void OnSelectAll();
    void OnSelectSubtree();
    void OnUpdateSelectSubtree(CCmdUI* commandUi);
    void OnSelectNone();
    void OnUpdateSelectNone(CCmdUI* commandUi);
    // To the first end (jumpTo1) or the second.
    void OnJumpTo(bool firstEnd);
    void OnUpdateJumpTo(CCmdUI* commandUi, bool firstEnd);
    void OnToggleTopicTag();
    void OnUpdateToggleTopicTag(CCmdUI* commandUi);
    void OnGotoTopicTag(bool next);
    void OnUpdateGotoTopicTag(CCmdUI* commandUi, bool next);

    // Hyperlinks and bookmarks.
    void OnUpdateInsertHyperlink(CCmdUI* commandUi);
    void OnRemoveBookmark();
    void OnUpdateRemoveBookmark(CCmdUI* commandUi);
    void OnUpdateRemoveAlert(CCmdUI* commandUi);

private:
    // Builds, tests and runs; false when the command could not run.
    bool Run(CktCommand& command);
    static void EnableBy(CCmdUI* commandUi, CktCommand& command);
    void InsertSibling(uint32_t mode);
    void UpdateInsertSibling(CCmdUI* commandUi, uint32_t mode);
    // The active view when it is a map-view controller.
    CktMapViewController* GetActiveController() const;
    // The active view's inserter is placing an object of the kind.
    bool IsInserting(int32_t kind) const;
    // Commits typing in the inline editor before a command takes a copy of the topic's text,
    // which it would otherwise write back over the typing.
    void CommitInlineTyping();

    CktMapViewController* m_pController;
    std::unique_ptr<CktCommentsCommandBinder> m_pCommentsBinder;
    std::unique_ptr<CktCopyCutPasteCommandBinder> m_pCopyCutPasteBinder;
    std::unique_ptr<CktReviewCommandBinder> m_pReviewBinder;
};
