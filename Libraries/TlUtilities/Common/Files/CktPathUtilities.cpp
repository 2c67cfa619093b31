/*
 * Handles paths as text with '/' as separator, and asks SECFileSystem or the platform when the
 * disk matters. The small helpers at the top view a CString as UTF-16 units, and the slash, quote,
 * space and extension functions build on them. The unique-name functions clean a name first and
 * then probe the disk with rising numbers. Relative paths are made by splitting both sides into
 * components and comparing these from the root down.
 */
#include "CktPathUtilities.h"

#include "CAtlList.h"
#include "CFileStatus.h"
#include "CktStringUtilities.h"
#include "SECFileSystem.h"

#include <Carbon/Folders.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The view points into the text's own buffer. It is valid only while that CString lives unchanged,
// so callers fetch it again after a write.
std::u16string_view PathUtilitiesUnits(const CString& text)
{
    return std::u16string_view(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
}

bool PathUtilitiesEndsWith(const CString& text, char16_t unit)
{
    std::u16string_view units = PathUtilitiesUnits(text);
    return !units.empty() && units.back() == unit;
}

// The path without trailing '/' characters; the root stays "/".
std::u16string_view PathUtilitiesTrimmed(std::u16string_view path)
{
    while (path.size() > 1 && path.back() == u'/')
        path.remove_suffix(1);
    return path;
}

// Whether path is folder or lies inside it, comparing whole components by their text.
bool PathUtilitiesIsInside(std::u16string_view path, std::u16string_view folder)
{
    // For a path shorter than folder, substr gives the whole path and the comparison fails. Past
    // this line path is at least as long as folder.
    if (path.substr(0, folder.size()) != folder)
        return false;
    // The unit after the prefix must be a separator: "/ab" starts with "/a" but is not inside it.
    // A folder ending in '/' already brings its separator. The size test comes first so that the
    // index stays in range.
    return path.size() == folder.size() || (!folder.empty() && folder.back() == u'/') || path[folder.size()] == u'/';
}

// "Map" with 2 gives "Map (2)".
CString PathUtilitiesNumbered(const CString& name, int n)
{
    std::string suffix = " (" + std::to_string(n) + ")";
    return name + CString(suffix.c_str());
}

}  // namespace

bool CktPathUtilities::IsAbsoluteFilename(const CString& path)
{
    std::u16string_view units = PathUtilitiesUnits(path);
    return !units.empty() && units.front() == u'/';
}

// An empty path stays empty; a slash there would turn "nothing" into the root folder.
void CktPathUtilities::AssureTrailingSlash(CString* path)
{
    if (path && !path->IsEmpty() && !PathUtilitiesEndsWith(*path, u'/'))
        *path += u'/';
}

// Takes off one slash at most, and a lone "/" becomes empty. Callers that must keep the root check
// the length first.
void CktPathUtilities::StripTrailingSlash(CString* path)
{
    if (path && PathUtilitiesEndsWith(*path, u'/'))
        *path = path->Left(static_cast<unsigned>(path->GetLength() - 1));
}

// With an empty path the result is just the name, as no slash is put in front of it.
CString CktPathUtilities::AppendToPath(const CString& path, const CString& name)
{
    CString result(path);
    AssureTrailingSlash(&result);
    result += name;
    return result;
}

// A source that counts as blank empties the target instead of becoming a folder named by spaces.
void CktPathUtilities::AssignDirString(const CString& source, CString& target)
{
    if (CktStringUtilities::IsBlank(source)) {
        target = CString();
        return;
    }
    target = source;
    AssureTrailingSlash(&target);
}

// Turns each backslash into '/' and then treats the end as asked; with kKeepTrailingChar the end
// stays as it is.
CString CktPathUtilities::NormalizedPath(const CString& path, TrailingCharTreatment treatment)
{
    CString result(path);
    std::u16string_view units = PathUtilitiesUnits(result);
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\\') {
            result.SetAt(static_cast<int>(i), u'/');
            // Writing to the text may move its buffer, so the view is taken anew. The length is
            // unchanged and the index still fits.
            units = PathUtilitiesUnits(result);
        }
    }
    if (treatment == kRemoveTrailingChar)
        StripTrailingSlash(&result);
    else if (treatment == kEnsureTrailingChar)
        AssureTrailingSlash(&result);
    return result;
}

void CktPathUtilities::QuotePath(CString& path)
{
    path = CString(_T("\"")) + path + CString(_T("\""));
}

bool CktPathUtilities::UnquotePath(CString& path)
{
    std::u16string_view units = PathUtilitiesUnits(path);
    // At least two units are needed, since a single quote mark would pass as both first and last.
    if (units.size() < 2 || units.front() != u'"' || units.back() != u'"')
        return false;
    path = path.Mid(1, static_cast<unsigned>(units.size() - 2));
    return true;
}

