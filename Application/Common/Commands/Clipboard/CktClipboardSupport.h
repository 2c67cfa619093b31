// Helpers shared by the source files of CktClipboard.
#pragma once

#include "CktId.h"

#include <cstdint>
#include <map>
#include <vector>

class CktClipboard;

namespace CktClipboardSupport {

// Every clipboard of the process, by its id.
std::map<CktId, CktClipboard*>& ClipboardRegistry();
// The last internal clip stream this process put on the general pasteboard.
std::vector<unsigned char>& LastGeneralStream();
// The pasteboard formats of the internal clip and of RTF.
uint32_t InternalFormat();
uint32_t RtfFormat();

}  // namespace CktClipboardSupport
