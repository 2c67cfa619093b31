// The parser's locator (not owned) as the reader sees it.
#pragma once

#include "CktXmlSaxLocator.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
XERCES_CPP_NAMESPACE_END

class CktXercesSaxLocator : public CktXmlSaxLocator {
public:
    // Without a locator the numbers are 0 and the identifiers "0".
    explicit CktXercesSaxLocator(const xercesc::Locator* locator);
    ~CktXercesSaxLocator() override;

    unsigned long long columnNumber() const override;
    unsigned long long lineNumber() const override;
    CString publicId() const override;
    CString systemId() const override;

private:
    const xercesc::Locator* m_pLocator;
};
