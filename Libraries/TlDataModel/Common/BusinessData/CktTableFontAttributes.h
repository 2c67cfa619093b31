// The font attributes of the table vocabulary ("Name", "Bold", "Italic", "Underline",
// "Strikethrough", "Size", "Color"), shared by the table font and the font ranges: the members,
// their setters (each one change of the enclosing value property, storing even an equal value),
// their removal and the emptiness test. The class binds them with TL_FONT_ATTRIBUTE_NODES().
#pragma once

#include "CString.h"
#include "CktTableElementChange.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

// The four attribute classes appear in this header only as template arguments of the members, so
// declaring them is enough here. A source file that expands the implementing macro needs the full
// types, and CktTableFont.cpp includes their headers for that. The colour is a plain uint32_t to
// callers; the second template argument is what ties it to the colour attribute class instead of
// the unsigned integer one.
class CktColorAttribute;
// Serves the four style flags, each of which has three states: absent, true and false. Setting a
// flag to false is not the same as removing it. After SetFontBold(false) on an element without
// attributes, m_bold is present and HasNoFontAttribute answers false; after SetFontBoldNull it
// answers true again. In a font range the difference shows: the newest range that carries the
// setting answers for a cell, so a stored false hides an older true, while an absent flag lets the
// older one through.
class CktXmlBooleanAttribute;
// Holds the size as a float. The setter neither checks a range nor rounds, so 10.5 is handed on as
// 10.5 and 0 is handed on like any other size. A caller that wants no size at all has to use
// SetFontSizeNull, because a size of 0 is a value and not the absence of one.
class CktXmlFloatAttribute;
// Holds the font name. SetFontName has no special case for an empty string and passes it to
// SetValue like any other name; this differs from the cell formula of the table, where an empty
// text clears. The way to take the name away is SetFontNameNull.
class CktXmlStringAttribute;

// Expanded inside a class body, and the class must derive from
// CktDataModelValuePropertyChildElement, since the setters pass the object itself as that type.
// The expansion leaves the access at public, so whatever follows it in the class is public until
// another specifier. The members are public for reading and binding; writing one directly skips
// the change report that the setters make. The comment inside uses the block form because a line
// comment would swallow the continued lines after it. A new attribute needs its member and setters
// here, their definitions and a term in HasNoFontAttribute below, and an entry in the node
// binding.
#define DECLARE_TABLE_FONT_ATTRIBUTES()                                  \
public:                                                                  \
    void SetFontName(const CString& name);                               \
    void SetFontBold(bool bold);                                         \
    void SetFontItalic(bool italic);                                     \
    void SetFontUnderline(bool underline);                               \
    void SetFontStrikethrough(bool strikethrough);                       \
    void SetFontSize(float size);                                        \
    void SetFontColor(uint32_t color);                                   \
    void SetFontNameNull();                                              \
    void SetFontBoldNull();                                              \
    void SetFontItalicNull();                                            \
    void SetFontUnderlineNull();                                         \
    void SetFontStrikethroughNull();                                     \
    void SetFontSizeNull();                                              \
    void SetFontColorNull();                                             \
    /* None of the seven is present. */                                  \
    bool HasNoFontAttribute() const;                                     \
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_name;        \
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_bold;          \
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_italic;        \
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_underline;     \
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_strikethrough; \
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_size;           \
    CktXmlDirectAttribute<uint32_t, CktColorAttribute> m_color;

// Expanded once at file scope for each class that uses the declaring macro; the functions are not
// inline, so a second expansion in another source file would define them twice. Each setter and
// removal opens and closes its own change, so setting name and size in a row reports two changes.
// For a font range of the table, an enclosing BeforeModified and AfterModified on the table makes
// them one. A removal is reported even when the attribute was absent already. HasNoFontAttribute
// has to test every attribute: with one left out, a font carrying only that one would pass as
// empty.
#define IMPLEMENT_TABLE_FONT_ATTRIBUTES(ClassName)                                                                     \
void ClassName::SetFontName(const CString& name)                                                                       \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_name, name);                                                                    \
}                                                                                                                      \
void ClassName::SetFontBold(bool bold)                                                                                 \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_bold, bold);                                                                    \
}                                                                                                                      \
void ClassName::SetFontItalic(bool italic)                                                                             \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_italic, italic);                                                                \
}                                                                                                                      \
void ClassName::SetFontUnderline(bool underline)                                                                       \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_underline, underline);                                                          \
}                                                                                                                      \
void ClassName::SetFontStrikethrough(bool strikethrough)                                                               \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_strikethrough, strikethrough);                                                  \
}                                                                                                                      \
void ClassName::SetFontSize(float size)                                                                                \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_size, size);                                                                    \
}                                                                                                                      \
void ClassName::SetFontColor(uint32_t color)                                                                           \
{                                                                                                                      \
    TlTableElementChange::Set(*this, m_color, color);                                                                  \
}                                                                                                                      \
void ClassName::SetFontNameNull()                                                                                      \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_name);                                                                      \
}                                                                                                                      \
void ClassName::SetFontBoldNull()                                                                                      \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_bold);                                                                      \
}                                                                                                                      \
void ClassName::SetFontItalicNull()                                                                                    \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_italic);                                                                    \
}                                                                                                                      \
void ClassName::SetFontUnderlineNull()                                                                                 \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_underline);                                                                 \
}                                                                                                                      \
void ClassName::SetFontStrikethroughNull()                                                                             \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_strikethrough);                                                             \
}                                                                                                                      \
void ClassName::SetFontSizeNull()                                                                                      \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_size);                                                                      \
}                                                                                                                      \
void ClassName::SetFontColorNull()                                                                                     \
{                                                                                                                      \
    TlTableElementChange::SetNull(*this, m_color);                                                                     \
}                                                                                                                      \
bool ClassName::HasNoFontAttribute() const                                                                             \
{                                                                                                                      \
    return m_name.IsNull() && m_bold.IsNull() && m_italic.IsNull() && m_underline.IsNull() && m_strikethrough.IsNull() \
           && m_size.IsNull() && m_color.IsNull();                                                                     \
}
