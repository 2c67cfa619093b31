// A text field laid over the map canvas: a GtkTextView whose text, selection and character
// rectangles are given in UTF-16 units. GTK counts characters and UTF-8 bytes; this class is
// the one place where those indexes are converted, surrogate pairs included. It keeps its own
// undo of what the user typed while it is open.
#pragma once

#include "AppKit/TlCanvasDelegate.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkCssProvider GtkCssProvider;
typedef struct _GtkTextTag GtkTextTag;

// One formatted run of the field's text, in UTF-16 units.
struct TlTextRun {
    int32_t start = 0;
    int32_t length = 0;
    std::string family;
    double size = 12.0;  // map points with the zoom applied: pixels of the canvas
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    uint32_t argb = 0xFF000000u;
};

class TlTextFieldDelegate {
public:
    virtual ~TlTextFieldDelegate() = default;
    // The user changed the text or moved the caret.
    virtual void TextFieldChanged() = 0;
    virtual void TextFieldSelectionChanged() = 0;
    // A key before the field handles it (key and modifiers as TlKeyMap gives them); true when
    // taken.
    virtual bool TextFieldKey(uint16_t key, uint32_t modifiers) = 0;
};

class TlTextField {
public:
    explicit TlTextField(TlTextFieldDelegate* delegate);
    ~TlTextField();
    TlTextField(const TlTextField&) = delete;
    TlTextField& operator=(const TlTextField&) = delete;

    GtkWidget* GetWidget() const { return m_view; }
    std::u16string GetText() const;
    // Replaces the text and its formatting without telling the delegate.
    void SetText(const std::u16string& text, const std::vector<TlTextRun>& runs);
    // Inserts at a UTF-16 index without telling the delegate.
    void Insert(int32_t position, const std::u16string& text);
    // Underlines misspelled words, (start, length) in UTF-16 units, in place of the earlier ones.
    void SetMisspelledRanges(const std::vector<std::pair<int32_t, int32_t>>& ranges);
    const std::vector<std::pair<int32_t, int32_t>>& GetMisspelledRanges() const { return m_misspelled; }
    void SetSelection(int32_t caret, int32_t anchor);
    void GetSelection(int32_t& caret, int32_t& anchor) const;
    void SetBackground(uint32_t argb);
    // The field never gets smaller than this (points).
    void SetMinimumSize(double width, double height);
    // The field grows with its text up to this width (points), then wraps its lines; 0 grows
    // without end.
    void SetMaximumWidth(double width);
    // The width and height of the text laid out without wrapping (points).
    void GetUnwrappedSize(double& width, double& height) const;
    // A character's rectangle in the field's own coordinates (points).
    TlRect GetCharacterRect(int32_t index) const;
    void GrabFocus();
    // The user's typing while the field is open; false when there is nothing to undo or redo.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The field that has the keyboard focus, if any.
    static TlTextField* GetFocused();

    // Index conversions over UTF-16 text: a UTF-16 index inside a surrogate pair counts as the
    // character it belongs to.
    static int32_t CharacterOffsetFromUtf16(const std::u16string& text, int32_t index);
    static int32_t Utf16FromCharacterOffset(const std::u16string& text, int32_t offset);
    static std::string ToUtf8(const std::u16string& text);
    static std::u16string FromUtf8(const std::string& text);

private:
    struct Signals;
    friend struct Signals;
    void RecordUndo();
    // Wraps the lines at the maximum width once the text is wider.
    void FitWidth();
    // Shows the newest text of one stack, keeping the text shown on the other.
    bool Step(std::vector<std::u16string>& from, std::vector<std::u16string>& to);

    TlTextFieldDelegate* m_delegate;
    GtkWidget* m_view = nullptr;
    // Set while the program changes the buffer.
    int m_quiet = 0;
    std::vector<std::u16string> m_undo;
    std::vector<std::u16string> m_redo;
    std::u16string m_lastText;
    bool m_restoring = false;
    double m_minimumWidth = 0.0;
    double m_minimumHeight = 0.0;
    double m_maximumWidth = 0.0;
    GtkCssProvider* m_fontStyle = nullptr;
    GtkCssProvider* m_backgroundStyle = nullptr;
    std::vector<GtkTextTag*> m_tags;
    GtkTextTag* m_misspelledTag = nullptr;
    std::vector<std::pair<int32_t, int32_t>> m_misspelled;
};
