/*
 * Reads and changes the characters and formats of a text by ranges of UTF-16 units. The
 * constructor used decides whether the object works on the topic's own text through a text command
 * or on the string it holds itself. An edit checks its range, and for formats the whole record,
 * before it touches anything. On a topic it then changes the command's working copy and runs the
 * command once at the end, so a refused edit leaves the text as it was.
 */
#include "CktScriptText.h"

#include "CktColorUtilities.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Looks the document up on each call instead of keeping it. Null when there is no topic or its
// host is not a CktDocument.
CktDocument* ScriptTextDocument(CktTopic* topic)
{
    return topic != nullptr ? dynamic_cast<CktDocument*>(topic->GetHost()) : nullptr;
}

// A text command whose working copy is edited over ranges and then written back whole.
class CktScriptTitleEditor : public CktTextCommand {
public:
    using CktTextCommand::CktTextCommand;
    // Makes the inherited working copy reachable for the methods below. Changes to it count once
    // the command is processed.
    CktTextProperty* Edit() { return EditWorkingProperty(); }
};

}  // namespace

// The topic is not owned and the pointer is not cleared by this class, so the topic has to outlive
// the object.
CktScriptText::CktScriptText(CktTopic* topic) : m_pContainer(topic), m_title(true) {}

CktScriptText::CktScriptText(CktTopic* container, const std::string& text)
    : m_pContainer(container), m_title(false), m_free(text.c_str())
{
}

std::string CktScriptText::GetString()
{
    if (!m_title)
        return m_free.GetUTF8();
    CktDocument* document = ScriptTextDocument(m_pContainer);
    return document != nullptr ? CktTextCommand(document, m_pContainer).GetPlainText().GetUTF8() : std::string();
}

// Accepts an empty range at the very end of the text, which lets a script append. Both ends are
// tested, because either one could fall between the two halves of a character.
bool CktScriptText::IsRange(uint32_t start, uint32_t length, const CString& text, CktScriptReply* reply)
{
    const uint64_t size = static_cast<uint64_t>(text.GetLength());
    // Added in 64 bits, since in 32 bits a start of 4294967295 with a length of 2 would wrap to 1
    // and pass.
    if (static_cast<uint64_t>(start) + length > size) {
        reply->SetError(EktScriptError::NoSuchIndex, std::to_string(start));
        return false;
    }
    // Half a character would be written out as U+FFFD.
    for (const uint64_t place : {static_cast<uint64_t>(start), static_cast<uint64_t>(start) + length}) {
        // A place is refused when the unit before it is a high surrogate and the unit at it a low
        // one. In the units 0061 D83D DE00, place 2 is refused and place 1 is fine. The start and
        // the end of the text have a neighbour on one side only and are skipped, which also keeps
        // GetAt inside the text.
        if (place > 0 && place < size && (text.GetAt(static_cast<long>(place - 1)) & 0xFC00) == 0xD800
            && (text.GetAt(static_cast<long>(place)) & 0xFC00) == 0xDC00) {
            reply->SetError(EktScriptError::InsideCharacter, std::to_string(place));
            return false;
        }
    }
    return true;
}

// The record is emptied first, so a refused index leaves no old formats in it. For a free text a
// valid index succeeds with an empty record.
bool CktScriptText::GetAttributes(uint32_t index, CktScriptRecord* attributes, CktScriptReply* reply)
{
    attributes->clear();
    CktDocument* document = ScriptTextDocument(m_pContainer);
    if (!m_title || document == nullptr)
        return IsRange(index, 1, m_free, reply);
    CktTextCommand command(document, m_pContainer);
    CktTextProperty* text = command.GetTextProperty();
    if (text == nullptr || !IsRange(index, 1, command.GetPlainText(), reply))
        return false;
    const uint32_t end = index + 1;
    // The packed colour is fetched once and split into its components below.
    const uint32_t color = text->GetFontColor(index, end);
    *attributes = {
        {"font", text->GetFontName(index, end).GetUTF8()},
        {"size", text->GetFontSize(index, end)},
        {"bold", text->IsFontBold(index, end)},
        {"italic", text->IsFontItalic(index, end)},
        {"underline", text->IsFontUnderline(index, end)},
        {"strikethrough", text->IsFontStrikethrough(index, end)},
        {"color", SktScriptColor{CktColorUtilities::GetRedComponent(color), CktColorUtilities::GetGreenComponent(color),
                                 CktColorUtilities::GetBlueComponent(color), CktColorUtilities::GetAlphaComponent(color)}},
    };
    return true;
}

