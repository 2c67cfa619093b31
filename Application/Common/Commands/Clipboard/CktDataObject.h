// Reads flavours back from a pasteboard by format number.
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

class CktPasteboard;

class CktDataObject {
public:
    CktDataObject() = default;

    void AttachGeneral();
    void Attach(CktPasteboard* pasteboard) { m_pPasteboard = pasteboard; }
    bool IsAttached() const { return m_pPasteboard != nullptr; }

    // Pictures (format 3) are also offered by a single dropped file that holds a picture: the
    // file manager's drag names files only.
    bool IsDataAvailable(uint32_t format);
    // The flavour's bytes whole (format 4 as a file-name block); false, with no bytes, when it
    // is not offered, empty, or could not be read whole.
    bool GetData(uint32_t format, std::vector<unsigned char>& data);

    // The one file the file names name when it holds a picture this program reads; empty
    // otherwise. Only the start of the file is read.
    static CString FindPictureFile(const std::vector<CString>& fileNames);

private:
    CString GetPictureFile();

    CktPasteboard* m_pPasteboard = nullptr;
};
