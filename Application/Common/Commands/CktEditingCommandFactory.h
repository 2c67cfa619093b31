// The factory of the editing commands, installed when the library is loaded.
#pragma once

#include "CktCommandFactory.h"

// Replaces the creation and query functions of CktCommandFactory with ones that know the concrete
// command classes. It declares no data members of its own, so one instance can serve several
// documents: the document, and the view index where a command works on a view, come in as
// arguments. Commands, selections and handlers come back in a unique_ptr and belong to the caller,
// while the queries answer plain numbers or a bare topic pointer. Since Install is given the bare
// address of an instance, that instance has to live as long as it is installed.
class CktEditingCommandFactory final : public CktCommandFactory {
public:
    CktEditingCommandFactory() = default;
    ~CktEditingCommandFactory() override;

    std::unique_ptr<CktViewSelection> CreateSelectionCommand(CktDocument* document, int32_t viewIndex) override;
    std::unique_ptr<CktCommand> CreateRubberBandSelectionCommand(CktDocument* document, const CktDataModelObjectCollection* initial,
                                                                 const CktFloatRect& band, bool add) override;
    std::unique_ptr<CktCommand> CreateDeleteCommand(CktDocument* document, bool selection) override;
    std::unique_ptr<CktCommand> CreateRemoveTopicCommand(CktDocument* document, bool selection) override;
    std::unique_ptr<CktCommand> CreateZoomInCommand(CktDocument* document, int32_t viewIndex, const CktFloatPoint& point) override;
    std::unique_ptr<CktCommand> CreateZoomOutCommand(CktDocument* document, int32_t viewIndex, const CktFloatPoint& point) override;
    std::unique_ptr<CktCommand> CreateZoomToRectCommand(CktDocument* document, int32_t viewIndex, const CktFloatRect& rect) override;
    std::unique_ptr<CktCommand> CreateNavigateMapCommand(CktDocument* document, int32_t viewIndex, uint32_t direction, bool selectOnly,
                                                         bool addSiblings) override;
    std::unique_ptr<CktCommand> CreateInsertFloatingImageFromFileCommand(CktDocument* document, const CktFloatPoint& point) override;
    // On success collapses tells which way the command goes: true to collapse the topic, false to
    // expand it. A null result means the toggle is not possible and leaves collapses unset.
    std::unique_ptr<CktCommand> CreateToggleCollapseCommand(CktDocument* document, CktTopic* topic, int32_t viewIndex,
                                                            bool& collapses) override;
    std::unique_ptr<CktCommand> CreateInsertTopicCommand(CktDocument* document, uint32_t mode) override;
    // The mode is one of the base factory's insert numbers. Either point or text may be null to
    // keep the command's default.
    std::unique_ptr<CktCommand> CreateInsertTopicCommand(CktDocument* document, CktDataModelObject* reference, uint32_t mode,
                                                         const CktFloatPoint* point, const CString* text) override;
    // Meant for a command from CreateInsertTopicCommand; another kind answers null.
    CktTopic* GetInsertedTopic(CktCommand* command) override;
    std::unique_ptr<CktCommand> CreateReverseSelectionCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateRemoveAllTagCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateRemoveNotesCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateUnselectHiddenObjectsCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateUpdateCompatibilityCommand(CktDocument* document) override;
    std::unique_ptr<CktCommand> CreateDeleteEmptyFloatingTopicsCommand(CktDocument* document, CktDataModelObjectCollection* objects) override;
    std::unique_ptr<CktCommand> CreateCopyViewSelectionCommand(CktDocument* document, CktView* view) override;
    // Zero when the topic is null.
    uint32_t GetSubTopicsAlignment(CktDocument* document, CktTopic* topic) override;
    std::unique_ptr<CktUiCommandHandler> CreateDeleteCommandHandler(CktDocument* document) override;

    uint32_t GetStructureGrowthDirection(CktDocument* document) override;
    uint32_t GetEditRestrictionMask(CktDocument* document, CktDataModelObject* object) override;
};
