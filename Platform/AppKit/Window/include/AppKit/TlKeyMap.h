// GDK key values and modifier states as the key values and modifier flags the map view
// expects: characters as UTF-16 code units, function keys from 0xF700, 0xFFFF for none.
#pragma once

#include <cstdint>

class TlKeyMap {
public:
    enum : uint16_t {
        kNoKey = 0xFFFF,
        kEnter = 0x03,
        kBackspace = 0x7F,
        kTab = 0x09,
        kBackTab = 0x19,
        kReturn = 0x0D,
        kEscape = 0x1B,
        kUpArrow = 0xF700,
        kDownArrow = 0xF701,
        kLeftArrow = 0xF702,
        kRightArrow = 0xF703,
        kF1 = 0xF704,
        kF35 = 0xF726,
        kInsert = 0xF727,
        kDeleteForward = 0xF728,
        kHome = 0xF729,
        kBegin = 0xF72A,
        kEnd = 0xF72B,
        kPageUp = 0xF72C,
        kPageDown = 0xF72D
    };
    // Ctrl stands for the original's Command key, Alt for Option.
    enum : uint32_t { kShiftMask = 0x20000, kControlMask = 0x40000, kAlternateMask = 0x80000, kCommandMask = 0x100000 };

    // The key value of a GDK key value; Shift-Tab gives the back-tab character.
    static uint16_t KeyFromKeyValue(uint32_t keyValue, uint32_t gdkState);
    // The modifier flags of a GDK modifier state.
    static uint32_t ModifiersFromState(uint32_t gdkState);
};
