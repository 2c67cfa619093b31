#include "AppKit/TlAttributedString.h"
#include "FuzzTargets.h"
#include "PinnedFonts.h"

#include <string>

// The same faces wherever the inputs run.
static const bool s_fuzzRtfFontsPinned = TestSupport::PinTestFonts();

bool TlFuzz::ReadRtf(const uint8_t* data, size_t size)
{
    TlAttributedString text;
    if (!TlAttributedString::ReadRTF(std::string(reinterpret_cast<const char*>(data), size), text))
        return false;
    TlAttributedString again;
    if (!TlAttributedString::ReadRTF(text.GetRTF(), again) || again.GetString() != text.GetString())
        __builtin_trap();  // what the writer writes must read back
    return true;
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::ReadRtf)
#endif
