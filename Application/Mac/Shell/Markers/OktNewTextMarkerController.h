// The new text label dialog: a group, chosen from the legend's text-label groups or typed as a
// new one, and the label's name, each at most 40 characters. OK needs both; a name the chosen
// group has already is refused with a message and the dialog stays open.
#pragma once

#include "OktModifyMarkerController.h"

#include <string>

class CktInteractiveNewTextMarkerCommand;

class OktNewTextMarkerController : public CktDialogController {
public:
    OktNewTextMarkerController();
    ~OktNewTextMarkerController() override;

    void UpdateData(CktDialogData& data, bool saving) override;
    int32_t DoModal() override;

    GtkWidget* GetDialog() const { return m_dialog; }
    GtkWidget* Widget(const char* id) const;
    // The combo box's text, and the index of its chosen list item (-1 when the text was typed).
    std::string GetNewGroupName() const;
    int32_t GetGroupIndex() const;
    std::string GetMarkerName() const;
    bool EvaluateOKEnable() const { return !GetNewGroupName().empty() && !GetMarkerName().empty(); }
    void UpdateOKButton();
    // Whether OK may close the dialog: false, after the message, for a name the group has.
    bool AcceptOK();

    // Runs the dialog on the screen until it closes; tests replace it. Answers 1 for OK.
    static int32_t (*s_run)(OktNewTextMarkerController* controller);
    static int32_t Run(OktNewTextMarkerController* controller);

private:
    CktInteractiveNewTextMarkerCommand* m_command = nullptr;
    GtkWidget* m_dialog = nullptr;
    void* m_builder = nullptr;
};
