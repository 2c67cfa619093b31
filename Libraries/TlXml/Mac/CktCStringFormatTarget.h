// Receives the formatter's output as UTF-8 text appended to a string (referenced, not owned).
#pragma once

#include <xercesc/framework/XMLFormatter.hpp>

class CString;

class CktCStringFormatTarget : public xercesc::XMLFormatTarget {
public:
    explicit CktCStringFormatTarget(CString& text);
    ~CktCStringFormatTarget() override;
    CktCStringFormatTarget(const CktCStringFormatTarget&) = delete;
    CktCStringFormatTarget& operator=(const CktCStringFormatTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const formatter) override;
    void flush() override;

private:
    CString& m_text;
};
