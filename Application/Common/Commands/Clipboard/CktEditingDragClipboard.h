// The drag's clip read through a clipboard over the drag's pasteboard; the drop commands paste
// from that clipboard.
#pragma once

#include "CktDragClipboard.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktClipboard;
class CktDataObject;
class CktDataSource;
class CktDocument;

class CktEditingDragClipboard final : public CktDragClipboard {
public:
    // Opens the clip for reading into the document.
    CktEditingDragClipboard(CktDocument* document, CktDataSource* drag);
    ~CktEditingDragClipboard() override;

    CktClipboard* GetClipboard() const { return m_clipboard.get(); }

    std::vector<CktId> GetTrustedSourceIds() const override;
    bool HasMapObjects() const override;
    bool HasMarkers() const override;
    bool HasForeignLink() override;
    uint32_t GetLibraryKind() const override;
    bool HasPicturesOnly() const override;
    bool CanPaste() override;
    bool CanPasteOntoObject() override;
    void SetDropEffect(uint32_t effect) override;

private:
    std::unique_ptr<CktDataObject> m_reader;
    std::unique_ptr<CktClipboard> m_clipboard;
    uint32_t m_formats = 0;
    uint32_t m_kind = 0;
};
