#include "FileSystemItem.h"

#include "CktPathUtilities.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace FileSystemItemNames {

std::string Standardized(const CString& path)
{
    std::string text = path.GetUTF8();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace FileSystemItemNames

FileSystemItem* FileSystemItem::FileSystemRoot()
{
    static FileSystemItem root(CString(u"/"));
    return &root;
}

FileSystemItem::FileSystemItem(const CString& path) : m_path(path)
{
}

FileSystemItem::~FileSystemItem() = default;

bool FileSystemItem::ItemExists() const
{
    struct stat info {};
    return lstat(m_path.GetUTF8().c_str(), &info) == 0;
}

bool FileSystemItem::IsFolder() const
{
    struct stat info {};
    return stat(m_path.GetUTF8().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystemItem::IsImageExtension(const CString& path)
{
    const std::string text = path.GetUTF8();
    const size_t dot = text.rfind('.');
    const size_t slash = text.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = text.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::toupper(c); });
    static const char* const types[] = {"PNG", "TIFF", "TIF", "JPG", "JPEG", "JPE", "GIF", "BMP", "ICO"};
    return std::any_of(std::begin(types), std::end(types), [&](const char* type) { return extension == type; });
}

bool FileSystemItem::IsImageFile() const
{
    struct stat info {};
    return lstat(m_path.GetUTF8().c_str(), &info) == 0 && S_ISREG(info.st_mode) && IsImageExtension(m_path);
}

void FileSystemItem::List()
{
    m_children.clear();
    m_childFolders.clear();
    m_listed = false;
    if (!IsFolder())
        return;
    DIR* folder = opendir(m_path.GetUTF8().c_str());
    if (folder == nullptr)
        return;
    m_listed = true;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        auto child = std::make_unique<FileSystemItem>(CktPathUtilities::AppendToPath(m_path, CString(name.c_str())));
        if (child->IsFolder())
            m_childFolders.push_back(child.get());
        m_children.push_back(std::move(child));
    }
    closedir(folder);
}

const std::vector<std::unique_ptr<FileSystemItem>>* FileSystemItem::GetChildren()
{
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
    if (FileSystemItemNames::Standardized(path) == FileSystemItemNames::Standardized(m_path))
        return this;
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
    if (m_listed)
        List();
}
