/*
 * Reads and edits the text defaults that a style holds for one kind and level. Capitalisation and
 * alignment go through the member functions of the base command, while the plain text and the font
 * go through the text property that the base hands out for editing. That property can be null, so
 * each access to it is guarded: getters then give an empty, zero or false value, except the colour
 * default test, and setters do nothing.
 */
#include "CktTextStyleCommand.h"

#include "CktFont.h"
#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

CktTextStyleCommand::CktTextStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level)
    : CktStyleCommand(document, kind, level, DefaultTextElementName, CktTextProperty::GetThisSchemaTypeMap())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TEXT"));
}

CktTextStyleCommand::~CktTextStyleCommand() = default;

CString CktTextStyleCommand::GetPlainText() const { return Text() != nullptr ? Text()->GetPlainText() : CString(); }
void CktTextStyleCommand::SetPlainText(const CString& text)
{
    if (Text() != nullptr)
        Text()->SetPlainText(text);
}

EktTextCapitalization CktTextStyleCommand::GetTextCapitalization() const
{
    return GetMember<CktTextProperty, &CktTextProperty::m_textCapitalization>();
}
void CktTextStyleCommand::SetTextCapitalization(EktTextCapitalization capitalization)
{
    SetMember<CktTextProperty, &CktTextProperty::m_textCapitalization>(capitalization);
}
EktTextAlignment CktTextStyleCommand::GetTextAlignment() const { return GetMember<CktTextProperty, &CktTextProperty::m_textAlignment>(); }
void CktTextStyleCommand::SetTextAlignment(EktTextAlignment alignment)
{
    SetMember<CktTextProperty, &CktTextProperty::m_textAlignment>(alignment);
}

// Font values are read straight from the font object, but written through the text property's own
// setters, not into the font.
CString CktTextStyleCommand::GetFontName() const { return Text() != nullptr ? Text()->GetFont()->m_name.Get() : CString(); }
void CktTextStyleCommand::SetFontName(const CString& name)
{
    if (Text() != nullptr)
        Text()->SetFontName(name);
}
// A size of 0 means that there is no text property to read, so callers should not take it for a
// usable font size without a check.
float CktTextStyleCommand::GetFontSize() const { return Text() != nullptr ? Text()->GetFont()->m_size.Get() : 0.0f; }
void CktTextStyleCommand::SetFontSize(float size)
{
    if (Text() != nullptr)
        Text()->SetFontSize(size);
}
// The 0 returned without a text property is also a possible colour value; IsFontColorDefault helps
// to tell the cases apart.
uint32_t CktTextStyleCommand::GetFontColor() const { return Text() != nullptr ? Text()->GetFont()->m_color.Get() : 0; }
void CktTextStyleCommand::SetFontColor(uint32_t color)
{
    if (Text() != nullptr)
        Text()->SetFontColor(color);
}
// Without a text property the colour counts as default, so the answer is true here where the other
// font tests give false.
bool CktTextStyleCommand::IsFontColorDefault() const { return Text() == nullptr || Text()->GetFont()->m_color.IsDefault(); }
bool CktTextStyleCommand::IsFontBold() const { return Text() != nullptr && Text()->GetFont()->m_bold.Get(); }
void CktTextStyleCommand::SetFontBold(bool bold)
{
    if (Text() != nullptr)
        Text()->SetFontBold(bold);
}
bool CktTextStyleCommand::IsFontItalic() const { return Text() != nullptr && Text()->GetFont()->m_italic.Get(); }
void CktTextStyleCommand::SetFontItalic(bool italic)
{
    if (Text() != nullptr)
        Text()->SetFontItalic(italic);
}
bool CktTextStyleCommand::IsFontUnderline() const { return Text() != nullptr && Text()->GetFont()->m_underline.Get(); }
void CktTextStyleCommand::SetFontUnderline(bool underline)
{
    if (Text() != nullptr)
        Text()->SetFontUnderline(underline);
}
bool CktTextStyleCommand::IsFontStrikethrough() const { return Text() != nullptr && Text()->GetFont()->m_strikethrough.Get(); }
void CktTextStyleCommand::SetFontStrikethrough(bool strikethrough)
{
    if (Text() != nullptr)
        Text()->SetFontStrikethrough(strikethrough);
}