// Looks for the space character alone; tabs and line breaks stay. A text of nothing but spaces
// becomes empty.
void CktPathUtilities::StripLeadingSpace(CString* text)
{
    if (!text)
        return;
    std::u16string_view units = PathUtilitiesUnits(*text);
    size_t first = units.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        *text = CString();
    else if (first > 0)
        *text = text->Mid(static_cast<unsigned>(first));
}

void CktPathUtilities::StripTrailingSpace(CString* text)
{
    if (!text)
        return;
    std::u16string_view units = PathUtilitiesUnits(*text);
    size_t last = units.find_last_not_of(u' ');
    if (last == std::u16string_view::npos)
        *text = CString();
    else if (last + 1 < units.size())
        *text = text->Left(static_cast<unsigned>(last + 1));
}

// A plain comparison of the ending, ignoring case. The dot matters only if the caller passes it:
// "roadmap" has the extension "map" but not ".map".
bool CktPathUtilities::HasExtension(const CString& path, const CString& extension)
{
    int length = path.GetLength();
    int extensionLength = extension.GetLength();
    if (extensionLength > length)
        return false;
    return path.Right(static_cast<unsigned>(extensionLength)).CompareNoCase(extension) == 0;
}

// The extension is appended as given, so it must bring its own dot. With ".x", "/a.b/c" has its
// last dot before the last slash and becomes "/a.b/c.x", while "/a/c.t" becomes "/a/c.x".
CString CktPathUtilities::ReplaceExtension(const CString& path, const CString& extension)
{
    std::u16string_view units = PathUtilitiesUnits(path);
    size_t dot = units.rfind(u'.');
    size_t slash = units.rfind(u'/');
    // Only a '.' in the last component starts an extension.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
        return path + extension;
    return path.Left(static_cast<unsigned>(dot)) + extension;
}

// An empty name passes here; IsValidFolderName adds the test for that.
bool CktPathUtilities::DoesFilenameUseOnlyValidCharacters(const CString& name)
{
    return PathUtilitiesUnits(name).find_first_of(u"/:") == std::u16string_view::npos;
}

bool CktPathUtilities::IsValidFolderName(const CString& name)
{
    return !name.IsEmpty() && DoesFilenameUseOnlyValidCharacters(name);
}

// Despite the name, a listed character is replaced by '.', which keeps the length and lets the
// index run on.
void CktPathUtilities::RemoveCharsFromFilename(CString& name, const CString& characters)
{
    std::u16string_view set = PathUtilitiesUnits(characters);
    std::u16string_view units = PathUtilitiesUnits(name);
    for (size_t i = 0; i < units.size(); ++i) {
        if (set.find(units[i]) != std::u16string_view::npos) {
            name.SetAt(static_cast<int>(i), u'.');
            units = PathUtilitiesUnits(name);
        }
    }
}

// Line breaks go first, then the separators: "a/b:c" becomes "a.b.c".
void CktPathUtilities::RemoveInvalidCharsFromFilename(CString& name)
{
    name = CktStringUtilities::RemoveCRLF(name);
    RemoveCharsFromFilename(name, CString(_T("/:")));
}

void CktPathUtilities::RemoveInvalidCharsFromFolderName(CString& name)
{
    RemoveInvalidCharsFromFilename(name);
}

CString CktPathUtilities::GetLowercaseLongPath(const CString& path)
{
    CString lower(path);
    lower.MakeLower();
    return lower;
}

CString CktPathUtilities::ShortenFilename(const CString& path, int /*length*/)
{
    return path;
}

// A path outside base comes back unchanged, and one equal to base gives an empty text. "/a/b"
// under "/a" gives "b": start moves from 2 to 3 to skip the slash. The comparison is by text, so
// "." and ".." are not resolved here.
CString CktPathUtilities::AbsoluteToRelativeFilename(const CString& path, const CString& base)
{
    std::u16string_view units = PathUtilitiesUnits(path);
    std::u16string_view folder = PathUtilitiesUnits(base);
    if (folder.empty() || !PathUtilitiesIsInside(units, folder))
        return path;
    size_t start = folder.size();
    if (start < units.size() && units[start] == u'/')
        ++start;
    return path.Mid(static_cast<unsigned>(start));
}

// Unlike AbsoluteToRelativeFilename, this can climb out of the base folder with "..".
CString CktPathUtilities::CalcRelativePathname(CString target, CString baseFolder)
{
    return CreateRelativePathname(target, baseFolder);
}

CString CktPathUtilities::GetAbsolutePath(const CString& path)
{
    SECFileSystem fileSystem;
    return fileSystem.GetFullPathName(path);
}

CString CktPathUtilities::PathFromFilename(const CString& path)
{
    SECFileSystem fileSystem;
    return fileSystem.GetPath(path, true);
}

