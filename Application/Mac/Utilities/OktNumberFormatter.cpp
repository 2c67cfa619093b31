/*
 * Vets edits of a digits-only field by looking at the characters an edit brought in, not at the
 * whole text, and turns the finished text into a number.
 */
#include "OktNumberFormatter.h"

#include "OktFormatterNumbers.h"

#include <algorithm>

bool OktNumberFormatter::IsPartialStringValid(CString& partial, Range& proposed, const CString& original, const Range& originalSelection)
{
    CString checked;
    if (originalSelection.length > 0 || proposed.length > 0) {
        // A selection was replaced: only the character before the new caret is looked at.
        if (!partial.IsEmpty()) {
            const int32_t at = std::clamp(proposed.location - 1, 0, partial.GetLength() - 1);
            checked = partial.Mid(static_cast<unsigned>(at), 1);
        }
    } else if (partial.GetLength() > original.GetLength()) {
        // The inserted text lies between the old and the new caret. Typing "x" after "12" moves
        // the caret from 2 to 3, so one character at 2 is checked and the edit is undone. A plain
        // deletion makes the text shorter, skips this branch and passes with nothing to check.
        const int32_t from = std::min(proposed.location, originalSelection.location);
        const int32_t length = std::max(proposed.location, originalSelection.location) - from;
        if (from >= 0 && length > 0 && from + length <= partial.GetLength())
            checked = partial.Mid(static_cast<unsigned>(from), static_cast<unsigned>(length));
    }
    for (int i = 0; i < checked.GetLength(); ++i)
        if (checked[i] < u'0' || checked[i] > u'9') {
            partial = original;
            proposed = originalSelection;
            return false;
        }
    return true;
}

double OktNumberFormatter::GetValueForString(const CString& text)
{
    double value = 0;
    if (!OktFormatterNumbers::Read(text, CString(), value))
        return 0;
    return value;
}
