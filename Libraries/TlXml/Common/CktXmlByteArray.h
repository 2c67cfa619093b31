// A growable array of bytes, the value of the binary types.
#pragma once

#include "CAtlArray.h"
#include "CObject.h"

class CktXmlByteArray : public CObject, public CAtlArray<unsigned char> {
    DECLARE_CREATABLE_CLASS(CktXmlByteArray)
public:
    CktXmlByteArray();
    ~CktXmlByteArray() override;
};
