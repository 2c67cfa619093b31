/*
 * Turns each piece the formatter writes into a CString by its byte count and appends it at once,
 * so flush has nothing to do.
 */
#include "CktCStringFormatTarget.h"

#include "CString.h"

CktCStringFormatTarget::CktCStringFormatTarget(CString& text) : m_text(text) {}

CktCStringFormatTarget::~CktCStringFormatTarget() = default;

void CktCStringFormatTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const)
{
    m_text += CString(reinterpret_cast<const char*>(toWrite), static_cast<unsigned long>(count));
}

void CktCStringFormatTarget::flush() {}
