/*
 * Gathers the edits made to one legend marker and applies them by running narrower marker
 * commands. The constructor loads the marker's present values as both the new and the former side,
 * the setters touch only the new side, and CanExecute compares the two to accept or refuse the
 * change. Execute repeats that test, then runs the rename, the value change and the group move in
 * that order, each through CktCommand::Process. Moving an icon yields another marker object, and a
 * picture change that follows works on that one.
 */
#include "CktModifyMapMarkerCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktFillColorMarker.h"
#include "CktFillColorProperty.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktMarkerFillColorCommand.h"
#include "CktMarkerNameCommand.h"
#include "CktMarkerTaskPercentageCommand.h"
#include "CktMarkerTaskPriorityCommand.h"
#include "CktMarkerTextColorCommand.h"
#include "CktMarkerUtilities.h"
#include "CktModifyIconMarkerCommand.h"
#include "CktMoveIconMarkerCommand.h"
#include "CktMoveTextLabelMarkerCommand.h"
#include "CktNameProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTextColorMarker.h"
#include "CktTextColorProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkersSet.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktModifyMapMarkerCommand, CktCommand)

CktModifyMapMarkerCommand::CktModifyMapMarkerCommand(CktDocument* document, CObject* group, CktMarker* marker)
    : CktCommand(document), m_pTargetGroup(group), m_pFormerGroup(group), m_pMarker(marker)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MAP_MARKER"));
    // A cast that fails leaves its field at the header's default. A marker that is no fill-colour
    // marker so keeps 0xFF000000 on both the new and the former side, and the two compare equal
    // later.
    if (auto* fill = dynamic_cast<CktFillColorMarker*>(marker))
        m_newFillColor = fill->GetFillColorProperty()->m_fillColor.GetValue();
    if (auto* text = dynamic_cast<CktTextColorMarker*>(marker))
        m_newTextColor = text->GetTextColorProperty()->m_textColor.GetValue();
    if (auto* percentage = dynamic_cast<CktTaskPercentageMarker*>(marker))
        m_newPercentage = percentage->GetTaskPercentageProperty()->m_taskPercentage.GetValue();
    if (auto* priority = dynamic_cast<CktTaskPriorityMarker*>(marker))
        m_newPriority = priority->GetTaskPriorityProperty()->m_taskPriority.GetValue();
    if (auto* icon = dynamic_cast<CktIconMarker*>(marker))
        m_pNewPicture = dynamic_cast<CktGraphicsImage*>(icon->GetImageObject());
    // Stays null for a marker without an icon, or when its image object is not a CktGraphicsImage.
    m_pFormerPicture = m_pNewPicture;
    if (marker != nullptr)
        m_newName = marker->GetNameProperty()->m_name.GetValue();
    // Copied only after the casts above have filled in the new colours, so both sides start equal.
    // Name, priority and percentage have no former copy and rely on their changed flags instead.
    m_formerFillColor = m_newFillColor;
    m_formerTextColor = m_newTextColor;
}

CktModifyMapMarkerCommand::~CktModifyMapMarkerCommand() = default;

void CktModifyMapMarkerCommand::SetName(const CString& name)
{
    // Passing the name the marker already has leaves the flag down, so an untouched dialog field
    // does not count as a rename.
    if (name != m_newName) {
        m_newName = name;
        m_nameChanged = true;
    }
}

void CktModifyMapMarkerCommand::SetPicture(CktGraphicsImage* picture)
{
    // Only pointers are compared here. Whether the picture really differs is settled later by
    // SamePicture, so another object with the same signature does not count as a change.
    if (picture != m_pNewPicture)
        m_pNewPicture = picture;
}

void CktModifyMapMarkerCommand::SetPriority(EktTaskPriority priority)
{
    if (priority != m_newPriority) {
        m_newPriority = priority;
        m_priorityChanged = true;
    }
}

void CktModifyMapMarkerCommand::SetPercentage(uint8_t percentage)
{
    if (percentage != m_newPercentage) {
        m_newPercentage = percentage;
        m_percentageChanged = true;
    }
}

