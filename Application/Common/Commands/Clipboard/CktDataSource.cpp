/*
 * Gathers the flavours of a copy or drag under format numbers and hands them on as pasteboard
 * items. A process-wide table ties each number to a pasteboard type; CacheData stores bytes under
 * a number, and TakeItems looks up the type when the cache is turned into items. WriteToPasteboard
 * and DoDragDrop both go through TakeItems, so either one uses up the cache, even when it then
 * fails. A drag also needs the view given to SetDragView beforehand, a pointer shared by all data
 * sources.
 */
#include "CktDataSource.h"

#include "CktFileNameBlock.h"
#include "CktDragView.h"
#include "CktPasteboard.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

const char CktDataSource::InternalClipName[] = "ThoughtLoomInternal/2005";
const char CktDataSource::DragPreviewName[] = "ThoughtLoomInternalDndPreview/2005";
const char CktDataSource::RtfName[] = "NeXT Rich Text Format v1.0 pasteboard type";
const char CktDataSource::UrlName[] = "UniformResourceLocator";
const char CktDataSource::UrlWName[] = "UniformResourceLocatorW";
const char CktDataSource::FileNameName[] = "FileName";
const char CktDataSource::FileNameWName[] = "FileNameW";
const char CktDataSource::PngName[] = "public.png";

namespace {

struct CktFormatRecord {
    uint32_t format;
    std::string name;
    std::string type;
};

struct CktFormatTable {
    std::vector<CktFormatRecord> records;
    uint32_t lastNumber = 0;
};

// Built on the first call and shared for the life of the process. The four records without a name
// are looked up by number or type; the fifth also has a name, so registering UrlWName gives back
// 7. lastNumber starts at 7, so the first new name gets 8.
CktFormatTable& FormatTable()
{
    static CktFormatTable table = [] {
        CktFormatTable built;
        built.records = {{CktDataSource::FormatString, {}, CktPasteboard::TypeString},
                         {CktDataSource::FormatImage, {}, CktPasteboard::TypeTiff},
                         {CktDataSource::FormatPdf, {}, CktPasteboard::TypePdf},
                         {CktDataSource::FormatFileNames, {}, CktPasteboard::TypeFileNames},
                         {CktDataSource::FormatUrlW, CktDataSource::UrlWName, CktDataSource::UrlWName}};
        built.lastNumber = CktDataSource::FormatUrlW;
        return built;
    }();
    return table;
}

}  // namespace

CktDataSource::CktDataSource() = default;

CktDataSource::~CktDataSource() = default;

uint32_t CktDataSource::RegisterFormat(const char* name)
{
    CktFormatTable& table = FormatTable();
    for (const CktFormatRecord& record : table.records)
        if (record.name == name && record.format != 0)
            return record.format;
    // The name doubles as the pasteboard type, so FindFormat finds a registered format by the same
    // string.
    table.records.push_back({++table.lastNumber, name, name});
    return table.lastNumber;
}

std::string CktDataSource::GetFormatType(uint32_t format)
{
    for (const CktFormatRecord& record : FormatTable().records)
        if (record.format == format)
            return record.type;
    return {};
}

uint32_t CktDataSource::FindFormat(const std::string& type)
{
    for (const CktFormatRecord& record : FormatTable().records)
        if (record.type == type)
            return record.format;
    return 0;
}

void CktDataSource::SetDragImage(const std::vector<unsigned char>& data, float x, float y, float width, float height)
{
    // Empty data leaves the earlier picture and its rectangle as they were.
    if (data.empty())
        return;
    m_dragImage = data;
    m_dragRect[0] = x;
    m_dragRect[1] = y;
    m_dragRect[2] = width;
    m_dragRect[3] = height;
}

void CktDataSource::CacheData(uint32_t format, std::vector<unsigned char> data)
{
    m_cache.push_back({format, std::move(data)});
}

std::vector<uint32_t> CktDataSource::GetCachedFormats() const
{
    std::vector<uint32_t> formats;
    for (const CachedFlavour& flavour : m_cache)
        formats.push_back(flavour.format);
    return formats;
}

