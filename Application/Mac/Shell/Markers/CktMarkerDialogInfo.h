// What a marker dialog is given and gives back: the dialog's class name, the marker's name and
// its group's name, and by kind of dialog the values offered (priorities or completion steps with
// their labels and pictures), the folders of pictures to choose from, or the colour. On OK the
// dialog leaves the name typed and the value chosen here.
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

class CktGraphicsImage;

struct CktMarkerDialogInfo {
    struct Entry {
        int32_t token = 0;
        // A stock picture; not owned.
        CktGraphicsImage* image = nullptr;
        CString label;
    };

    // Empty: no dialog is shown.
    CString controller;
    CString name;
    CString group;
    // Value dialogs: the values offered and the index of the chosen one (-1: none).
    std::vector<Entry> entries;
    int32_t selectedIndex = -1;
    // Icon dialog: the folders offered, and the picture file chosen.
    std::vector<CString> folders;
    CString selected;
    // Colour dialog, 0xAARRGGBB.
    uint32_t color = 0;
};
