/*
 * Makes cursors by id and finds the id of a cursor being shown. GetCursor fills a table slot the
 * first time its id is asked for and returns the same record from then on. GetCurrentCursor goes
 * the other way, comparing GdkCursor pointers, so it recognises only cursor objects that the
 * records themselves hold.
 */
#include "CktCursorRecord.h"

#include "CString.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <cstdio>
#include <memory>

namespace CktCursorRecordDetail {

// Slots start empty and are filled by GetCursor. Being a local static, the table is built on first
// use, whatever order other static objects are set up in.
std::array<std::unique_ptr<CktCursorRecord>, CktCursorRecord::kCount>& Table()
{
    static std::array<std::unique_ptr<CktCursorRecord>, CktCursorRecord::kCount> table;
    return table;
}

// The path of a picture of the bundle, empty when it has none.
std::string PicturePath(const char16_t* name)
{
    CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), CString(name).GetNativeString(), CFSTR("png"), CFSTR("Images"));
    if (path == nullptr)
        return {};
    std::string result = CString(path).GetUTF8();
    CFRelease(path);
    return result;
}

// An empty cursor is returned when the picture is missing or, for a centred one, when its size
// can't be read. GetCursor then puts the default cursor in its place.
TlCursor Picture(const char16_t* name, int hotX, int hotY, bool centre)
{
    const std::string path = PicturePath(name);
    if (path.empty())
        return {};
    if (centre) {
        int width = 0, height = 0;
        if (gdk_pixbuf_get_file_info(path.c_str(), &width, &height) == nullptr)
            return {};
        // Whole-number halves: a picture 25 wide gets its hot spot at 12.
        hotX = width / 2;
        hotY = height / 2;
    }
    return TlCursor::FromPicture(path, hotX, hotY);
}

}  // namespace CktCursorRecordDetail

// Ids that share a label share a picture but still get a record each. Ids 19, 21, 23 and 25 have
// no label and take the default branch, the "not allowed" picture.
TlCursor CktCursorRecord::MakeCursor(int32_t id)
{
    using CktCursorRecordDetail::Picture;
    switch (id) {
    case 0: return TlCursor::Named("default");
    case 1: return TlCursor::Named("text");
    case 2: return TlCursor::Named("crosshair");
    case 3: return TlCursor::Named("grab");
    case 4: return TlCursor::Named("ew-resize");
    case 5: return TlCursor::Named("ns-resize");
    case 6: return TlCursor::Named("grabbing");
    case 7: return TlCursor::Named("pointer");
    case 8: return TlCursor::Named("w-resize");
    case 9: return TlCursor::Named("e-resize");
    case 10: return TlCursor::Named("n-resize");
    case 11: return TlCursor::Named("s-resize");
    case 12: return TlCursor::Named("not-allowed");
    case 13: return Picture(u"CursorResizeAll", 0, 0, true);
    case 14: return Picture(u"CursorResizeTLBR", 0, 0, true);
    case 15: return Picture(u"CursorResizeTRBL", 0, 0, true);
    case 16:
    case 17: return Picture(u"CursorMove", 0, 0, true);
    case 18:
    case 20: return Picture(u"CursorNewRelationship", 3, 3, false);
    case 22: return Picture(u"CursorNewTopic", 3, 3, false);
    case 24: return Picture(u"CursorNewPicture", 3, 3, false);
    default: return Picture(u"CursorNotAllowed", 3, 3, false);
    }
}

CktCursorRecord* CktCursorRecord::GetCursor(int32_t id)
{
    if (id < 0 || id >= kCount) {
        std::printf("illegal cursor type %d\n", id);
        std::fflush(stdout);
        // Not kept: one record per call, which the caller never frees.
        static std::unique_ptr<CktCursorRecord> illegal;
        // Replacing the record frees the one from the previous illegal id, so such a pointer holds
        // only until the next call of this kind.
        illegal.reset(new CktCursorRecord(id, TlCursor::Named("default")));
        return illegal.get();
    }
    auto& entry = CktCursorRecordDetail::Table()[static_cast<size_t>(id)];
    if (entry == nullptr) {
        TlCursor cursor = MakeCursor(id);
        // The fallback is stored under the requested id, so a missing picture is looked for once
        // and not on each call.
        if (cursor.GetGdkCursor() == nullptr)
            cursor = TlCursor::Named("default");
        entry.reset(new CktCursorRecord(id, std::move(cursor)));
    }
    return entry.get();
}

CktCursorRecord* CktCursorRecord::GetCurrentCursor(const TlCursor& shown)
{
    // A view without a cursor of its own shows its window's, which no record holds.
    const GdkCursor* cursor = shown.GetGdkCursor();
    if (cursor == nullptr)
        return nullptr;
    // Records already made are searched first, which creates nothing.
    for (const auto& entry : CktCursorRecordDetail::Table())
        if (entry != nullptr && entry->m_cursor.GetGdkCursor() == cursor)
            return entry.get();
    // A miss above makes the remaining records and compares them too, so the first unknown cursor
    // loads every picture. Later misses find the table full.
    for (int32_t id = 0; id < kCount; ++id)
        if (CktCursorRecord* record = GetCursor(id); record->m_cursor.GetGdkCursor() == cursor)
            return record;
    return nullptr;
}
