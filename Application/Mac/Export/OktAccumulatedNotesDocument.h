// The collector over one attributed string: each topic's block is its numbering, its text with
// its fonts and colours and, when it has notes, the notes as the notes source gives them; blocks
// are separated by a blank line.
#pragma once

#include "AppKit/TlAttributedString.h"
#include "CktAccumulatedNotesDocument.h"

#include <functional>
#include <optional>

class CString;
class CktNotesRichText;
class CktTopic;

class OktAccumulatedNotesDocument : public CktAccumulatedNotesDocument {
public:
    // The rich text of a topic's notes; none when it cannot be made.
    using NotesSource = std::function<std::optional<TlAttributedString>(CktTopic*)>;

    OktAccumulatedNotesDocument();
    ~OktAccumulatedNotesDocument() override;

    void AddTopic(CktTopic* topic, CktView* view) override;
    bool IsEmpty() override;
    void GetPlainText(CString& text) override;
    void GetRTF(CString& rtf) override;
    bool Print(const CString& pdfPath) override;
    // The pages the text takes on a printable area of width × height points.
    int CountPages(double width, double height);

    // A copy of the collected text.
    TlAttributedString GetAttributedString() const { return m_string; }
    // Where the notes come from (the topic's own notes unless set); without one, notes add only
    // their separating blank line.
    void SetNotesSource(NotesSource source) { m_notesSource = std::move(source); }

    // Whether the topic has notes with content.
    static bool HasNotes(CktTopic* topic);
    // The topic's notes as rich text: their fonts, bold, italic, underline, colours, alignment,
    // bullets and pictures (as PNG); none when the topic has no notes.
    static std::optional<TlAttributedString> CreateNotesAttributedString(CktTopic* topic);
    static TlAttributedString CreateAttributedString(const CktNotesRichText& notes);

private:
    TlAttributedString m_string;
    NotesSource m_notesSource;
};
