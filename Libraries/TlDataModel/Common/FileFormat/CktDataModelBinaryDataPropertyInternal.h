// What other classes call on a binary-data property without knowing its class.
#pragma once

class CFile;

class CktDataModelBinaryDataPropertyInternal {
public:
    virtual ~CktDataModelBinaryDataPropertyInternal() = default;
    virtual void ReadFromFile(CFile* file) = 0;
    virtual void WriteToFile(CFile* file) = 0;
};