bool CktScriptText::ReplaceCharacters(uint32_t start, uint32_t length, const std::string& text, CktScriptReply* reply)
{
    CktDocument* document = ScriptTextDocument(m_pContainer);
    if (!m_title || document == nullptr) {
        if (!IsRange(start, length, m_free, reply))
            return false;
        // Joins what lies before the range, the new text and what lies after it: replacing 3 units
        // from 1 in "Hello" with "i" gives "Hio".
        m_free = m_free.Left(start) + CString(text.c_str()) + m_free.Mid(start + length);
        return true;
    }
    CktScriptTitleEditor command(document, m_pContainer);
    const CString plain = command.GetPlainText();
    // Checked before the test for an empty topic, so a range beyond an empty text is an error,
    // while an empty range at 0 succeeds without a change.
    if (!IsRange(start, length, plain, reply))
        return false;
    // Nothing is written into a topic without text.
    if (plain.IsEmpty() || !command.HasTextProperty())
        return true;
    CktTextProperty* property = command.Edit();
    // Deleting comes first, as inserting at the same start would push the old characters out of
    // the range. A zero length makes this a plain insertion, and an empty text a plain deletion.
    if (length > 0)
        property->DeletePlainText(start, length);
    uint32_t inserted = 0;
    if (!text.empty())
        property->InsertPlainText(start, CString(text.c_str()), &inserted);
    CktCommand::ProcessInDocument(&command);
    return true;
}

// Goes through the whole record before SetAttributes writes its first format, so one bad entry
// stops all of them. The font must be a string and the flags real booleans, because SetAttributes
// fetches them with std::get, which throws on another type.
bool CktScriptText::IsAttributeRecord(const CktScriptRecord& attributes, CktScriptReply* reply)
{
    static const char* const kFlags[] = {"bold", "italic", "underline", "strikethrough"};
    for (const auto& [key, value] : attributes) {
        double number = 0;
        bool fits = false;
        if (key == "font") {
            fits = std::holds_alternative<std::string>(value) && !std::get<std::string>(value).empty();
        } else if (key == "size") {
            // Infinite values and NaN are refused along with zero and negative sizes; 1000 itself
            // is still accepted.
            fits = CktScripting::NumberOf(value, &number) && std::isfinite(number) && number > 0 && number <= 1000;
        } else if (key == "color") {
            SktScriptColor color;
            fits = CktScripting::ColorOf(value, &color);
        } else if (std::find(std::begin(kFlags), std::end(kFlags), key) != std::end(kFlags)) {
            fits = std::holds_alternative<bool>(value);
        } else {
            reply->SetError(EktScriptError::UnknownProperty, key);
            return false;
        }
        if (!fits) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
    }
    return true;
}

bool CktScriptText::SetAttributes(uint32_t start, uint32_t length, const CktScriptRecord& attributes, CktScriptReply* reply)
{
    CktDocument* document = ScriptTextDocument(m_pContainer);
    if (!m_title || document == nullptr) {
        // A free text has no formats to set.
        reply->SetError(EktScriptError::UnknownProperty, attributes.empty() ? std::string() : attributes.front().first);
        return false;
    }
    CktScriptTitleEditor command(document, m_pContainer);
    const CString plain = command.GetPlainText();
    // Either refusal returns before the working copy is opened.
    if (!IsRange(start, length, plain, reply) || !IsAttributeRecord(attributes, reply))
        return false;
    if (plain.IsEmpty() || !command.HasTextProperty())
        return true;
    CktTextProperty* text = command.Edit();
    const uint32_t end = start + length;
    // Formats are applied in the order of the record, so a key given twice ends with its last
    // value.
    for (const auto& [key, value] : attributes) {
        double number = 0;
        if (key == "font") {
            text->SetFontName(start, end, CString(std::get<std::string>(value).c_str()));
        } else if (key == "size") {
            CktScripting::NumberOf(value, &number);
            text->SetFontSize(start, end, static_cast<float>(number));
        } else if (key == "color") {
            const SktScriptColor& color = std::get<SktScriptColor>(value);
            text->SetFontColor(start, end, CktColorUtilities::PackedColorFromComponents(color.m_red, color.m_green, color.m_blue, color.m_alpha));
        } else if (key == "bold") {
            text->SetFontBold(start, end, std::get<bool>(value));
        } else if (key == "italic") {
            text->SetFontItalic(start, end, std::get<bool>(value));
        } else if (key == "underline") {
            text->SetFontUnderline(start, end, std::get<bool>(value));
        } else {
            // The check of the record let no other key through, so what remains here is
            // "strikethrough".
            text->SetFontStrikethrough(start, end, std::get<bool>(value));
        }
    }
    // One command carries the whole record, however many formats it sets.
    CktCommand::ProcessInDocument(&command);
    return true;
}
