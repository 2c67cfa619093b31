/*
 * Translates GDK key values and modifier state into the 16-bit key codes and modifier flags of
 * TlKeyMap. Named keys are matched first, then the function keys by range, and what is left goes
 * through its Unicode character.
 */
#include "AppKit/TlKeyMap.h"

#include <gdk/gdk.h>

uint16_t TlKeyMap::KeyFromKeyValue(uint32_t keyValue, uint32_t gdkState)
{
    switch (keyValue) {
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
        // Shift with Tab can arrive as a plain Tab with the shift bit or as ISO_Left_Tab; both end
        // up as kBackTab.
        return (gdkState & GDK_SHIFT_MASK) != 0 ? kBackTab : kTab;
    case GDK_KEY_ISO_Left_Tab:
        return kBackTab;
    case GDK_KEY_Return:
        return kReturn;
    case GDK_KEY_KP_Enter:
        return kEnter;
    case GDK_KEY_Escape:
        return kEscape;
    case GDK_KEY_BackSpace:
        return kBackspace;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
        return kDeleteForward;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert:
        return kInsert;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        return kUpArrow;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        return kDownArrow;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return kLeftArrow;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return kRightArrow;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        return kHome;
    case GDK_KEY_Begin:
    case GDK_KEY_KP_Begin:
        return kBegin;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
        return kEnd;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        return kPageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        return kPageDown;
    default:
        break;
    }
    // GDK numbers F1 to F35 without gaps, so the offset carries over: F3 gives kF1 + 2.
    if (keyValue >= GDK_KEY_F1 && keyValue <= GDK_KEY_F35)
        return static_cast<uint16_t>(kF1 + (keyValue - GDK_KEY_F1));
    const uint32_t character = gdk_keyval_to_unicode(keyValue);
    // Characters outside the basic plane and the private use area of the function keys have no
    // single key value.
    if (character == 0 || character > 0xFFFF || (character >= 0xF700 && character <= 0xF8FF))
        return kNoKey;
    // The cast loses nothing, as larger values were turned away: "a" gives 0x61, while U+1F600
    // gives kNoKey.
    return static_cast<uint16_t>(character);
}

// Control becomes the command flag and Mod1, usually Alt, the alternate flag. Other state bits,
// such as Caps Lock or held mouse buttons, are dropped.
uint32_t TlKeyMap::ModifiersFromState(uint32_t gdkState)
{
    uint32_t flags = 0;
    if ((gdkState & GDK_SHIFT_MASK) != 0)
        flags |= kShiftMask;
    if ((gdkState & GDK_CONTROL_MASK) != 0)
        flags |= kCommandMask;
    if ((gdkState & GDK_MOD1_MASK) != 0)
        flags |= kAlternateMask;
    return flags;
}
