// Runs a marker dialog for the item the markers panel acts on: edits the legend marker, or adds a
// new marker to the selected group. The dialog is chosen by the kind of marker; on OK the command
// builds the legend command of the dialog's result and runs it as part of its own undo step.
#pragma once

#include "CktCommand.h"
#include "CktMacDialogWrapper.h"
#include "CktMarkerDialogInfo.h"

#include <memory>

class CObject;
class CktGraphicsImage;
class CktMarker;
class CktMarkerViewController;

class CktInteractiveModifyMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktInteractiveModifyMarkerCommand)
public:
    CktInteractiveModifyMarkerCommand(CktDocument* document, CktMarkerViewController* controller);
    ~CktInteractiveModifyMarkerCommand() override;

    CktMarkerDialogInfo& GetInfo() { return m_info; }
    CObject* GetGroupObject() const { return m_pGroup; }
    CktMarker* GetMarker() const { return m_pMarker; }
    CktCommand* GetInnerCommand() const { return m_pInner.get(); }

    // The info for the object (the marker edited, or the group added to): the controller and
    // what the dialog offers. An object of no known kind gets no controller.
    static CktMarkerDialogInfo MakeInfo(CktDocument* document, CObject* object, CktMarker* marker);
    // The folders of pictures the icon dialog offers: those of the user's library that exist.
    static std::vector<CString> IconFolders();

    // False, and nothing built, without a result; else the inner command is built.
    bool UpdateData(bool saving);
    // The inner command of the current result can run.
    bool IsValid();
    CString GetValidationMessage() const;

    void Execute() override;

private:
    std::unique_ptr<CktCommand> BuildInnerCommand();

    CObject* m_pGroup = nullptr;
    CktMarker* m_pMarker = nullptr;
    CktMarkerDialogInfo m_info;
    std::unique_ptr<CktMacDialogWrapper> m_pWrapper;
    std::unique_ptr<CktGraphicsImage> m_pPicture;
    std::unique_ptr<CktCommand> m_pInner;
};
