// Reads flavours back from a pasteboard by format number.
#pragma once

#include <cstdint>
#include <vector>

class CktPasteboard;

class CktDataObject {
public:
    CktDataObject() = default;

    void AttachGeneral();
    void Attach(CktPasteboard* pasteboard) { m_pPasteboard = pasteboard; }
    bool IsAttached() const { return m_pPasteboard != nullptr; }

    bool IsDataAvailable(uint32_t format);
    // The flavour's bytes whole (format 4 as a file-name block); false, with no bytes, when it
    // is not offered, empty, or could not be read whole.
    bool GetData(uint32_t format, std::vector<unsigned char>& data);

private:
    CktPasteboard* m_pPasteboard = nullptr;
};
