// The names of the sub-folders of the user's library, by kind.
#pragma once

#include "CString.h"

#include <cstdint>

class CktLibraryFolders {
public:
    enum EktKind : int32_t {
        kImages = 1,
        kBackgroundImages = 2,
        kIcons = 3,
        kShapes = 4,
        kMapParts = 5,
        kTemplates = 6,
        kStyles = 7,
        kMapMarkerLists = 8,
        kWeb = 9,
    };

    // Empty for any other kind.
    static CString GetFolderName(int32_t kind);
};
