// Static operations on POSIX paths held in CString: joining and splitting, trailing slashes and
// quotes, valid names, relative and absolute forms, special and temporary folders, and unique
// names. The separator is '/' (NormalizedPath also turns '\' into '/'). Nothing throws.
#pragma once

#include "CString.h"

template <typename T>
class CElementTraits;
template <typename E, class ETraits>
class CAtlList;

class CktPathUtilities {
public:
    // What NormalizedPath does with a trailing '/'; any other value leaves it alone.
    enum TrailingCharTreatment : int {
        kRemoveTrailingChar = 0,
        kEnsureTrailingChar = 1,
        kKeepTrailingChar = 2
    };

    static bool IsAbsoluteFilename(const CString& path);
    // Appends '/' to a non-empty path that does not end in one.
    static void AssureTrailingSlash(CString* path);
    // Removes one trailing '/'.
    static void StripTrailingSlash(CString* path);
    // path, '/' unless path is empty or ends in one, then name.
    static CString AppendToPath(const CString& path, const CString& name);
    // target = source with a trailing '/' ensured; empty for a blank source.
    static void AssignDirString(const CString& source, CString& target);
    // Every '\' turned into '/', then the trailing '/' treated as selected (an empty path stays
    // empty).
    static CString NormalizedPath(const CString& path, TrailingCharTreatment treatment);
    static void QuotePath(CString& path);
    // Removes the enclosing '"' characters of a path of at least two; false when there are none.
    static bool UnquotePath(CString& path);
    // Remove every leading, respectively trailing, space (code 32 only).
    static void StripLeadingSpace(CString* text);
    static void StripTrailingSpace(CString* text);
    // Whether path ends with extension, regardless of case; the caller includes the '.' when it
    // wants it tested.
    static bool HasExtension(const CString& path, const CString& extension);
    // The path less the extension of its last component (from its last '.'), followed by
    // extension (which carries its own '.').
    static CString ReplaceExtension(const CString& path, const CString& extension);
    // Neither '/' nor ':'.
    static bool DoesFilenameUseOnlyValidCharacters(const CString& name);
    static bool IsValidFolderName(const CString& name);
    // Every character of the set becomes '.'.
    static void RemoveCharsFromFilename(CString& name, const CString& characters);
    // Line breaks removed, then '/' and ':' become '.'.
    static void RemoveInvalidCharsFromFilename(CString& name);
    static void RemoveInvalidCharsFromFolderName(CString& name);
    static CString GetLowercaseLongPath(const CString& path);
    // The path unchanged.
    static CString ShortenFilename(const CString& path, int length);
    // The rest of path after the folder base (without its leading '/') when path lies in base or
    // is base; otherwise path unchanged. Case-sensitive.
    static CString AbsoluteToRelativeFilename(const CString& path, const CString& base);
    // The relative path from baseFolder to target ("./m/x.txt", "../../x.txt"; "." for the same
    // folder); components compare regardless of case.
    static CString CalcRelativePathname(CString target, CString baseFolder);

    // The canonical absolute path (see SECFileSystem::GetFullPathName).
    static CString GetAbsolutePath(const CString& path);
    // The folder with its trailing separator.
    static CString PathFromFilename(const CString& path);
    static CString FileWithExtensionFromFilename(const CString& path);
    static CString FileWithoutExtensionFromFilename(const CString& path);
    // The absolute paths compare equal regardless of case.
    static bool AreFilenamesEqual(const CString& a, const CString& b);
    // The absolute path of path, taken relative to base unless it is absolute.
    static CString RelativeToAbsoluteFilename(const CString& path, const CString& base);
    static bool FileNotDirectoryExists(const CString& path);
    // Both are existing folders and candidate is folder or lies inside it (by its text, one whole
    // component at a time, case-sensitive).
    static bool IsSubFolder(const CString& folder, const CString& candidate);
    static bool IsFileReadOnly(const CString& path);
    // No effect; false.
    static bool MakeFileReadWrite(const CString& path);
    // True when the folder exists or could be created with every missing folder above it.
    static bool AssurePathExists(const CString& path);

    // The user's folder of a kind (a four-character code: 'docs', 'pdoc', 'asup' ...), not
    // created when missing; empty when there is none.
    static CString GetSpecialFolderPath(int folderType);
    // The temporary folder ($TMPDIR or /tmp, canonical, without a trailing '/'); found once per
    // process.
    static CString GetTempFolder();
    // Creates a new empty file in the temporary folder and answers its path; empty on failure.
    static CString GetTempFilename(const CString& prefix);
    // name cleaned of invalid characters, then "name (2)", "name (3)" ... until no folder of
    // that name is in folder.
    static CString MakeFolderNameUnique(const CString& folder, const CString& name);
    // A file name (not a path) not yet used in folder: name.extension, then
    // "name (2).extension" ...; empty when folder or name is empty.
    static CString MakeNameUnique(const CString& folder, const CString& name, const CString& extension);
    // path itself when nothing exists there, else a free path in the same folder
    // (/Maps/Plan (2).txt for /Maps/Plan.txt).
    static CString GetUniqueFilename(const CString& path);
};

// The relative path from the folder baseFolder to target; relative paths count from the
// working folder.
CString CreateRelativePathname(const CString& target, const CString& baseFolder);
// The components of a path from the root, "." and ".." applied; relative paths count from the
// working folder.
void ExpandURLIntoPartsArray(const CString& path, CAtlList<CString, CElementTraits<CString>>* parts);
