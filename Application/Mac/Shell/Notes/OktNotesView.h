// The text view of the notes pane: a GtkTextView whose buffer holds the editor's rich text as
// tags (bold, italic, underline, family, size, colours, links; alignment, indent and bullets on
// whole lines) and pictures as pixbufs that remember their notes names. It converts between the
// buffer and CktNotesRichText, formats the selection and keeps its own undo history of the edits
// made since the last load or save.
#pragma once

#include "CktNotesRichText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkTextIter GtkTextIter;
typedef struct _GtkTextTag GtkTextTag;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GdkWindow GdkWindow;
class OktNotesTablePanel;

class OktNotesView {
public:
    struct Handlers {
        // The keyboard left the view.
        std::function<void()> focusOut;
        // A link was clicked.
        std::function<void(const std::string& link)> linkClicked;
    };

    // Posted with the view as object when it gains or loses the keyboard or editability.
    static constexpr const char* kBecomesResponderNotification = "NotesViewBecomesResponder";
    static constexpr const char* kResignsResponderNotification = "NotesViewResignsResponder";
    static constexpr const char* kBecomesEditableNotification = "NotesViewBecomesEditable";
    static constexpr const char* kResignsEditableNotification = "NotesViewResignsEditable";
    // The tag of the colour wells that edit notes colours, which offer no opacity.
    static constexpr int32_t kNotesColorWellTag = 5;

    explicit OktNotesView(Handlers handlers);
    ~OktNotesView();
    OktNotesView(const OktNotesView&) = delete;
    OktNotesView& operator=(const OktNotesView&) = delete;

    GtkWidget* GetWidget() const { return m_view; }
    GtkTextBuffer* GetBuffer() const { return m_buffer; }

    // Replaces the whole text: not edited afterwards, undo history empty.
    void SetRichText(const CktNotesRichText& text);
    CktNotesRichText GetRichText() const;
    // The rich text between two places of a buffer with the notes' tags (the view's own, or the
    // copy of a selection on the clipboard).
    static CktNotesRichText GetRichText(const GtkTextIter* from, const GtkTextIter* to);
    // Inserts rich text at the place, with its formats, and its paragraph formats on the lines it
    // begins; the place ends after it.
    void InsertRichText(GtkTextIter* at, const CktNotesRichText& text);
    bool IsEdited() const { return m_edited; }
    // Not edited, undo history empty.
    void SaveDone();
    // Names the pictures of the buffer in order.
    void SetPictureNames(const std::vector<CktNotesPicture>& pictures);
    void SetEditable(bool editable);
    bool IsEditable() const;

    // Character formats of the selection (or of what is typed next at the insertion point).
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void SetTextColor(uint32_t rgb);
    // Null removes the highlight.
    void SetSelectionBackgroundColor(std::optional<uint32_t> rgb);
    // The character format of the first selected character, or of what is typed next at an
    // insertion point: font, size, colours, link.
    CktNotesTextFormat GetCharacterStyle() const;
    std::optional<uint32_t> GetSelectionTextColor() const;
    std::optional<uint32_t> GetSelectionBackgroundColor() const;
    // A colour chosen in the colour panel colours the selection, except while a colour well is
    // active (the well's own change is meant, not the text's).
    void ChangeColor(uint32_t rgb);
    bool IgnoresColorChanges() const { return m_ignoreChangeColor; }
    // The picture when the selection is exactly one picture, else null (not owned).
    GdkPixbuf* GetSelectedPicture() const;
    // Makes the selection a link (the editor's form); an empty link removes links.
    void SetLink(const std::string& link);
    // Inserts the text at the insertion point as a link (the editor's form).
    void InsertLink(const std::string& text, const std::string& link);
    // The link at the insertion point, or "".
    std::string GetLinkAtCursor() const;
    // The links over the selected characters, one per stretch of one link (repeats kept), and
    // one "" at the end when some selected character has no link. Empty for an insertion point.
    std::vector<std::string> GetLinksInSelectedRanges() const;
    // Paragraph formats of the selected lines.
    void SetBullets(bool on);
    bool HasBullets() const;
    // Return in a list item: a new item after it, or, in an empty item, the end of the list.
    // False outside a list (Return is then an ordinary line break).
    bool ContinueList();
    void Indent(bool in);
    void SetAlignment(int32_t alignment);
    // Of the first selected paragraph: 0 left, 1 right, 2 centre, 3 justified.
    int32_t GetSelectionAlignment() const;
    // Inserts a picture (encoded bytes) at the insertion point; false when it cannot be decoded.
    bool InsertPicture(const std::vector<unsigned char>& bytes, const std::string& extension);

