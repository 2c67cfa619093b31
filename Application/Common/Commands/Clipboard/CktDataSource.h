// Collects the flavours of one copy or drag, in the order they are given, and writes them to a
// pasteboard in one step. Every flavour has a format number; numbers 2, 3, 4, 6 and 7 are
// fixed, other named formats get the next number on their first registration.
#pragma once

#include "CString.h"
#include "CktPasteboard.h"

#include <cstdint>
#include <string>
#include <vector>

class CktDragView;
class CktPasteboard;

class CktDataSource {
public:
    static constexpr uint32_t FormatPdf = 2;
    static constexpr uint32_t FormatImage = 3;
    static constexpr uint32_t FormatFileNames = 4;
    static constexpr uint32_t FormatString = 6;
    static constexpr uint32_t FormatUrlW = 7;

    static const char InternalClipName[];
    static const char DragPreviewName[];
    static const char RtfName[];
    static const char UrlName[];
    static const char UrlWName[];
    static const char FileNameName[];
    static const char FileNameWName[];
    // Pictures as PNG, the type other programs take first.
    static const char PngName[];

    CktDataSource();
    ~CktDataSource();
    CktDataSource(const CktDataSource&) = delete;
    CktDataSource& operator=(const CktDataSource&) = delete;

    // The pasteboard written to; null means the general pasteboard.
    void SetPasteboard(CktPasteboard* pasteboard) { m_pPasteboard = pasteboard; }
    CktPasteboard* GetPasteboard() const { return m_pPasteboard; }
    void SetDragImage(const std::vector<unsigned char>& data, float x, float y, float width, float height);
    const std::vector<unsigned char>& GetDragImage() const { return m_dragImage; }

    // Appends one flavour; format 4 takes a file-name block.
    void CacheData(uint32_t format, std::vector<unsigned char> data);
    std::vector<uint32_t> GetCachedFormats() const;
    bool IsEmpty() const { return m_cache.empty(); }
    void ClearCache() { m_cache.clear(); }
    // Declares and writes every cached flavour in order, then empties the cache. False when the
    // pasteboard refused the write (it then keeps what it held) or a file-name block is damaged.
    bool WriteToPasteboard();
    // Hands every cached flavour to the drag view's drag loop and empties the cache; returns when
    // the drag has ended, with its drop effect (0 without a drag view or with a damaged
    // file-name block).
    uint32_t DoDragDrop();
    // The bundle's "dragndrop.png", which a drag without a picture of its own shows; empty when
    // the bundle lacks it.
    static std::vector<unsigned char> GetStockDragImage();
    // The view drags start from; the caller keeps it alive while it is set.
    static void SetDragView(CktDragView* view);
    static CktDragView* GetDragView();
    // The user default "DNDLogging", read once per process: every drag then logs the flavours
    // it puts on the drag pasteboard, as DescribeDragItems gives them.
    static bool IsDragLoggingEnabled();
    static std::string DescribeDragItems(const std::vector<CktPasteboardItem>& items);

    static uint32_t RegisterFormat(const char* name);
    // The pasteboard type of a number; empty for a number without an entry.
    static std::string GetFormatType(uint32_t format);
    // The number of a type name; 0 when it has none.
    static uint32_t FindFormat(const std::string& type);

private:
    // The cached flavours as pasteboard items, emptying the cache; false when a file-name block
    // is damaged.
    bool TakeItems(std::vector<CktPasteboardItem>& items);

    struct CachedFlavour {
        uint32_t format;
        std::vector<unsigned char> data;
    };

    CktPasteboard* m_pPasteboard = nullptr;
    std::vector<CachedFlavour> m_cache;
    std::vector<unsigned char> m_dragImage;
    float m_dragRect[4] = {};
};
