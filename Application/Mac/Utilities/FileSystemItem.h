// One node of a folder tree read from the disk on demand: a file or folder whose entries are
// listed the first time they are asked for and kept until refreshed.
#pragma once

#include "CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class FileSystemItem {
public:
    // The shared item of "/".
    static FileSystemItem* FileSystemRoot();
    explicit FileSystemItem(const CString& path);
    ~FileSystemItem();
    FileSystemItem(const FileSystemItem&) = delete;
    FileSystemItem& operator=(const FileSystemItem&) = delete;

    const CString& GetPath() const { return m_path; }
    // Every entry, hidden ones too, by name as the Mac file system lists a folder: ignoring case,
    // then by the names' characters; null when the item is not an existing folder.
    const std::vector<std::unique_ptr<FileSystemItem>>* GetChildren();
    // The entries that are folders; null without children or without a sub-folder.
    const std::vector<FileSystemItem*>* GetChildFolders();
    FileSystemItem* GetChildAt(size_t index);
    FileSystemItem* GetChildFolderAt(size_t index);
    // -1 when the item is not a folder.
    int NumberOfChildren();
    // -1 when the item is not a folder or could not be listed; 0 without sub-folders.
    int NumberOfChildFolders();
    // The item itself or the first match depth first, listing folders as it goes.
    FileSystemItem* ChildWithPath(const CString& path);
    // Lists again what was listed before; nothing otherwise.
    void RefreshChildren();

    // A folder that is also one of the folders above it (a link back up the tree) is no folder
    // here: it is neither listed nor counted among the child folders.
    bool IsFolder() const;
    bool ItemExists() const;
    // A regular file (a link is not followed) with an extension the picture decoder reads.
    bool IsImageFile() const;
    static bool IsImageExtension(const CString& path);
    // How many times a folder's entries have been read, by every item: what a walk of a tree
    // costs.
    static uint64_t FoldersRead();

private:
    // The device and inode of a folder, following links.
    struct Identity {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    FileSystemItem(const CString& path, const FileSystemItem* parent);
    void List();
    // Whether the folder is this item's own or one on its path, up to "/".
    bool IsOnPath(const Identity& folder) const;

    CString m_path;
    const FileSystemItem* m_parent = nullptr;
    // Of a listed folder: its own identity first, then, for the item at the top of the tree,
    // those of the folders above it on the disk.
    std::vector<Identity> m_pathIdentities;
    bool m_loop = false;
    bool m_listed = false;
    std::vector<std::unique_ptr<FileSystemItem>> m_children;
    std::vector<FileSystemItem*> m_childFolders;
};
