// A window's toolbar: items made by its delegate from identifiers, the standard items
// (separator, spaces, fonts, colours, print, customize), a size mode (2 is small) and the
// validation of its items.
#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class TlActionTarget;
class TlToolbar;
class TlToolbarItem;

class TlToolbarDelegate {
public:
    virtual ~TlToolbarDelegate() = default;
    virtual std::vector<std::string> ToolbarAllowedItemIdentifiers(TlToolbar* toolbar) = 0;
    virtual std::vector<std::string> ToolbarDefaultItemIdentifiers(TlToolbar* toolbar) = 0;
    // Null leaves the item out.
    virtual std::unique_ptr<TlToolbarItem> ToolbarItemForItemIdentifier(TlToolbar* toolbar, const std::string& identifier,
                                                                        bool willBeInserted) = 0;
    virtual void ToolbarWillAddItem(TlToolbar* toolbar, TlToolbarItem* item) = 0;
    virtual void ToolbarDidRemoveItem(TlToolbar* toolbar, TlToolbarItem* item) = 0;
};

class TlToolbar {
public:
    static const char* const kSeparatorItemIdentifier;
    static const char* const kSpaceItemIdentifier;
    static const char* const kFlexibleSpaceItemIdentifier;
    static const char* const kShowColorsItemIdentifier;
    static const char* const kShowFontsItemIdentifier;
    static const char* const kCustomizeToolbarItemIdentifier;
    static const char* const kPrintItemIdentifier;
    enum { kSizeModeDefault = 0, kSizeModeRegular = 1, kSizeModeSmall = 2 };

    explicit TlToolbar(std::string identifier);
    virtual ~TlToolbar();
    TlToolbar(const TlToolbar&) = delete;
    TlToolbar& operator=(const TlToolbar&) = delete;

    const std::string& GetIdentifier() const { return m_identifier; }
    void SetDelegate(TlToolbarDelegate* delegate) { m_delegate = delegate; }
    void SetAllowsUserCustomization(bool allows) { m_allowsCustomization = allows; }
    bool AllowsUserCustomization() const { return m_allowsCustomization; }
    void SetAutosavesConfiguration(bool autosaves) { m_autosaves = autosaves; }
    bool AutosavesConfiguration() const { return m_autosaves; }
    virtual void SetSizeMode(int mode);
    int GetSizeMode() const { return m_sizeMode; }
    // Where items without a target send their actions.
    void SetDefaultTarget(TlActionTarget* target) { m_defaultTarget = target; }
    TlActionTarget* GetDefaultTarget() const { return m_defaultTarget; }

    // The delegate's default items, in order.
    void LoadDefaultItems();
    void InsertItemWithItemIdentifier(const std::string& identifier, size_t index);
    void RemoveItemAtIndex(size_t index);
    const std::vector<std::unique_ptr<TlToolbarItem>>& GetItems() const { return m_items; }
    TlToolbarItem* FindItem(const std::string& identifier) const;
    // Every item validates itself.
    void ValidateVisibleItems();
    GtkWidget* GetWidget() const { return m_widget; }
    // Insertions and removals so far.
    unsigned GetChangeCount() const { return m_changes; }

private:
    std::unique_ptr<TlToolbarItem> MakeStandardItem(const std::string& identifier);

    std::string m_identifier;
    TlToolbarDelegate* m_delegate = nullptr;
    TlActionTarget* m_defaultTarget = nullptr;
    bool m_allowsCustomization = false;
    bool m_autosaves = false;
    int m_sizeMode = kSizeModeDefault;
    std::vector<std::unique_ptr<TlToolbarItem>> m_items;
    GtkWidget* m_widget = nullptr;
    unsigned m_changes = 0;
};
