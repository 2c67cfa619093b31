// The text field of a map view's inline editing: a text field laid over the edited topic,
// scaled with the zoom and coloured from the topic, that writes what the user types into the
// inline editor's working copy and shows what the editor changes. Two guards keep a change from
// coming back to where it started.
#pragma once

#include "CktFloatRect.h"
#include "CktInlineEditorHost.h"
#include "OktFieldEditorNotifications.h"

#include <AppKit/TlTextField.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CktTextProperty;
class CktTopic;
class OktMapView;

class OktFieldEditor : public CktInlineEditorHost, public TlTextFieldDelegate {
public:
    // The narrowest field, in millimetres.
    static constexpr float kMinimumWidth = 3.0f;
    static constexpr const char* kBecomeFirstResponderNotification = OktFieldEditorNotifications::kBecomeFirstResponder;
    static constexpr const char* kResignFirstResponderNotification = OktFieldEditorNotifications::kResignFirstResponder;

    explicit OktFieldEditor(OktMapView* view);
    ~OktFieldEditor() override;
    OktFieldEditor(const OktFieldEditor&) = delete;
    OktFieldEditor& operator=(const OktFieldEditor&) = delete;

    bool IsEditing() const { return m_field != nullptr; }
    CktTopic* GetTopicBeingEdited() const { return m_topic; }
    TlTextField* GetField() const { return m_field.get(); }
    // Called after each change the user typed (the document shows as edited).
    void SetTextEdited(std::function<void()> edited) { m_textEdited = std::move(edited); }
    // Called when the field's selection is shown anew or moved by the user, and when the field
    // closes: the Edit menu and the font panel follow the selected characters.
    void SetSelectionShown(std::function<void()> shown) { m_selectionShown = std::move(shown); }
    // Places the field over its topic again (after a layout or zoom).
    void FollowTopic();
    // Moves the field to its topic's place after a change or a layout moved the topic.
    void FollowTopicPlace();

    // Runs the spelling check that waits for the main loop to be idle, if any (tests).
    void RunPendingSpellingCheck();

    // The formatted runs of a text at a zoom, for the field.
    static std::vector<TlTextRun> RunsOf(CktTextProperty* text, float zoom);
    // A colour blended towards white by the fraction.
    static uint32_t BlendWithWhite(uint32_t argb, double fraction);

    // CktInlineEditorHost
    void StartEditing(CktTopic* topic) override;
    void StopEditing(CktTopic* topic) override;
    void OnEditorChanged(CktTopic* topic, int32_t hint) override;
    void InsertText(int32_t position, const CString& text) override;
    void DeleteText(int32_t position, int32_t length) override;
    void InvalidateTextRange(int32_t first, int32_t count) override;
    void SetTextProperty(CktTextProperty* text) override;
    CktFloatRect GetCharacterRect(int32_t index) override;
    CktFloatRect GetEditorFrame() override;
    Range GetLineRange(int32_t index) override;
    int32_t GetLineEnd(int32_t index) override;
    Range GetSelectedRange() override;

    // TlTextFieldDelegate
    void TextFieldChanged() override;
    void TextFieldSelectionChanged() override;
    bool TextFieldKey(uint16_t key, uint32_t modifiers) override;

private:
    // Shows the working copy with its formatting and the editor's selection.
    void ShowWorkingText();
    void ShowEditorSelection();
    CktFloatRect GetTextRect() const;
    // The field wraps at the topic's own width when its text was laid out on several lines,
    // else at one and a half times the topic's wrap width.
    void ApplyMaximumWidth();
    uint32_t GetBackground() const;
    // Spell-as-you-type: the check runs when the main loop is idle, never on the key's path.
    bool IsSpellingShown() const;
    void QueueSpellingCheck(bool wholeText);
    void CancelSpellingCheck();
    void ShowMisspelledWords();
    std::u16string WorkingText() const;

    OktMapView* m_view;
    std::unique_ptr<TlTextField> m_field;
    CktTopic* m_topic = nullptr;
    CktTextProperty* m_text = nullptr;
    CktFloatRect m_frame;
    // Decided once the first text is shown: 0 not yet, 1 one line, 2 several lines.
    int m_lines = 0;
    bool m_respondingToInlineEditor = false;
    bool m_handlingFieldChange = false;
    unsigned m_spellingSource = 0;
    bool m_checkWholeText = false;
    std::function<void()> m_textEdited;
    std::function<void()> m_selectionShown;
};
