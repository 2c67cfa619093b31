// Special folders of the user, found as the XDG base and user folders.
#pragma once

#include <Carbon/FSRef.h>
#include <CoreFoundation/CFBase.h>

#include <cstdint>

typedef int16_t OSErr;
typedef uint32_t OSType;

// Domains: only the user's folders are served.
inline constexpr int16_t kUserDomain = -32763;

// Folder kinds, four-character codes.
inline constexpr OSType kDocumentsFolderType = 0x646F6373;         // 'docs': XDG_DOCUMENTS_DIR, ~/Documents
inline constexpr OSType kPictureDocumentsFolderType = 0x70646F63;  // 'pdoc': XDG_PICTURES_DIR, ~/Pictures
inline constexpr OSType kApplicationSupportFolderType = 0x61737570; // 'asup': $XDG_DATA_HOME, ~/.local/share
inline constexpr OSType kTemporaryFolderType = 0x74656D70;         // 'temp': $TMPDIR, /tmp

// The folder of a kind in a domain. When it does not exist it is created (with any missing
// folder above it, private to the user) if createFolder is set; otherwise fnfErr (-43). A kind or
// domain that is not served, or no home folder, is fnfErr too.
OSErr FSFindFolder(int16_t domain, OSType folderType, Boolean createFolder, FSRef* foundRef);
