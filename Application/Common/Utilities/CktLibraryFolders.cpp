/*
 * Looks up a folder name by kind. The table must keep the order of the enum, as kind 1 reads entry
 * 0.
 */
#include "CktLibraryFolders.h"

CString CktLibraryFolders::GetFolderName(int32_t kind)
{
    static const char16_t* const names[] = {u"Images",    u"Background Images", u"Icons",
                                            u"Shapes",    u"Map Parts",         u"Templates",
                                            u"Styles",    u"Map Marker Lists",  u"Web"};
    if (kind < kImages || kind > kWeb)
        return CString();
    return CString(names[kind - 1]);
}