CString CktPathUtilities::FileWithExtensionFromFilename(const CString& path)
{
    SECFileSystem fileSystem;
    return fileSystem.GetFileName(path);
}

CString CktPathUtilities::FileWithoutExtensionFromFilename(const CString& path)
{
    SECFileSystem fileSystem;
    return fileSystem.GetBaseFileName(path);
}

// Both sides are made absolute first, so a relative and a full spelling of one file can match.
bool CktPathUtilities::AreFilenamesEqual(const CString& a, const CString& b)
{
    // File names are case-sensitive here: "Map" and "map" are two files.
    return GetAbsolutePath(a).Compare(GetAbsolutePath(b)) == 0;
}

// An absolute path ignores base.
CString CktPathUtilities::RelativeToAbsoluteFilename(const CString& path, const CString& base)
{
    return GetAbsolutePath(IsAbsoluteFilename(path) ? path : AppendToPath(base, path));
}

// The second test is needed because the existence test alone does not rule out a folder.
bool CktPathUtilities::FileNotDirectoryExists(const CString& path)
{
    SECFileSystem fileSystem;
    return fileSystem.FileExists(path) && !fileSystem.DirectoryExists(path);
}

// Both folders must exist. Trailing slashes are trimmed before the comparison, so "/a/" and "/a"
// count as the same folder, and a folder counts as inside itself. The texts are compared as given,
// without following symbolic links.
bool CktPathUtilities::IsSubFolder(const CString& folder, const CString& candidate)
{
    SECFileSystem fileSystem;
    if (folder.IsEmpty() || !fileSystem.DirectoryExists(folder) || !fileSystem.DirectoryExists(candidate))
        return false;
    return PathUtilitiesIsInside(PathUtilitiesTrimmed(PathUtilitiesUnits(candidate)),
                                 PathUtilitiesTrimmed(PathUtilitiesUnits(folder)));
}

// False also when the status cannot be read, so false does not prove that the file exists or can
// be written.
bool CktPathUtilities::IsFileReadOnly(const CString& path)
{
    SECFileSystem fileSystem;
    CFileStatus status;
    return fileSystem.GetFileStatus(path, status) && (status.m_attributes & CFileStatus::readOnly) != 0;
}

bool CktPathUtilities::MakeFileReadWrite(const CString& /*path*/)
{
    return false;
}

// True when the folder is there already or could be made; backslashes are accepted as separators.
bool CktPathUtilities::AssurePathExists(const CString& path)
{
    CString folder = NormalizedPath(path, kKeepTrailingChar);
    SECFileSystem fileSystem;
    return fileSystem.DirectoryExists(folder) || fileSystem.MakePath(folder);
}

// Asks without creating: a folder the system does not find gives an empty text.
CString CktPathUtilities::GetSpecialFolderPath(int folderType)
{
    FSRef folder;
    if (FSFindFolder(kUserDomain, static_cast<OSType>(folderType), false, &folder) != 0)
        return CString();
    return CString(folder.path.c_str());
}

CString CktPathUtilities::GetTempFolder()
{
    // Worked out once, on the first call, and kept for the life of the process; a later change of
    // the temporary folder is not noticed. "/tmp" stands in when the system names no folder or the
    // absolute form comes out empty.
    static const CString cache = [] {
        CString folder(_T("/tmp"));
        FSRef found;
        if (FSFindFolder(kUserDomain, kTemporaryFolderType, true, &found) == 0) {
            folder = CString(found.path.c_str());
            StripTrailingSlash(&folder);
        }
        CString absolute = GetAbsolutePath(NormalizedPath(folder, kRemoveTrailingChar));
        return absolute.IsEmpty() ? CString(_T("/tmp")) : absolute;
    }();
    CString result(cache);
    // GetTempFilename adds its own slash, so the result carries none at its end; the length test
    // keeps a lone "/" from becoming empty.
    if (result.GetLength() > 1)
        StripTrailingSlash(&result);
    return result;
}

CString CktPathUtilities::GetTempFilename(const CString& prefix)
{
    CString pattern = GetTempFolder() + CString(_T("/")) + prefix + CString(_T("XXXXXXXX"));
    std::string name = pattern.GetUTF8();
    // mkstemp overwrites the X characters in name and creates the file, which reserves the name.
    // The descriptor is not needed and is closed below, but the empty file stays on disk for the
    // caller to use or remove.
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return CString();
    ::close(fd);
    return CString(name.c_str());
}

// Returns the bare name, without the folder, and creates nothing. If "New" is taken, "New (2)" is
// tried next, then "New (3)".
CString CktPathUtilities::MakeFolderNameUnique(const CString& folder, const CString& name)
{
    SECFileSystem fileSystem;
    CString clean(name);
    RemoveInvalidCharsFromFilename(clean);
    CString prefix = folder + CString(_T("/"));
    if (!fileSystem.DirectoryExists(prefix + clean))
        return clean;
    for (int n = 2;; ++n) {
        CString candidate = PathUtilitiesNumbered(clean, n);
        if (!fileSystem.DirectoryExists(prefix + candidate))
            return candidate;
    }
}

