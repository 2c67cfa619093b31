// Posted with a text view's widget as object when a text field takes and gives up the keyboard:
// the map's inline editor and the panels' fields alike.
#pragma once

struct OktFieldEditorNotifications {
    static constexpr const char* kBecomeFirstResponder = "FieldEditorBecomeFirstResponder";
    static constexpr const char* kResignFirstResponder = "FieldEditorResignFirstResponder";
};