// A flavour whose number has no type is left out without making the result false. A damaged
// file-name block does make it false, but its item is still added and the cache is still emptied,
// so after false the items must not be used and the flavours have to be cached again.
bool CktDataSource::TakeItems(std::vector<CktPasteboardItem>& items)
{
    bool whole = true;
    for (CachedFlavour& flavour : m_cache) {
        CktPasteboardItem item;
        item.type = GetFormatType(flavour.format);
        if (item.type.empty())
            continue;
        // Parse stands before the && so that each block is parsed even after an earlier one
        // failed. File names travel in fileNames and leave data empty; other bytes are moved, not
        // copied, as the cache is cleared below.
        if (flavour.format == FormatFileNames)
            whole = CktFileNameBlock::Parse(flavour.data, item.fileNames) && whole;
        else
            item.data = std::move(flavour.data);
        items.push_back(std::move(item));
    }
    m_cache.clear();
    return whole;
}

bool CktDataSource::WriteToPasteboard()
{
    std::vector<CktPasteboardItem> items;
    const bool whole = TakeItems(items);
    CktPasteboard* pasteboard = m_pPasteboard != nullptr ? m_pPasteboard : CktPasteboard::GetGeneral();
    return whole && pasteboard->Write(items);
}

namespace {

CktDragView* g_pDragView = nullptr;

}  // namespace

void CktDataSource::SetDragView(CktDragView* view)
{
    g_pDragView = view;
}

CktDragView* CktDataSource::GetDragView()
{
    return g_pDragView;
}

std::vector<unsigned char> CktDataSource::GetStockDragImage()
{
    const std::filesystem::path path =
        std::filesystem::path(CFStringGetUTF8(CFBundleGetResourcesPath(CFBundleGetMainBundle()))) / "Images" / "dragndrop.png";
    // A file that can't be opened gives a stream already at its end, and so an empty vector.
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

uint32_t CktDataSource::DoDragDrop()
{
    std::vector<CktPasteboardItem> items;
    // TakeItems comes first, so the cache is emptied even when there is no view to drag from.
    if (!TakeItems(items) || g_pDragView == nullptr || items.empty())
        return CktDragView::kDropEffectNone;
    if (IsDragLoggingEnabled())
        std::fputs(DescribeDragItems(items).c_str(), stderr);
    if (m_dragImage.empty()) {
        // Nothing drawn for this drag: the stock picture, centred under the pointer.
        const float centred[4] = {};
        return g_pDragView->RunDrag(items, GetStockDragImage(), centred);
    }
    return g_pDragView->RunDrag(items, m_dragImage, m_dragRect);
}

bool CktDataSource::IsDragLoggingEnabled()
{
    static const bool enabled = [] {
        CFPropertyListRef value = CFPreferencesCopyAppValue(CFSTR("DNDLogging"), kCFPreferencesCurrentApplication);
        if (value == nullptr)
            return false;
        // Only a CFBoolean counts: a number or string under this key reads as off. The value is
        // released afterwards because a Copy function hands over ownership.
        const bool on = CFGetTypeID(value) == CFBooleanGetTypeID() && CFBooleanGetValue(static_cast<CFBooleanRef>(value));
        CFRelease(value);
        return on;
    }();
    return enabled;
}

std::string CktDataSource::DescribeDragItems(const std::vector<CktPasteboardItem>& items)
{
    // 64 bytes hold the longest header, 50 characters with a 20-digit count. Type names are
    // appended to the string instead, so their length doesn't matter here.
    char line[64];
    std::snprintf(line, sizeof line, "gDataCache contains: %zu item(s)\n", items.size());
    std::string text = line;
    for (const CktPasteboardItem& item : items) {
        // The data's reference, then its type.
        std::snprintf(line, sizeof line, "%08" PRIx32 " ", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(item.data.data())));
        text += line + item.type + "\n";
    }
    return text + "\n";
}
