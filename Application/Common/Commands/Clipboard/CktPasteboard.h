// A pasteboard the clipboard engine writes and reads through: a list of typed flavours, each
// bytes or (for file names) a list of paths. The desktop's clipboard and drag pasteboards
// implement it in the window layer; an in-memory one serves where there is none.
#pragma once

#include "CString.h"

#include <string>
#include <vector>

struct CktPasteboardItem {
    std::string type;
    std::vector<unsigned char> data;
    std::vector<CString> fileNames;
};

class CktPasteboard {
public:
    // Type names of the flavours with a fixed format number.
    static const char TypeString[];
    static const char TypeTiff[];
    static const char TypePdf[];
    static const char TypeFileNames[];
    static const char TypeUrl[];
    // The picture types the program reads first, best first.
    static const std::vector<std::string>& GetSupportedImageTypes();

    CktPasteboard() = default;
    CktPasteboard(const CktPasteboard&) = delete;
    CktPasteboard& operator=(const CktPasteboard&) = delete;
    virtual ~CktPasteboard();

    // Replaces the whole content by the items, in their order; on failure the pasteboard keeps
    // what it held and the answer is false.
    virtual bool Write(const std::vector<CktPasteboardItem>& items) = 0;
    virtual std::vector<std::string> GetTypes() = 0;
    bool HasType(const std::string& type);
    // The flavour's bytes whole; false when it is not offered or could not be read whole.
    virtual bool ReadData(const std::string& type, std::vector<unsigned char>& data) = 0;
    virtual bool ReadFileNames(std::vector<CString>& fileNames) = 0;

    // The general pasteboard: the installed one, else an in-memory one of the process.
    static CktPasteboard* GetGeneral();
    // The caller keeps the pasteboard alive while it is installed; null restores the default.
    static void InstallGeneral(CktPasteboard* pasteboard);
};
