/*
 * Fills and compares plain value records of text formatting. The default constructor delegates to
 * the full one, so both routes set the same seven fields.
 */
#include "CktCharFormat.h"

CktCharFormat::CktCharFormat() : CktCharFormat(0, 12.0f, false, false, false, false, CString(u"Arial")) {}

CktCharFormat::CktCharFormat(uint32_t color, float size, bool bold, bool underline, bool italic, bool strikethrough,
                             const CString& name)
    : m_color(color),
      m_size(size),
      m_bold(bold),
      m_underline(underline),
      m_italic(italic),
      m_strikethrough(strikethrough),
      m_name(name)
{
}

CktCharFormat::~CktCharFormat() = default;

bool CktCharFormat::operator==(const CktCharFormat& other) const
{
    // The flags and the exact float size are tested first, so the names are compared only when
    // those agree.
    return m_bold == other.m_bold && m_underline == other.m_underline && m_italic == other.m_italic
           && m_strikethrough == other.m_strikethrough && m_size == other.m_size && m_name == other.m_name && m_color == other.m_color;
}
