/*
 * Keeps the pasteboard's content as a plain list of items in memory. Write replaces the whole
 * list, and the readers look an item up by its type and copy out its bytes or file names,
 * returning false when no item has that type.
 */
#include "CktMemoryPasteboard.h"

CktMemoryPasteboard::CktMemoryPasteboard() = default;

CktMemoryPasteboard::~CktMemoryPasteboard() = default;

bool CktMemoryPasteboard::Write(const std::vector<CktPasteboardItem>& items)
{
    // A refused write leaves the earlier items in place.
    if (m_failWrites)
        return false;
    m_items = items;
    return true;
}

std::vector<std::string> CktMemoryPasteboard::GetTypes()
{
    std::vector<std::string> types;
    for (const CktPasteboardItem& item : m_items)
        types.push_back(item.type);
    return types;
}

// The first item of a type wins. The pointer goes into m_items, so it holds only until the next
// Write or Clear.
const CktPasteboardItem* CktMemoryPasteboard::Find(const std::string& type) const
{
    for (const CktPasteboardItem& item : m_items)
        if (item.type == type)
            return &item;
    return nullptr;
}

bool CktMemoryPasteboard::ReadData(const std::string& type, std::vector<unsigned char>& data)
{
    const CktPasteboardItem* item = Find(type);
    if (item == nullptr)
        return false;
    data = item->data;
    return true;
}

bool CktMemoryPasteboard::ReadFileNames(std::vector<CString>& fileNames)
{
    const CktPasteboardItem* item = Find(TypeFileNames);
    if (item == nullptr)
        return false;
    fileNames = item->fileNames;
    return true;
}
