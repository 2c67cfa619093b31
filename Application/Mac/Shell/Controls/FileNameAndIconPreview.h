// A file well: shows a file's icon and name, and takes a file from the Choose button's open
// dialog or dropped on it. Bound to a value, it writes the chosen path back; a value that stands
// for no, several or an inapplicable selection shows nothing and refuses drops.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;

class FileNameAndIconPreview {
public:
    enum DragOperation { kDragNone = 0, kDragLink = 1 };
    enum Marker { kNoSelection, kNotApplicable, kMultipleValues };

    // Each answer is optional: an empty function counts as not answered.
    struct Delegate {
        std::function<bool()> canChooseDirectories;
        std::function<bool()> canChooseFiles;
        // Extensions (without the dot); none or an empty list allows every file.
        std::function<std::vector<std::string>()> allowedFileTypes;
        std::function<void(int result)> openPanelDidEnd;
        // Sets the operation and answers true to decide the drag itself.
        std::function<bool(const std::vector<std::string>& paths, DragOperation& operation)> dragResult;
        std::function<bool()> shouldPrepareForDragOperation;
        std::function<bool()> shouldPerformDragOperation;
    };

    FileNameAndIconPreview();
    ~FileNameAndIconPreview();
    FileNameAndIconPreview(const FileNameAndIconPreview&) = delete;
    FileNameAndIconPreview& operator=(const FileNameAndIconPreview&) = delete;

    GtkWidget* GetWidget() const { return m_box; }
    void SetDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

    const std::string& GetFilePath() const { return m_filePath; }
    // A different path also sets the file's icon; an empty one shows none.
    void SetFilePath(const std::string& path);
    // The name the well shows: the path's last component.
    std::string GetShownName() const;

    // The binding of "filePath": the writer gets each path the user gives.
    void Bind(std::function<void(const std::string&)> writer);
    void Unbind();
    // The bound value changed.
    void ObservedValueChanged(const std::string& path);
    void ObservedValueChanged(Marker marker);
    bool HasBadSelection() const { return m_badSelection; }

    // What a drag of these paths would do; a drag the well takes is shown by a focus ring.
    DragOperation DragEntered(const std::vector<std::string>& paths);
    void DragExited();
    bool IsDragInProgress() const { return m_dragInProgress; }
    // The drop: the first path becomes the well's and is written back.
    bool PerformDrop(const std::vector<std::string>& paths);

    // The Choose button: an open dialog for one file or folder, as the delegate allows.
    void ChooseFile();
    // Runs the open dialog; tests put a stand-in here. Answers the chosen path, empty on Cancel.
    static std::function<std::string(GtkWidget* parent, bool directories, bool files, const std::vector<std::string>& types)> s_runChooser;

private:
    void Take(const std::string& path);
    std::vector<std::string> AllowedTypes() const;

    GtkWidget* m_box;
    GtkWidget* m_icon;
    GtkWidget* m_label;
    Delegate m_delegate;
    std::string m_filePath;
    std::function<void(const std::string&)> m_writer;
    bool m_dragInProgress = false;
    bool m_badSelection = false;
    // The drag over the well whose file names were asked for, and what the well makes of them.
    const void* m_motionContext = nullptr;
    std::optional<DragOperation> m_motionOperation;
    bool m_dropping = false;

    struct Signals;
    friend struct Signals;
};
