// The parser's input source over a CFile (not owned).
#pragma once

#include <xercesc/sax/InputSource.hpp>

class CFile;

class CktCFileInputSource : public xercesc::InputSource {
public:
    explicit CktCFileInputSource(CFile* file);
    ~CktCFileInputSource() override;
    CktCFileInputSource(const CktCFileInputSource&) = delete;
    CktCFileInputSource& operator=(const CktCFileInputSource&) = delete;

    // A new CktBinCFileInputStream, which the parser deletes.
    xercesc::BinInputStream* makeStream() const override;

private:
    CFile* m_pFile;
};
