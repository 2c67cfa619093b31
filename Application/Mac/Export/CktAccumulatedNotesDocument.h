// A collector of topic texts and notes in map order, read back as plain text or RTF (what the
// text exports write), or printed.
#pragma once

class CString;
class CktTopic;
class CktView;

class CktAccumulatedNotesDocument {
public:
    CktAccumulatedNotesDocument() = default;
    CktAccumulatedNotesDocument(const CktAccumulatedNotesDocument&) = delete;
    CktAccumulatedNotesDocument& operator=(const CktAccumulatedNotesDocument&) = delete;
    virtual ~CktAccumulatedNotesDocument();

    // Appends the topic's block; nothing for no topic.
    virtual void AddTopic(CktTopic* topic, CktView* view) = 0;
    // True while nothing was appended.
    virtual bool IsEmpty() = 0;
    virtual void GetPlainText(CString& text) = 0;
    virtual void GetRTF(CString& rtf) = 0;
    // Prints the collected text on pages of the shared print settings: through the print dialog,
    // or into the PDF file when a path is given. False when nothing was printed.
    virtual bool Print(const CString& pdfPath) = 0;

    // A new collector of the platform, the caller's.
    static CktAccumulatedNotesDocument* Create();
};
