// The general pasteboard over the desktop's clipboard: the program's flavours become the types
// other programs use (UTF-8 text, text/rtf, text/uri-list and text/x-moz-url, image/png and the
// other picture types, application/pdf) and the program's own flavours keep their names; what
// other programs offer is read back as the program's flavours.
#pragma once

#include "CString.h"
#include "CktPasteboard.h"

#include <AppKit/TlClipboard.h>
#include <AppKit/TlDataOffer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CktDesktopPasteboard : public CktPasteboard {
public:
    // Reads what the offer holds; writes to the clipboard (none: writes fail, as for a drag
    // over a view).
    CktDesktopPasteboard(TlDataOffer* offer, TlClipboard* clipboard);
    ~CktDesktopPasteboard() override;

    bool Write(const std::vector<CktPasteboardItem>& items) override;
    std::vector<std::string> GetTypes() override;
    bool ReadData(const std::string& type, std::vector<unsigned char>& data) override;
    bool ReadFileNames(std::vector<CString>& fileNames) override;

    // With kept targets, what the offer holds (its targets and its list of files or links) is
    // read once and kept until ForgetTargets (the clipboard has another owner, or the program
    // wrote to it); any other data is read anew. Without, every question reads the offer.
    void SetKeepsTargets(bool keep);
    // The pasteboard of a drag: its targets and every target's bytes (or failure) are read once
    // and kept until ForgetTargets, so a drag's many questions read each flavour once; the view
    // forgets them before the drop, which reads each flavour it needs once more.
    static std::unique_ptr<CktDesktopPasteboard> ForDrag(TlDataOffer* data);
    void ForgetTargets();

    // The desktop's items for the flavours, in their order, each target once.
    static std::vector<TlClipboardItem> DesktopItems(const std::vector<CktPasteboardItem>& items);
    // The flavours that offered targets stand for; the URI list, when offered, tells file names
    // from links.
    static std::vector<std::string> TypesOfTargets(const std::vector<std::string>& targets,
                                                   const std::vector<unsigned char>& uriList);
    // The targets a flavour is read from, best first.
    static std::vector<std::string> TargetsOfType(const std::string& type);
    // The entries of a URI list: local file paths and the other URIs, each in order. Comments,
    // file URIs of other hosts and entries with a zero byte are left out.
    static void ParseUriList(const std::vector<unsigned char>& list, std::vector<std::string>* paths,
                             std::vector<std::string>* uris);
    static std::string FileUri(const std::string& path);
    // The flavour's bytes from the bytes of the target it was read from; false when they cannot
    // stand for it.
    static bool ConvertRead(const std::string& type, const std::string& target, std::vector<unsigned char>& data);

private:
    const std::vector<std::string>& Targets();
    // The offered URI list; false when none is offered or it cannot be read.
    bool UriList(std::vector<unsigned char>& list);
    // One offered target's bytes, from what is kept when data is kept.
    bool ReadTarget(const std::string& target, std::vector<unsigned char>& data);

    TlDataOffer* m_pOffer;
    TlClipboard* m_pClipboard;
    bool m_keepTargets = false;
    bool m_keepData = false;
    bool m_haveTargets = false;
    bool m_haveTypes = false;
    bool m_haveUriList = false;
    bool m_askedUriList = false;
    // Counts ForgetTargets calls: an answer asked for before one is not kept.
    uint64_t m_owners = 0;
    std::vector<unsigned char> m_uriList;
    // The file names of the kept URI list, once read from it (a drag's every motion asks).
    bool m_haveFileNames = false;
    bool m_fileNamesRead = false;
    std::vector<CString> m_fileNames;
    std::vector<std::string> m_targets;
    std::vector<std::string> m_types;
    // Kept reads: target, whether it was read, its bytes.
    std::map<std::string, std::pair<bool, std::vector<unsigned char>>> m_data;
};
