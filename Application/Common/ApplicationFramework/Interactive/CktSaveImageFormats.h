// The picture formats a save dialog offers and the choice of a format for the file name the
// user typed: with the extension hidden, the selected format and its first extension; else the
// format whose extensions hold the typed one (in any letter case), the selected format first.
#pragma once

#include "CString.h"

#include <cstddef>
#include <vector>

class CktSaveImageFormats {
public:
    struct Format {
        CString type;                     // a type identifier
        std::vector<CString> extensions;  // without the dot
    };

    explicit CktSaveImageFormats(std::vector<Format> formats) : m_formats(std::move(formats)) {}

    const std::vector<Format>& GetFormats() const { return m_formats; }
    // The index of the format of the type; the first format when none has it.
    size_t IndexOfType(const CString& type) const;
    // Sets the type and, with a hidden extension, the file name's extension; false when no
    // format fits the typed extension.
    bool Choose(size_t selected, bool hideExtension, CString& fileName, CString& type) const;

private:
    std::vector<Format> m_formats;
};
