// A topic's text as a script edits it: its characters and their formats over ranges of UTF-16
// units. A title text mirrors the topic: each edit is written into the topic's text as one
// undoable step, and a topic without text is left unchanged. A free text keeps its characters
// to itself and has no formats.
#pragma once

#include "CString.h"
#include "CktScriptObject.h"

#include <cstdint>
#include <string>

class CktTopic;

class CktScriptText {
public:
    // The title text of the topic: its characters and formats.
    explicit CktScriptText(CktTopic* topic);
    // A free text of the topic holding the characters.
    CktScriptText(CktTopic* container, const std::string& text);
    CktScriptText(const CktScriptText&) = delete;
    CktScriptText& operator=(const CktScriptText&) = delete;

    // "title" or "text": the key under which the topic offers it.
    const char* GetKey() const { return m_title ? "title" : "text"; }
    std::string GetString();
    // The formats of the character at the index: "font", "size", "bold", "italic", "underline",
    // "strikethrough" and "color".
    bool GetAttributes(uint32_t index, CktScriptRecord* attributes, CktScriptReply* reply);
    // Replaces [start, start + length) with the text; error -1719 for a range beyond the text or
    // one whose ends split a character of two UTF-16 units.
    bool ReplaceCharacters(uint32_t start, uint32_t length, const std::string& text, CktScriptReply* reply);
    // Sets the formats of the record over the range; unknown keys and wrong values are refused
    // before anything changes.
    bool SetAttributes(uint32_t start, uint32_t length, const CktScriptRecord& attributes, CktScriptReply* reply);

private:
    // A range within the text whose ends fall between characters, not inside a surrogate pair.
    static bool IsRange(uint32_t start, uint32_t length, const CString& text, CktScriptReply* reply);
    // Checks the record: unknown keys and wrong values are refused.
    static bool IsAttributeRecord(const CktScriptRecord& attributes, CktScriptReply* reply);

    CktTopic* m_pContainer;
    bool m_title;
    CString m_free;
};
