// The result of the marker dialog: a legend marker's new name and value (colour, priority,
// percentage or picture), applied through the marker commands as steps.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CObject;
class CktGraphicsImage;
class CktMarker;

class CktModifyMapMarkerCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktModifyMapMarkerCommand)
public:
    // The group is the marker's: an icon or text-label group of the legend, or a group tag.
    CktModifyMapMarkerCommand(CktDocument* document, CObject* group, CktMarker* marker);
    ~CktModifyMapMarkerCommand() override;

    // Each stores only a value that differs.
    void SetName(const CString& name);
    void SetPicture(CktGraphicsImage* picture);
    void SetPriority(EktTaskPriority priority);
    void SetPercentage(uint8_t percentage);
    void SetTextColor(uint32_t color);
    void SetFillColor(uint32_t color);
    // What the dialog shows when CanExecute refuses; empty for markers without a value.
    CString GetErrorText() const;

    bool CanExecute() override;
    void Execute() override;

private:
    uint32_t m_newFillColor = 0xFF000000;
    uint32_t m_newTextColor = 0xFF000000;
    uint8_t m_newPercentage = 0;
    EktTaskPriority m_newPriority{};
    CktGraphicsImage* m_pNewPicture = nullptr;
    CktGraphicsImage* m_pFormerPicture = nullptr;
    CString m_newName;
    uint32_t m_formerFillColor = 0xFF000000;
    uint32_t m_formerTextColor = 0xFF000000;
    bool m_percentageChanged = false;
    bool m_priorityChanged = false;
    bool m_nameChanged = false;
    CObject* m_pTargetGroup;
    CObject* m_pFormerGroup;
    CktMarker* m_pMarker;
    bool m_nothingToDo = false;
};
