/*
 * Reads a folder tree from the disk on demand and keeps what it read. The child getters go through
 * GetChildren, which calls List until a listing succeeds; List fills the sorted m_children, which
 * own the items, and m_childFolders, plain pointers to some of them. Each child points back to its
 * parent, and IsOnPath climbs these links to recognise a folder that leads back up the tree.
 * Listing an item again destroys the items below it, so pointers to them must not be kept across
 * RefreshChildren.
 */
#include "FileSystemItem.h"

#include "CktPathUtilities.h"

#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace FileSystemItemNames {

// Drops trailing slashes only: "/a/b//" becomes "/a/b" and "/" stays. Links, ".." and doubled
// slashes inside the path are left as they are.
std::string Standardized(const CString& path)
{
    std::string text = path.GetUTF8();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Whether the path lies in the folder of the given path or is that folder.
bool IsWithin(const std::string& path, const std::string& folder)
{
    if (path.compare(0, folder.size(), folder) != 0)
        return false;
    // The character after the shared start decides: "/a/bc" is not within "/a/b". The root needs
    // its own case, since its path already ends in the slash.
    return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}

std::atomic<uint64_t> foldersRead{0};

}  // namespace FileSystemItemNames

FileSystemItem* FileSystemItem::FileSystemRoot()
{
    // Built at the first call and kept until the program ends; callers must not delete it.
    static FileSystemItem root(CString(u"/"));
    return &root;
}

FileSystemItem::FileSystemItem(const CString& path) : m_path(path)
{
}

FileSystemItem::FileSystemItem(const CString& path, const FileSystemItem* parent) : m_path(path), m_parent(parent)
{
}

FileSystemItem::~FileSystemItem() = default;

bool FileSystemItem::ItemExists() const
{
    // The link itself is examined, so a link whose target is missing still exists.
    struct stat info {};
    return lstat(m_path.GetUTF8().c_str(), &info) == 0;
}

