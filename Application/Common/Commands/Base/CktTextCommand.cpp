/*
 * Reads and writes the text formatting and plain text of a range through one shared text property.
 * Reads go through GetWorkingProperty and changes through EditWorkingProperty, so a new method
 * should keep to that split. Font values exist at two levels, the topic-level font and ranges
 * inside the text, which is why resetting one takes two steps. The position-based edits check
 * their arguments first and report a refusal by clearing m_firstFlag.
 */
#include "CktTextCommand.h"

#include "CktFont.h"
#include "CktTextProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTextCommand, CktRangeCommand)

CktTextCommand::CktTextCommand(CktDocument* document)
    : CktRangePropertyCommand(document, ApplicationName(TextElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
}

CktTextCommand::CktTextCommand(CktDocument* document, CktDataModelRange* range)
    : CktRangePropertyCommand(document, range, ApplicationName(TextElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
}

CktTextCommand::CktTextCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangePropertyCommand(document, object, ApplicationName(TextElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
}

CktTextCommand::~CktTextCommand() = default;

// The getters use the working property without a null test; HasTextProperty tells beforehand
// whether there is one.
CString CktTextCommand::GetFontName() { return GetWorkingProperty()->GetFont()->m_name.Get(); }
void CktTextCommand::SetFontName(const CString& name) { EditWorkingProperty()->SetFontName(name); }
// Both levels have to be reset. Without the first call, ranges with a font name of their own would
// keep it after the topic-level name went back to its default. The other font values are reset in
// the same way.
void CktTextCommand::SetFontNameDefault()
{
    EditWorkingProperty()->ResetFontNameInRanges();
    EditWorkingProperty()->GetFont()->m_name.SetDefault();
}
// Looks at the topic-level value only, so the answer says nothing about ranges inside the text.
// The same holds for the other font default tests.
bool CktTextCommand::IsFontNameDefault() { return GetWorkingProperty()->GetFont()->m_name.IsDefault(); }

float CktTextCommand::GetFontSize() { return GetWorkingProperty()->GetFont()->m_size.Get(); }
void CktTextCommand::SetFontSize(float size) { EditWorkingProperty()->SetFontSize(size); }
void CktTextCommand::SetFontSizeDefault()
{
    EditWorkingProperty()->ResetFontSizeInRanges();
    EditWorkingProperty()->GetFont()->m_size.SetDefault();
}
bool CktTextCommand::IsFontSizeDefault() { return GetWorkingProperty()->GetFont()->m_size.IsDefault(); }

uint32_t CktTextCommand::GetFontColor() { return GetWorkingProperty()->GetFont()->m_color.Get(); }
void CktTextCommand::SetFontColor(uint32_t color) { EditWorkingProperty()->SetFontColor(color); }
void CktTextCommand::SetFontColorDefault()
{
    EditWorkingProperty()->ResetFontColorInRanges();
    EditWorkingProperty()->GetFont()->m_color.SetDefault();
}
bool CktTextCommand::IsFontColorDefault() { return GetWorkingProperty()->GetFont()->m_color.IsDefault(); }

bool CktTextCommand::IsFontBold() { return GetWorkingProperty()->GetFont()->m_bold.Get(); }
void CktTextCommand::SetFontBold(bool bold) { EditWorkingProperty()->SetFontBold(bold); }
void CktTextCommand::SetFontBoldDefault()
{
    EditWorkingProperty()->ResetFontBoldInRanges();
    EditWorkingProperty()->GetFont()->m_bold.SetDefault();
}
bool CktTextCommand::IsFontBoldDefault() { return GetWorkingProperty()->GetFont()->m_bold.IsDefault(); }

bool CktTextCommand::IsFontItalic() { return GetWorkingProperty()->GetFont()->m_italic.Get(); }
void CktTextCommand::SetFontItalic(bool italic) { EditWorkingProperty()->SetFontItalic(italic); }
void CktTextCommand::SetFontItalicDefault()
{
    EditWorkingProperty()->ResetFontItalicInRanges();
    EditWorkingProperty()->GetFont()->m_italic.SetDefault();
}
bool CktTextCommand::IsFontItalicDefault() { return GetWorkingProperty()->GetFont()->m_italic.IsDefault(); }

bool CktTextCommand::IsFontUnderline() { return GetWorkingProperty()->GetFont()->m_underline.Get(); }
void CktTextCommand::SetFontUnderline(bool underline) { EditWorkingProperty()->SetFontUnderline(underline); }
void CktTextCommand::SetFontUnderlineDefault()
{
    EditWorkingProperty()->ResetFontUnderlineInRanges();
    EditWorkingProperty()->GetFont()->m_underline.SetDefault();
}
bool CktTextCommand::IsFontUnderlineDefault() { return GetWorkingProperty()->GetFont()->m_underline.IsDefault(); }

bool CktTextCommand::IsFontStrikethrough() { return GetWorkingProperty()->GetFont()->m_strikethrough.Get(); }
void CktTextCommand::SetFontStrikethrough(bool strikethrough) { EditWorkingProperty()->SetFontStrikethrough(strikethrough); }
void CktTextCommand::SetFontStrikethroughDefault()
{
    EditWorkingProperty()->ResetFontStrikethroughInRanges();
    EditWorkingProperty()->GetFont()->m_strikethrough.SetDefault();
}
bool CktTextCommand::IsFontStrikethroughDefault() { return GetWorkingProperty()->GetFont()->m_strikethrough.IsDefault(); }

EktTextCapitalization CktTextCommand::GetTextCapitalization() { return GetWorkingProperty()->m_textCapitalization.Get(); }
void CktTextCommand::SetTextCapitalization(EktTextCapitalization capitalization)
{
    EditWorkingProperty()->SetTextCapitalization(capitalization);
}
// Unlike the font values, capitalisation and alignment have no reset for ranges here; only the
// property's own value goes back to its default.
void CktTextCommand::SetTextCapitalizationDefault() { EditWorkingProperty()->m_textCapitalization.SetDefault(); }

EktTextAlignment CktTextCommand::GetTextAlignment() { return GetWorkingProperty()->m_textAlignment.Get(); }
void CktTextCommand::SetTextAlignment(EktTextAlignment alignment) { EditWorkingProperty()->m_textAlignment.SetValue(alignment); }
void CktTextCommand::SetTextAlignmentDefault() { EditWorkingProperty()->m_textAlignment.SetDefault(); }
bool CktTextCommand::IsTextAlignmentDefault() { return GetWorkingProperty()->m_textAlignment.IsDefault(); }

CString CktTextCommand::GetPlainText() { return GetWorkingProperty()->GetPlainText(); }
void CktTextCommand::SetPlainText(const CString& text) { EditWorkingProperty()->SetPlainText(text); }
bool CktTextCommand::IsReadOnly() { return GetWorkingProperty()->m_readOnly.GetValue(); }

// Asks the default property instead of the working one, and gives an empty string when there is
// none.
CString CktTextCommand::GetDefaultPlainText()
{
    CktTextProperty* fallback = GetDefaultProperty();
    return fallback != nullptr ? fallback->GetDefaultPlainText() : CString();
}

// Turns the position counted from 1 into an offset from 0. For a text of length 5, positions 1 to
// 6 are accepted and 6 appends at the end, while 0 and 7 are refused.
void CktTextCommand::InsertPlainText(int32_t position, const CString& text)
{
    // The checks read through GetWorkingProperty; EditWorkingProperty is called only once the
    // position is accepted, so a refused call edits nothing.
    CktTextProperty* property = GetWorkingProperty();
    // Widened to 64 bits before subtracting, since the lowest int32_t value minus 1 would
    // overflow.
    const int64_t at = static_cast<int64_t>(position) - 1;
    if (at < 0 || at > static_cast<int64_t>(property->GetPlainText().GetLength())) {
        m_firstFlag = false;
        return;
    }
    EditWorkingProperty()->InsertPlainText(static_cast<uint32_t>(at), text, nullptr);
}

// Position 2 with count 3 deletes three units from offset 1. The count is not compared with the
// text length here; it is handed to the property as given.
void CktTextCommand::DeletePlainText(int32_t position, int32_t count)
{
    CktTextProperty* property = GetWorkingProperty();
    const int64_t at = static_cast<int64_t>(position) - 1;
    const int64_t length = property->GetPlainText().GetLength();
    // A count of -1 is accepted at position 1 and refused at position 3. A count of 0 is the
    // reverse: refused at position 1, accepted at position 3. Counts below -1 are refused
    // everywhere.
    if (at < 0 || at > length || count < -1 || (at != 0 && count == -1) || (at == 0 && count == 0)) {
        m_firstFlag = false;
        return;
    }
    // Must come before the cast of count below, which would turn -1 into a huge unsigned number.
    if (count == -1) {
        EditWorkingProperty()->DeletePlainText(0, static_cast<uint32_t>(length));
        return;
    }
    // A count of 0 past the first position ends here as a success: nothing is deleted and the flag
    // stays as it was.
    if (count > 0)
        EditWorkingProperty()->DeletePlainText(static_cast<uint32_t>(at), static_cast<uint32_t>(count));
}

// The ranges count from 0, unlike the positions of InsertPlainText and DeletePlainText, and go on
// without conversion or checks. The caller must supply them in order.
void CktTextCommand::ReplacePlainTextRanges(const CktTextProperty::Spans& ranges, const CString& text)
{
    EditWorkingProperty()->ReplacePlainTextRanges(ranges, text);
}
