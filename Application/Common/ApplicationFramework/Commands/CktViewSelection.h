// The selection of one view as the layers below the editing commands read and change it; the
// selection command is one. The changes take effect when called; running the command brings the
// object last selected through it into view.
#pragma once

class CktCommand;
class CktDataModelObject;

class CktViewSelection {
public:
    CktViewSelection() = default;
    CktViewSelection(const CktViewSelection&) = delete;
    CktViewSelection& operator=(const CktViewSelection&) = delete;
    virtual ~CktViewSelection();

    virtual void ClearSelection() = 0;
    virtual bool IsSelected(CktDataModelObject* object) = 0;
    virtual bool IsSelectionEmpty() = 0;
    virtual bool HasMultipleSelection() = 0;
    virtual CktDataModelObject* GetPrimaryTopic() = 0;
    virtual void SelectTopic(CktDataModelObject* object) = 0;
    virtual void AddToSelection(CktDataModelObject* object) = 0;
    virtual void RemoveFromSelection(CktDataModelObject* object) = 0;

    // The command to run.
    virtual CktCommand* GetCommand() = 0;
};