CString CktPathUtilities::MakeNameUnique(const CString& folder, const CString& name, const CString& extension)
{
    if (folder.IsEmpty() || name.IsEmpty())
        return CString();
    SECFileSystem fileSystem;
    CString clean(name);
    RemoveInvalidCharsFromFilename(clean);
    // The extension is added again below, so it is cut here to avoid doubling. "Plan.txt" with
    // "txt" becomes "Plan"; if "Plan.txt" exists, the result is "Plan (2).txt". The extension is
    // passed without its dot, and a differing case counts as a different extension.
    if (fileSystem.GetExtension(clean) == extension)
        clean = fileSystem.GetBaseFileName(clean);
    CString prefix(folder);
    AssureTrailingSlash(&prefix);
    CString dotExtension = extension.IsEmpty() ? CString() : CString(_T(".")) + extension;
    CString candidate = clean + dotExtension;
    if (!fileSystem.FileExists(prefix + candidate))
        return candidate;
    for (int n = 2;; ++n) {
        candidate = PathUtilitiesNumbered(clean, n) + dotExtension;
        if (!fileSystem.FileExists(prefix + candidate))
            return candidate;
    }
}

// A path that is still free is returned untouched; otherwise a number goes between base name and
// extension, in the same folder.
CString CktPathUtilities::GetUniqueFilename(const CString& path)
{
    SECFileSystem fileSystem;
    if (!fileSystem.FileExists(path))
        return path;
    // A folder's path names the folder itself, not something inside it.
    CString item(path);
    while (item.GetLength() > 1 && PathUtilitiesEndsWith(item, u'/'))
        StripTrailingSlash(&item);
    CString folder = fileSystem.GetPath(item, true);
    AssureTrailingSlash(&folder);
    return folder + MakeNameUnique(folder, fileSystem.GetBaseFileName(item), fileSystem.GetExtension(item));
}

// Fills parts with the components of the absolute path, from the root down, replacing whatever the
// list held. "/a/./b/../c" gives "a" and "c". This works on the text alone, so the path need not
// exist.
void ExpandURLIntoPartsArray(const CString& path, CAtlList<CString, CElementTraits<CString>>* parts)
{
    if (!parts)
        return;
    parts->RemoveAll();
    std::string text = path.GetUTF8();
    if (text.empty() || text[0] != '/') {
        // With a null buffer getcwd allocates the result itself, hence the free below. If it
        // fails, the relative text is split as it stands.
        char* folder = ::getcwd(nullptr, 0);
        if (folder) {
            text = std::string(folder) + "/" + text;
            std::free(folder);
        }
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        std::string component = text.substr(start, end - start);
        start = end + 1;
        // Empty components come from doubled, leading or trailing slashes.
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            // At the root there is nothing to go up from, so a ".." there is dropped.
            if (!parts->IsEmpty())
                parts->RemoveTailNoReturn();
            continue;
        }
        parts->AddTail(CString(component.c_str()));
    }
}

// Target "/a/b/c" from "/a/d" shares one component, goes up once and gives "../b/c". Target "/a/b"
// from "/a" gives "./b", and two equal paths give ".".
CString CreateRelativePathname(const CString& target, const CString& baseFolder)
{
    CAtlList<CString, CElementTraits<CString>> targetParts;
    CAtlList<CString, CElementTraits<CString>> baseParts;
    ExpandURLIntoPartsArray(target, &targetParts);
    ExpandURLIntoPartsArray(baseFolder, &baseParts);

    size_t shared = 0;
    POSITION targetPosition = targetParts.GetHeadPosition();
    POSITION basePosition = baseParts.GetHeadPosition();
    // Stops at the first difference or at the end of either list, leaving targetPosition on the
    // first component that the result must still name.
    while (targetPosition && basePosition &&
           targetParts.GetAt(targetPosition).Compare(baseParts.GetAt(basePosition)) == 0) {
        ++shared;
        targetParts.GetNext(targetPosition);
        baseParts.GetNext(basePosition);
    }

    CString result;
    // shared cannot exceed the base count, as each step used up one base component, so the
    // unsigned difference does not wrap.
    size_t up = baseParts.GetCount() - shared;
    if (up == 0) {
        result = CString(_T("."));
    } else {
        for (size_t i = 0; i < up; ++i)
            result += CString(i == 0 ? _T("..") : _T("/.."));
    }
    for (; targetPosition; targetParts.GetNext(targetPosition))
        result += CString(_T("/")) + targetParts.GetAt(targetPosition);
    return result;
}
