// Receives the formatter's output bytes into a CFile (not owned). A file error is not thrown
// through the formatter: the target keeps the fact, writes nothing more, and the writer asks
// HasFailed when it is done.
#pragma once

#include <xercesc/framework/XMLFormatter.hpp>

class CFile;

class CktCFileFormatTarget : public xercesc::XMLFormatTarget {
public:
    // What a writer reports when its output could not be written.
    static const char16_t WriteFailedMessage[];

    explicit CktCFileFormatTarget(CFile* file);
    ~CktCFileFormatTarget() override;
    CktCFileFormatTarget(const CktCFileFormatTarget&) = delete;
    CktCFileFormatTarget& operator=(const CktCFileFormatTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const formatter) override;
    void flush() override;

    // A write or flush of the file failed.
    bool HasFailed() const { return m_failed; }
    // Writes into another file (none: writes nothing) with no failure yet.
    void SetFile(CFile* file)
    {
        m_pFile = file;
        m_failed = false;
    }

private:
    CFile* m_pFile;
    bool m_failed = false;
};
