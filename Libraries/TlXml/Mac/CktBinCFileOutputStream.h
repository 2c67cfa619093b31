// A byte output stream into a CFile (not owned; may be null). When the stream goes the file
// is flushed and rewound, ready to be read.
#pragma once

#include <xercesc/framework/BinOutputStream.hpp>

class CFile;

class CktBinCFileOutputStream : public xercesc::BinOutputStream {
public:
    explicit CktBinCFileOutputStream(CFile* file);
    ~CktBinCFileOutputStream() override;
    CktBinCFileOutputStream(const CktBinCFileOutputStream&) = delete;
    CktBinCFileOutputStream& operator=(const CktBinCFileOutputStream&) = delete;

    // The file's errors pass to the caller.
    void writeBytes(const XMLByte* const toGo, const XMLSize_t maxToWrite) override;
    XMLFilePos curPos() const override;

private:
    CFile* m_pFile;
};
