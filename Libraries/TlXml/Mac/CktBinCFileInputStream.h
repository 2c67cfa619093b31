// The byte stream through which the parser reads a CFile. A file found at its end is rewound
// first; the file is rewound again when the stream goes, ready for the next reader.
#pragma once

#include <xercesc/util/BinInputStream.hpp>

#include <cstdint>

class CFile;

class CktBinCFileInputStream : public xercesc::BinInputStream {
public:
    explicit CktBinCFileInputStream(CFile* file);
    ~CktBinCFileInputStream() override;
    CktBinCFileInputStream(const CktBinCFileInputStream&) = delete;
    CktBinCFileInputStream& operator=(const CktBinCFileInputStream&) = delete;

    XMLFilePos curPos() const override;
    // A file error becomes the parser's read error.
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override;
    const XMLCh* getContentType() const override;

private:
    CFile* m_pFile;
    int64_t m_start = 0;
    int64_t m_length = 0;
};
