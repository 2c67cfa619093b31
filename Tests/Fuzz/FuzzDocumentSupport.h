// What the document fuzz targets share: one host for every input, and the opening of a
// document with the storage of the file-format tests.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class CFile;
class CktDataModelHost;
class CktXmlContext;
class CktXmlElement;

namespace TlFuzz {

// The host, with every schema switch on; its domain is started at the first call.
CktDataModelHost* FuzzHost();

// Runs open over a memory file of the bytes. The document and its context are released;
// true when a document came back. The failures of the layers below are refusals.
bool OpenFuzzDocument(const uint8_t* data, size_t size,
                      const std::function<CktXmlElement*(CFile*, CktXmlContext*&)>& open);

}  // namespace TlFuzz
