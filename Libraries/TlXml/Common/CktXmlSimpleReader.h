// Reads a small XML file without classes or schema binding and reports element starts and
// character data to a content handler. Element ends are reported only when asked for.
#pragma once

#include "CktXmlService.h"

class CFile;
class CString;
class CktXmlSimpleContentHandler;

class CktXmlSimpleReader : public CktXmlService {
public:
    // The handler is not owned.
    explicit CktXmlSimpleReader(CktXmlSimpleContentHandler* handler);
    ~CktXmlSimpleReader() override;

    // Read nothing.
    virtual void ReadFromUrl(const CString& url, bool fullChecking);
    virtual void ReadFromXmlString(const CString& text, bool fullChecking);
    // Reports the events of the file; a file that is not well-formed (or not valid where a
    // grammar applies) reports the events up to the error and then throws CktXmlException.
    virtual void ReadFromFile(CFile* file, const CString& encoding, bool fullChecking) = 0;

    CktXmlSimpleContentHandler* GetContentHandler() const { return m_pContentHandler; }
    // Off by default; set before reading.
    void SetReportsElementEnds(bool reports) { m_reportsElementEnds = reports; }
    bool ReportsElementEnds() const { return m_reportsElementEnds; }

protected:
    CktXmlSimpleContentHandler* m_pContentHandler;
    bool m_reportsElementEnds = false;
};