void CktModifyMapMarkerCommand::SetTextColor(uint32_t color)
{
    // No flag is needed: CanExecute and Execute compare with the former colour, so setting the
    // first colour again takes the change back.
    m_newTextColor = color;
}

void CktModifyMapMarkerCommand::SetFillColor(uint32_t color)
{
    m_newFillColor = color;
}

CString CktModifyMapMarkerCommand::GetErrorText() const
{
    // Stays null when no cast below fits, and the text is then returned empty.
    const __CFString* key = nullptr;
    if (dynamic_cast<CktFillColorMarker*>(m_pMarker) != nullptr)
        key = CFSTR("IDS_ERROR_FILL_COLOR_MARKER");
    else if (dynamic_cast<CktTextColorMarker*>(m_pMarker) != nullptr)
        key = CFSTR("IDS_ERROR_TEXT_COLOR_MARKER");
    else if (dynamic_cast<CktTaskPriorityMarker*>(m_pMarker) != nullptr)
        key = CFSTR("IDS_ERROR_PRIORITY_MARKER");
    else if (dynamic_cast<CktTaskPercentageMarker*>(m_pMarker) != nullptr)
        key = CFSTR("IDS_ERROR_PERCENTAGE_MARKER");
    else if (dynamic_cast<CktIconMarker*>(m_pMarker) != nullptr)
        key = CFSTR("IDS_ERROR_ICON_MARKER");
    else if (dynamic_cast<CktTextLabelMarker*>(m_pMarker) != nullptr)
        key = CFSTR("IDS_ERROR_TEXT_MARKER");
    CString text;
    if (key != nullptr)
        text.LoadString(key);
    return text;
}

namespace CktModifyMapMarkerDetail {
// Two nulls are the same picture, and a null differs from any real one. The null tests come first,
// so SignatureOf gets only real pictures.
bool SamePicture(CktGraphicsImage* a, CktGraphicsImage* b)
{
    if (a == b)
        return true;
    return a != nullptr && b != nullptr && CktMarkerUtilities::SignatureOf(a) == CktMarkerUtilities::SignatureOf(b);
}
}  // namespace CktModifyMapMarkerDetail

// The first changed value that fits the marker's kind settles the answer alone, and the later
// tests are not reached. A fill-colour marker going from 0xFF000000 to 0xFFFF0000 and also renamed
// is accepted or refused by the colour lookup only.
bool CktModifyMapMarkerCommand::CanExecute()
{
    using CktModifyMapMarkerDetail::SamePicture;
    // Cleared on each call, since a setter may have run after an earlier call found nothing to do.
    m_nothingToDo = false;
    if (m_pMarker == nullptr)
        return false;
    if (dynamic_cast<CktFillColorMarker*>(m_pMarker) != nullptr && m_newFillColor != m_formerFillColor)
        return !CktMarkerUtilities::FindFillColorMarker(m_pDocument, m_newFillColor, nullptr);
    if (dynamic_cast<CktTextColorMarker*>(m_pMarker) != nullptr && m_newTextColor != m_formerTextColor)
        return !CktMarkerUtilities::FindTextColorMarker(m_pDocument, m_newTextColor, nullptr);
    if (dynamic_cast<CktTaskPriorityMarker*>(m_pMarker) != nullptr && m_priorityChanged)
        return !CktMarkerUtilities::FindTaskPriorityMarker(m_pDocument, m_newPriority, nullptr);
    if (dynamic_cast<CktTaskPercentageMarker*>(m_pMarker) != nullptr && m_percentageChanged)
        return !CktMarkerUtilities::FindTaskPercentageMarker(m_pDocument, CktAppDataModelUtilities::PercentToTaskPercentage(m_newPercentage),
                                                             nullptr);
    // A changed picture must pass two tests: no legend marker has it yet, and the marker's own
    // group is not read-only.
    if (dynamic_cast<CktIconMarker*>(m_pMarker) != nullptr && !SamePicture(m_pNewPicture, m_pFormerPicture)) {
        if (CktMarkerUtilities::FindIconMarker(m_pDocument, m_pNewPicture, nullptr, nullptr, nullptr))
            return false;
        return !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pMarker);
    }
    // A text label's name is its value, so a new name must not already be in use by a text label.
    if (dynamic_cast<CktTextLabelMarker*>(m_pMarker) != nullptr && m_nameChanged)
        return !CktMarkerUtilities::IsTextLabelMarker(m_pDocument, m_newName);
    // Reached only when no value of the marker's own kind has changed. A move or a plain rename
    // then needs no lookup.
    if (m_pTargetGroup != m_pFormerGroup || m_nameChanged)
        return true;
    // A difference left at this point belongs to another kind of marker, such as a priority set on
    // a fill-colour marker, and is refused.
    if (m_newFillColor != m_formerFillColor || m_newTextColor != m_formerTextColor || m_priorityChanged || m_percentageChanged
        || !SamePicture(m_pNewPicture, m_pFormerPicture))
        return false;
    // An unchanged marker is accepted, but the flag makes Execute return before it builds any
    // command.
    m_nothingToDo = true;
    return true;
}

