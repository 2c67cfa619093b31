/*
 * Translates menu command ids into model values and answers questions about the event GTK is
 * handling. The enum conversions spell out their ids in a switch, while growth, priority and
 * percentage rely on runs of nine consecutive ids, so renumbering a menu means changing these
 * numbers too. The key tests share one reading of the current event, and the handle size follows
 * the application options.
 */
#include "InterfaceUtilities.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"

#include <AppKit/TlKeyMap.h>
#include <gtk/gtk.h>

// The ids come from two separate blocks, 33161 to 33167 and 4247 to 4250, the second giving the
// summary shapes. The caller gets no sign of an unknown id, so shape must hold a sensible value
// beforehand.
void CommandIdToBoundaryShape(uint32_t commandId, EktBoundaryShape& shape)
{
    switch (commandId) {
    case 33161: shape = kBoundaryShapeLines; break;
    case 33162: shape = kBoundaryShapeZigzag; break;
    case 33163: shape = kBoundaryShapeScallops; break;
    case 33164: shape = kBoundaryShapeWaves; break;
    case 33165: shape = kBoundaryShapeCurvedLine; break;
    case 33166: shape = kBoundaryShapeCurvedRectangle; break;
    case 33167: shape = kBoundaryShapeRectangle; break;
    case 4247: shape = kBoundaryShapeSummaryShearedElbow; break;
    case 4248: shape = kBoundaryShapeSummaryElbow; break;
    case 4249: shape = kBoundaryShapeSummaryArc; break;
    case 4250: shape = kBoundaryShapeSummaryCurve; break;
    default: break;
    }
}

void CommandIdToTextAlignment(uint32_t commandId, EktTextAlignment& alignment)
{
    switch (commandId) {
    case 3904: alignment = kTextAlignmentLeft; break;
    case 3905: alignment = kTextAlignmentCenter; break;
    case 3906: alignment = kTextAlignmentRight; break;
    default: break;
    }
}

void CommandIdToTextCapitalization(uint32_t commandId, EktTextCapitalization& capitalization)
{
    switch (commandId) {
    case 35401: capitalization = kTextCapitalizationNone; break;
    case 35402: capitalization = kTextCapitalizationAllLowerCase; break;
    case 35403: capitalization = kTextCapitalizationAllUpperCase; break;
    case 35404: capitalization = kTextCapitalizationSentenceStyle; break;
    case 35405: capitalization = kTextCapitalizationBookTitleStyle; break;
    default: break;
    }
}

void CommandIdToCombinedGrowth(uint32_t commandId, uint32_t& growth)
{
    // Indexed by the distance from 4262, and not a plain count: 4262 gives 3 and 4268 gives 9,
    // then 4269 gives 2 and 4270 gives 1.
    static const uint32_t kGrowth[] = {3, 4, 5, 6, 7, 8, 9, 2, 1};
    // Both bounds are checked before the unsigned subtraction: 4261 would wrap to a huge index,
    // and 4271 would read past the nine entries.
    if (commandId >= 4262 && commandId <= 4270)
        growth = kGrowth[commandId - 4262];
}

namespace {

// Maps the nine ids from first to first + 8 onto consecutive values. With first 33751 and
// firstValue 1, id 33754 gives 1 + 3 = 4, while 33760 is refused and value stays untouched.
bool InterfaceIdInRange(uint32_t commandId, uint32_t first, int32_t firstValue, int32_t& value)
{
    if (commandId < first || commandId > first + 8)
        return false;
    value = firstValue + static_cast<int32_t>(commandId - first);
    return true;
}

}  // namespace

bool CommandIdToTaskPriority(uint32_t commandId, int32_t& priority)
{
    return InterfaceIdInRange(commandId, 33751, 1, priority);
}

bool CommandIdToTaskPercentage(uint32_t commandId, int32_t& step)
{
    return InterfaceIdInRange(commandId, 33761, 0, step);
}

bool MoreCommandIdToTaskPriority(uint32_t commandId, int32_t& priority)
{
    return InterfaceIdInRange(commandId, 33771, 1, priority);
}

bool MoreCommandIdToTaskPercentage(uint32_t commandId, int32_t& step)
{
    return InterfaceIdInRange(commandId, 33781, 0, step);
}

uint32_t CurrentEventModifierFlags()
{
    GdkModifierType state;
    // FALSE means there is no current event or it carries no modifier state; both count as no key
    // held.
    if (!gtk_get_current_event_state(&state))
        return 0;
    return TlKeyMap::ModifiersFromState(static_cast<uint32_t>(state));
}

bool IsCommandKeyDown()
{
    return (CurrentEventModifierFlags() & TlKeyMap::kCommandMask) != 0;
}

bool IsOptionKeyDown()
{
    return (CurrentEventModifierFlags() & TlKeyMap::kAlternateMask) != 0;
}

bool IsShiftKeyDown()
{
    return (CurrentEventModifierFlags() & TlKeyMap::kShiftMask) != 0;
}

CktFloatSize GetHandleSize()
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // Missing options count as pen view off and give the smaller handles.
    const bool penView = options != nullptr && options->IsPenViewShown();
    return penView ? CktFloatSize{4.8f, 4.8f} : CktFloatSize{2.4f, 2.4f};
}
