// What the inline editor asks of the platform's text field laid over the edited topic. Indexes
// and lengths are UTF-16 units of the working text; rectangles are in map coordinates.
#pragma once

#include "CktFloatRect.h"

#include <cstdint>

class CString;
class CktTextProperty;
class CktTopic;

class CktInlineEditorHost {
public:
    // Hints of OnEditorChanged.
    enum : int32_t { kCharacterTyped = 0, kSelectionChanged = 1, kTextChanged = 2 };

    struct Range {
        int32_t location = 0;
        int32_t length = 0;
    };

    virtual ~CktInlineEditorHost() = default;

    virtual void StartEditing(CktTopic* topic) = 0;
    virtual void StopEditing(CktTopic* topic) = 0;
    virtual void OnEditorChanged(CktTopic* topic, int32_t hint) = 0;
    virtual void InsertText(int32_t position, const CString& text) = 0;
    virtual void DeleteText(int32_t position, int32_t length) = 0;
    // Redraw a character range before a rich-text change of it.
    virtual void InvalidateTextRange(int32_t first, int32_t count) = 0;
    // The working copy the field shows and writes its changes into.
    virtual void SetTextProperty(CktTextProperty* text) = 0;
    virtual CktFloatRect GetCharacterRect(int32_t index) = 0;
    // Empty while not editing.
    virtual CktFloatRect GetEditorFrame() = 0;
    virtual Range GetLineRange(int32_t index) = 0;
    virtual int32_t GetLineEnd(int32_t index) = 0;
    // The field's one selected range; (0, 0) when it has several.
    virtual Range GetSelectedRange() { return Range(); }
};
