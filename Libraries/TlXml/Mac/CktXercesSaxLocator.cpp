/*
 * Each call asks the parser's locator afresh, so the answers move along with the parse.
 */
#include "CktXercesSaxLocator.h"

#include "CString.h"
#include "CktXmlStrings.h"

#include <xercesc/sax/Locator.hpp>

namespace {

// A null identifier from the parser becomes an empty string, which callers can tell from the "0"
// that publicId and systemId give when there is no locator at all.
CString CktXercesSaxLocatorText(const XMLCh* text)
{
    return text != nullptr ? CktXmlStrings::Copy(text) : CString();
}

}  // namespace

CktXercesSaxLocator::CktXercesSaxLocator(const xercesc::Locator* locator) : m_pLocator(locator) {}

CktXercesSaxLocator::~CktXercesSaxLocator() = default;

unsigned long long CktXercesSaxLocator::columnNumber() const
{
    return m_pLocator != nullptr ? m_pLocator->getColumnNumber() : 0;
}

unsigned long long CktXercesSaxLocator::lineNumber() const
{
    return m_pLocator != nullptr ? m_pLocator->getLineNumber() : 0;
}

CString CktXercesSaxLocator::publicId() const
{
    return m_pLocator != nullptr ? CktXercesSaxLocatorText(m_pLocator->getPublicId()) : CString(u"0");
}

CString CktXercesSaxLocator::systemId() const
{
    return m_pLocator != nullptr ? CktXercesSaxLocatorText(m_pLocator->getSystemId()) : CString(u"0");
}