void CktModifyMapMarkerCommand::Execute()
{
    // CanExecute must be called first, because it sets the flag that is read after it.
    if (!CanExecute() || m_nothingToDo)
        return;
    // The rename runs ahead of the moves: they are given an empty name and so take over the name
    // the marker has at that time.
    if (m_nameChanged) {
        CktMarkerNameCommand rename(m_pDocument, m_pMarker, m_newName);
        CktCommand::Process(&rename);
    }
    // The branches exclude each other, so at most one value command runs.
    if (auto* fill = dynamic_cast<CktFillColorMarker*>(m_pMarker); fill != nullptr && m_newFillColor != m_formerFillColor) {
        CktMarkerFillColorCommand command(m_pDocument, fill);
        command.SetValue(m_newFillColor);
        CktCommand::Process(&command);
    } else if (auto* text = dynamic_cast<CktTextColorMarker*>(m_pMarker); text != nullptr && m_newTextColor != m_formerTextColor) {
        CktMarkerTextColorCommand command(m_pDocument, text);
        command.SetValue(m_newTextColor);
        CktCommand::Process(&command);
    } else if (auto* priority = dynamic_cast<CktTaskPriorityMarker*>(m_pMarker); priority != nullptr && m_priorityChanged) {
        CktMarkerTaskPriorityCommand command(m_pDocument, priority);
        command.SetValue(m_newPriority);
        CktCommand::Process(&command);
    } else if (auto* percentage = dynamic_cast<CktTaskPercentageMarker*>(m_pMarker); percentage != nullptr && m_percentageChanged) {
        CktMarkerTaskPercentageCommand command(m_pDocument, percentage);
        command.SetValue(m_newPercentage);
        CktCommand::Process(&command);
    }
    if (auto* icon = dynamic_cast<CktIconMarker*>(m_pMarker)) {
        // Null when the target is not an icon group; the move and modify commands take that as the
        // single icons.
        auto* group = dynamic_cast<CktIconMarkersSet*>(m_pTargetGroup);
        if (m_pTargetGroup != m_pFormerGroup) {
            CktMoveIconMarkerCommand move(m_pDocument, group, icon, CString());
            CktCommand::Process(&move);
            // The move replaces the marker, so the picture step must use the new one and not the
            // pointer held before. When no marker was made, there is nothing left to modify.
            icon = move.GetNewMarker();
            if (icon == nullptr)
                return;
        }
        if (!CktModifyMapMarkerDetail::SamePicture(m_pNewPicture, m_pFormerPicture)) {
            CktModifyIconMarkerCommand modify(m_pDocument, group, icon, m_pNewPicture, CString());
            CktCommand::Process(&modify);
        }
    } else if (auto* label = dynamic_cast<CktTextLabelMarker*>(m_pMarker); label != nullptr && m_pTargetGroup != m_pFormerGroup) {
        // A target that is not a text-label group becomes null here, and the move command then
        // leaves the marker where it is.
        CktMoveTextLabelMarkerCommand move(m_pDocument, dynamic_cast<CktTextLabelMarkersSet*>(m_pTargetGroup), label, CString());
        CktCommand::Process(&move);
    }
}
