// The notes of a topic as plain text for find and replace: the text of the notes XHTML with a line
// break after each block, where every unit knows the bytes of the XHTML it came from, so that a
// replaced range changes only those bytes and keeps the markup around them.
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CktTopic;

class CktTopicNotesText {
public:
    // Reads the topic's notes; a topic without notes has an empty text.
    explicit CktTopicNotesText(CktTopic* topic);
    // Reads an XHTML fragment (tests).
    explicit CktTopicNotesText(const std::string& xhtml);

    // Reads another topic's notes in place of these, reusing the buffers; changes not stored are
    // dropped.
    void Read(CktTopic* topic);

    CktTopic* GetTopic() const { return m_pTopic; }
    const CString& GetPlainText() const { return m_plain; }
    const std::string& GetXhtml() const { return m_xhtml; }
    bool IsModified() const { return m_modified; }
    // Whether the unit at the position is part of the text of a link (an a element with an href).
    bool IsInLink(int32_t position) const;

    // Replaces the units [start, end) of the plain text; the markup between them stays. False for
    // a range outside the text.
    bool Replace(int32_t start, int32_t end, const CString& replacement);
    // Writes the changed notes into the topic as an undoable change of the running command.
    void Store();

private:
    struct Unit {
        uint32_t rawStart;
        uint32_t rawEnd;
    };
    void Parse();

    CktTopic* m_pTopic = nullptr;
    std::string m_xhtml;
    CString m_plain;
    std::u16string m_plainUnits;  // the buffer the plain text is built in
    std::vector<Unit> m_units;
    std::vector<std::pair<int32_t, int32_t>> m_links;  // the plain-text ranges [start, end) of links
    bool m_modified = false;
};
