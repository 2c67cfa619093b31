// Asks for a text label and its group (one of the legend's, or a new one by its typed name),
// adds the label to the group, making the group when it is new, and puts the label on the
// selected topics, all as one undo step. A cancelled dialog changes nothing.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktMacDialogWrapper.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktTextLabelMarkersSet;

class CktInteractiveNewTextMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktInteractiveNewTextMarkerCommand)
public:
    static const char16_t DialogControllerName[];

    explicit CktInteractiveNewTextMarkerCommand(CktDocument* document);
    ~CktInteractiveNewTextMarkerCommand() override;

    // The names of the legend's text-label groups, in legend order.
    std::vector<CString> GetGroupNames() const;
    // Whether the group at the index has a label of exactly that name.
    bool GroupHasLabel(int32_t groupIndex, const CString& name) const;
    // The dialog's answer: a group of the list (-1: none, the typed name is a new group's).
    void SetResult(int32_t groupIndex, const CString& newGroupName, const CString& markerName);
    // Adds what the answer asks for; run inside Execute.
    void Apply();

    void Execute() override;

private:
    CktTextLabelMarkersSet* GroupAt(int32_t index) const;

    std::unique_ptr<CktMacDialogWrapper> m_pWrapper;
    int32_t m_groupIndex = -1;
    CString m_newGroupName;
    CString m_markerName;
};
