/*
 * Holds the flavour names and picks the general pasteboard for the process. GetGeneral hands out
 * the installed pasteboard, or an in-memory one when none is installed, so its callers need not
 * know which they use.
 */
#include "CktPasteboard.h"

#include "CktMemoryPasteboard.h"

#include <algorithm>

const char CktPasteboard::TypeString[] = "NSStringPboardType";
const char CktPasteboard::TypeTiff[] = "NSTIFFPboardType";
const char CktPasteboard::TypePdf[] = "NSPDFPboardType";
const char CktPasteboard::TypeFileNames[] = "NSFilenamesPboardType";
const char CktPasteboard::TypeUrl[] = "NSURLPboardType";

namespace {

CktPasteboard* g_pInstalledGeneralPasteboard = nullptr;

}  // namespace

CktPasteboard::~CktPasteboard() = default;

const std::vector<std::string>& CktPasteboard::GetSupportedImageTypes()
{
    // TIFF stands under two names, the fixed-format one and the uniform type, so either spelling
    // matches.
    static const std::vector<std::string> types = {"public.png",  TypeTiff,          "public.tiff",
                                                   "public.jpeg-2000", "public.jpeg", "com.compuserve.gif",
                                                   "com.microsoft.bmp", "com.microsoft.ico"};
    return types;
}

bool CktPasteboard::HasType(const std::string& type)
{
    const std::vector<std::string> types = GetTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

CktPasteboard* CktPasteboard::GetGeneral()
{
    // Built on the first call and kept until the process ends, so it keeps its content while
    // another is installed.
    static CktMemoryPasteboard processPasteboard;
    return g_pInstalledGeneralPasteboard != nullptr ? g_pInstalledGeneralPasteboard : &processPasteboard;
}

void CktPasteboard::InstallGeneral(CktPasteboard* pasteboard)
{
    g_pInstalledGeneralPasteboard = pasteboard;
}
