/*
 * Stores the paper upright and swaps its sides on reading when the orientation is landscape: 600
 * by 800 then reads as 800 by 600.
 */
#include "AppKit/TlPrintInfo.h"

TlPrintInfo::TlPrintInfo() = default;

void TlPrintInfo::SetPaper(const std::string& name, double width, double height)
{
    m_paperName = name;
    m_paperWidth = width;
    m_paperHeight = height;
}

double TlPrintInfo::GetPaperWidth() const
{
    return m_orientation == kLandscape ? m_paperHeight : m_paperWidth;
}

double TlPrintInfo::GetPaperHeight() const
{
    return m_orientation == kLandscape ? m_paperWidth : m_paperHeight;
}

bool TlPrintInfo::GetFlag(const std::string& key) const
{
    // A key that was never set reads as false.
    const auto found = m_flags.find(key);
    return found != m_flags.end() && found->second;
}
