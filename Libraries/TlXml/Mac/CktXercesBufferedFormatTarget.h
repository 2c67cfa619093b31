// Gathers the formatter's many small pieces of output into large blocks before they go to the
// target underneath, so that a file is written in few calls. A file target that failed stops
// the write at once with CktXmlException.
#pragma once

#include <xercesc/framework/XMLFormatter.hpp>

#include <vector>

class CktCFileFormatTarget;

class CktXercesBufferedFormatTarget : public xercesc::XMLFormatTarget {
public:
    static constexpr size_t BlockSize = 64 * 1024;

    // Neither target is owned; the file target (may be null) is the one asked for failures.
    CktXercesBufferedFormatTarget(xercesc::XMLFormatTarget* target, CktCFileFormatTarget* fileTarget);
    ~CktXercesBufferedFormatTarget() override;
    CktXercesBufferedFormatTarget(const CktXercesBufferedFormatTarget&) = delete;
    CktXercesBufferedFormatTarget& operator=(const CktXercesBufferedFormatTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const formatter) override;
    // Hands everything on, then flushes the target underneath.
    void flush() override;
    // Hands everything gathered on to the target underneath.
    void Drain();

private:
    void CheckTarget() const;

    xercesc::XMLFormatTarget* m_pTarget;
    CktCFileFormatTarget* m_pFileTarget;
    std::vector<XMLByte> m_block;
};
