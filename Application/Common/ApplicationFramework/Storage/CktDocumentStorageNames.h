// Helpers the document storage's sources share.
#pragma once

#include "CString.h"

#include <cstdint>

class CktApplicationOptions;
class CktDocument;

namespace CktDocumentStorageNames {

CktApplicationOptions* Options();
void PublishStorageEvent(CktDocument* document, uint32_t id, const CString& path);
// The text of an exception of no known kind.
CString DescribeUnknown();

}  // namespace CktDocumentStorageNames
