/*
 * Supplies the runtime class data and the defaulted constructor and destructor.
 */
#include "CktXmlByteArray.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlByteArray, CObject)

CktXmlByteArray::CktXmlByteArray() = default;

CktXmlByteArray::~CktXmlByteArray() = default;
