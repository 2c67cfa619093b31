// Reads and changes the selection of one view. The changes take effect when called; running
// the command brings the object last selected through it into view.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"
#include "CktViewSelection.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelObjectCollection;
class CktSelectionProperty;
class CktView;

class CktSelectionCommand : public CktCommand, public CktObjectModelCommand, public CktViewSelection {
    DECLARE_RUNTIME_CLASS(CktSelectionCommand)
public:
    // The active view.
    explicit CktSelectionCommand(CktDocument* document);
    CktSelectionCommand(CktDocument* document, int32_t viewIndex);
    ~CktSelectionCommand() override;

    void ClearSelection() override;
    bool IsSelected(CktDataModelObject* object) override;
    bool HasTopic();
    bool HasFloatingTopic();
    bool HasNonRootTopic();
    bool HasNonFloatingTopic();
    bool HasRelationship();
    bool HasBoundary();
    bool IsSelectionEmpty() override;
    CktDataModelObject* GetPrimaryObject();
    CktDataModelObject* GetPrimaryTopic() override;
    CktDataModelObject* GetPrimaryRelationship();
    CktDataModelObject* GetPrimaryBoundary();
    void SelectTopic(CktDataModelObject* object) override;
    void AddToSelection(CktDataModelObject* object) override;
    // Adds the objects in their order under one notice to the views.
    void AddAllToSelection(CktDataModelObjectCollection* objects);
    void RemoveFromSelection(CktDataModelObject* object) override;
    uint32_t GetSelectionCount();
    bool HasMultipleSelection() override { return GetSelectionCount() >= 2; }
    // Null when the index is out of range. A walk by index lists the selection once.
    CktDataModelObject* GetSelectedObjectAt(uint32_t index);

    CktSelectionProperty* GetSelectionProperty() const { return m_pSelection; }
    CktView* GetView() const { return m_pView; }
    CktCommand* GetCommand() override { return this; }

    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void Attach(int32_t viewIndex);
    // Asks the utilities of a collection of the selected objects.
    template <class TQuery>
    bool AskSelected(TQuery query);

    CktDataModelObject* m_pLastObject = nullptr;
    CktSelectionProperty* m_pSelection = nullptr;
    CktView* m_pView = nullptr;
};