bool FileSystemItem::IsFolder() const
{
    struct stat info {};
    return !m_loop && stat(m_path.GetUTF8().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystemItem::IsOnPath(const Identity& folder) const
{
    // List records an item's identities before it makes children, so the parents met on the way up
    // have theirs.
    for (const FileSystemItem* item = this; item != nullptr; item = item->m_parent) {
        for (const Identity& identity : item->m_pathIdentities)
            if (identity == folder)
                return true;
    }
    return false;
}

bool FileSystemItem::IsImageExtension(const CString& path)
{
    const std::string text = path.GetUTF8();
    const size_t dot = text.rfind('.');
    const size_t slash = text.rfind('/');
    // A dot in a folder's name is no extension: in "/a.b/c" the dot at 2 comes before the last
    // slash at 4. A name such as ".png" does count.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = text.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::toupper(c); });
    static const char* const types[] = {"PNG", "TIFF", "TIF", "JPG", "JPEG", "JPE", "GIF", "BMP", "ICO"};
    return std::any_of(std::begin(types), std::end(types), [&](const char* type) { return extension == type; });
}

uint64_t FileSystemItem::FoldersRead()
{
    return FileSystemItemNames::foldersRead;
}

bool FileSystemItem::IsImageFile() const
{
    struct stat info {};
    return lstat(m_path.GetUTF8().c_str(), &info) == 0 && S_ISREG(info.st_mode) && IsImageExtension(m_path);
}

void FileSystemItem::List()
{
    // Everything is emptied first, so a listing that fails leaves an unlisted item, and the next
    // GetChildren tries again.
    m_children.clear();
    m_childFolders.clear();
    m_listed = false;
    m_pathIdentities.clear();
    const std::string path = m_path.GetUTF8();
    struct stat info {};
    if (m_loop || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    m_pathIdentities.push_back({uint64_t(info.st_dev), uint64_t(info.st_ino)});
    if (m_parent == nullptr) {
        // The folders above the top of the tree on the disk, each found through "..", up to
        // the folder that is its own parent.
        std::string above = path;
        // For "/a/b" this adds the identities of "/a" and "/", then stops, because ".." of "/" is
        // "/" again.
        for (;;) {
            above += "/..";
            struct stat parent {};
            if (stat(above.c_str(), &parent) != 0)
                break;
            const Identity identity{uint64_t(parent.st_dev), uint64_t(parent.st_ino)};
            if (identity == m_pathIdentities.back())
                break;
            m_pathIdentities.push_back(identity);
        }
    }
    DIR* folder = opendir(path.c_str());
    // A folder that exists but may not be read ends here, still unlisted, so its children are null
    // instead of an empty list.
    if (folder == nullptr)
        return;
    m_listed = true;
    ++FileSystemItemNames::foldersRead;
    // By the case-folded name, then by the name itself, whatever order the disk keeps them in.
    std::vector<std::pair<std::string, std::string>> names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // A name that is no UTF-8 is folded as its readable part.
        gchar* valid = g_utf8_make_valid(name.c_str(), static_cast<gssize>(name.size()));
        gchar* folded = g_utf8_casefold(valid, -1);
        // The folded name leads and the exact one decides between equals, so "a", "B" and "A" sort
        // as "A", "a", "B". The path is later built from the unchanged name.
        names.emplace_back(folded, name);
        g_free(folded);
        g_free(valid);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    for (const auto& [folded, name] : names) {
        std::unique_ptr<FileSystemItem> child(new FileSystemItem(CktPathUtilities::AppendToPath(m_path, CString(name.c_str())), this));
        struct stat childInfo {};
        // Links are followed, so a link to a folder counts as one; a broken link stays a plain
        // child.
        if (stat(child->m_path.GetUTF8().c_str(), &childInfo) == 0 && S_ISDIR(childInfo.st_mode)) {
            // A looping child remains among the children but can never be listed, which keeps a
            // walk down the tree finite.
            if (IsOnPath({uint64_t(childInfo.st_dev), uint64_t(childInfo.st_ino)}))
                child->m_loop = true;
            else
                m_childFolders.push_back(child.get());
        }
        // Moving the owner does not move the item, so the pointer in m_childFolders stays good.
        m_children.push_back(std::move(child));
    }
}

const std::vector<std::unique_ptr<FileSystemItem>>* FileSystemItem::GetChildren()
{
    // A failed listing is not remembered, so each call reads the disk again until one succeeds.
    if (!m_listed)
        List();
    return m_listed ? &m_children : nullptr;
}

const std::vector<FileSystemItem*>* FileSystemItem::GetChildFolders()
{
    if (GetChildren() == nullptr || m_childFolders.empty())
        return nullptr;
    return &m_childFolders;
}

FileSystemItem* FileSystemItem::GetChildAt(size_t index)
{
    const auto* children = GetChildren();
    return children != nullptr && index < children->size() ? (*children)[index].get() : nullptr;
}

FileSystemItem* FileSystemItem::GetChildFolderAt(size_t index)
{
    const auto* folders = GetChildFolders();
    return folders != nullptr && index < folders->size() ? (*folders)[index] : nullptr;
}

int FileSystemItem::NumberOfChildren()
{
    const auto* children = GetChildren();
    return children != nullptr ? static_cast<int>(children->size()) : -1;
}

int FileSystemItem::NumberOfChildFolders()
{
    if (GetChildren() == nullptr)
        return -1;
    return static_cast<int>(m_childFolders.size());
}

FileSystemItem* FileSystemItem::ChildWithPath(const CString& path)
{
    const std::string wanted = FileSystemItemNames::Standardized(path);
    const std::string own = FileSystemItemNames::Standardized(m_path);
    // Paths are compared as text. Seeking "/usr/lib" from "/" lists "/" and "/usr", while "/bin"
    // is passed over unread.
    if (wanted == own)
        return this;
    // Only a folder whose path leads to the one sought is listed.
    if (!FileSystemItemNames::IsWithin(wanted, own))
        return nullptr;
    const auto* children = GetChildren();
    if (children == nullptr)
        return nullptr;
    for (const auto& child : *children) {
        if (FileSystemItem* found = child->ChildWithPath(path))
            return found;
    }
    return nullptr;
}

void FileSystemItem::RefreshChildren()
{
    // The children are new items afterwards, and their own folders are read again when asked for.
    if (m_listed)
        List();
}
