// A pasteboard held in memory: the general pasteboard where no desktop clipboard is attached,
// and the stand-in of tests, which can make its writes fail.
#pragma once

#include "CktPasteboard.h"

class CktMemoryPasteboard : public CktPasteboard {
public:
    CktMemoryPasteboard();
    ~CktMemoryPasteboard() override;

    bool Write(const std::vector<CktPasteboardItem>& items) override;
    std::vector<std::string> GetTypes() override;
    bool ReadData(const std::string& type, std::vector<unsigned char>& data) override;
    bool ReadFileNames(std::vector<CString>& fileNames) override;

    const std::vector<CktPasteboardItem>& GetItems() const { return m_items; }
    void SetFailWrites(bool fail) { m_failWrites = fail; }
    void Clear() { m_items.clear(); }

private:
    const CktPasteboardItem* Find(const std::string& type) const;

    std::vector<CktPasteboardItem> m_items;
    bool m_failWrites = false;
};
