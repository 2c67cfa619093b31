// Where the parser is in the document while it reports an event.
#pragma once

class CString;

class CktXmlSaxLocator {
public:
    virtual ~CktXmlSaxLocator();

    virtual unsigned long long columnNumber() const = 0;
    virtual unsigned long long lineNumber() const = 0;
    virtual CString publicId() const = 0;
    virtual CString systemId() const = 0;
};