    // Puts an empty table (a line per row, cells parted by tabs) in place of the selection, as
    // one undo step; false when the view is not editable.
    bool InsertTable(int rows, int columns);
    // The panel that chooses the table to insert, made on first use.
    void OrderFrontTablePanel();
    OktNotesTablePanel* GetTablePanel() const { return m_tablePanel.get(); }

    // Spelling while typing: misspelled words (outside links) are underlined, checked once the
    // main loop is idle after a change. The language is a language identifier (0: the user's).
    void SetContinuousSpellChecking(bool on);
    bool IsContinuousSpellCheckingEnabled() const { return m_spellWhileTyping; }
    void ToggleContinuousSpellChecking() { SetContinuousSpellChecking(!m_spellWhileTyping); }
    void SetSpellingLanguage(uint16_t language);
    uint16_t GetSpellingLanguage() const { return m_spellingLanguage; }
    // The underlined words as (first character, number of characters), after any pending check.
    std::vector<std::pair<int, int>> GetMisspelledRanges();

    bool CanUndo() const { return !m_undo.empty(); }
    bool Undo();
    bool Redo();

private:
    struct Snapshot {
        CktNotesRichText text;
        int cursor = 0;
        int bound = 0;
    };
    GtkTextTag* Tag(const std::string& name);
    void Load(const CktNotesRichText& text);
    void RememberForUndo(bool force);
    void ToggleCharacterTag(const std::string& name);
    // The character tags that carry the format.
    std::vector<std::string> FormatTags(const CktNotesTextFormat& format);
    void ApplyParagraph(int line, const CktNotesParagraph& paragraph);
    // Cuts the long stretches without a break of the lines into runs Pango lays out in linear time.
    void CutUnbrokenRuns(int first, int last);
    // Splits the lines from the first to the end of an insertion that grew past the longest a line
    // holds (a paste), as the long paragraphs of a note set are; the end is found again after.
    void SplitLongLines(int first, GtkTextIter* end);
    CktNotesParagraph ParagraphOfLine(int line) const;
    static CktNotesParagraph ParagraphOfLine(GtkTextBuffer* buffer, int line);
    void InsertPicture(GtkTextIter* at, const CktNotesPicture& picture);
    void SelectedLines(int& first, int& last) const;
    void Restore(const Snapshot& snapshot);
    Snapshot TakeSnapshot() const;
    static GdkPixbuf* DecodePicture(const std::vector<unsigned char>& bytes);
    bool TypingTagged(const std::string& name) const;
    // Tags of the first selected character, or those typed next at the insertion point.
    std::vector<std::string> SelectionTags() const;
    // Replaces the colour tags of the prefix over the selection (or for what is typed next).
    void SetColorTag(const char* prefix, std::optional<uint32_t> rgb);

    void FocusChanged(bool focused);
    void ConnectFocusAndCopy();
    // Return in lists, link clicks and link tooltips.
    void ConnectKeysAndLinks();
    // The pointing hand over links, and the spelling check after changes.
    void ConnectPointerAndSpelling();
    void UpdatePointer(GdkWindow* window, double x, double y);
    void ScheduleSpellingCheck();
    void CheckSpelling();

    Handlers m_handlers;
    bool m_ignoreChangeColor = false;
    uint64_t m_colorWellObserver = 0;
    GtkWidget* m_view = nullptr;
    GtkTextBuffer* m_buffer = nullptr;
    bool m_loading = false;
    bool m_edited = false;
    int64_t m_lastUndoTime = 0;
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
    // Tags set at the insertion point for the next typed text, and the place they were set.
    std::vector<std::string> m_typingOn;
    std::vector<std::string> m_typingOff;
    int m_typingOffset = -1;
    std::unique_ptr<OktNotesTablePanel> m_tablePanel;
    bool m_spellWhileTyping = false;
    uint16_t m_spellingLanguage = 0;
    unsigned m_spellingSource = 0;
};
