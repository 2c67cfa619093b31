// A window's toolbar: items made by its delegate from identifiers, the standard items
// (separator, spaces, fonts, colours, print, customize), a size mode (2 is small), the
// validation of its items and, when it allows it, the user's customization: a palette opened
// from the toolbar's context menu or its customize item. The toolbars of one identifier share
// what the user chooses.
#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class TlActionTarget;
class TlToolbar;
class TlToolbarCustomizationPalette;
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
    // The user changed the items or the size mode of an autosaving toolbar.
    virtual void ToolbarConfigurationDidChange(TlToolbar*) {}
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
    // The actions of the customize and print items.
    static const char* const kCustomizeAction;
    static const char* const kPrintAction;
    enum { kSizeModeDefault = 0, kSizeModeRegular = 1, kSizeModeSmall = 2 };

    explicit TlToolbar(std::string identifier);
    virtual ~TlToolbar();
    TlToolbar(const TlToolbar&) = delete;
    TlToolbar& operator=(const TlToolbar&) = delete;

    const std::string& GetIdentifier() const { return m_identifier; }
    void SetDelegate(TlToolbarDelegate* delegate) { m_delegate = delegate; }
    TlToolbarDelegate* GetDelegate() const { return m_delegate; }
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
    // Moves an item, keeping it, to the index it has afterwards.
    void MoveItem(size_t from, size_t to);
    std::vector<std::string> GetItemIdentifiers() const;
    // Replaces the items with the ones named, in order; names the delegate gives no item for are
    // left out, and so are repeats of an item other than the separator and the spaces.
    void SetItemIdentifiers(const std::vector<std::string>& identifiers);
    // Whether an identifier may stand in the toolbar more than once.
    static bool IsRepeatable(const std::string& identifier);
    // Whether the identifier may be added: it is repeatable or not yet in the toolbar.
    bool CanInsert(const std::string& identifier) const;
    // An item made for the palette: a standard item or the delegate's; null when neither gives one.
    std::unique_ptr<TlToolbarItem> NewPaletteItem(const std::string& identifier);

    // Opens the customization palette over the toolbar's window; false when the toolbar does not
    // allow customization.
    bool RunCustomizationPalette();
    TlToolbarCustomizationPalette* GetCustomizationPalette() const { return m_palette.get(); }
    void CloseCustomizationPalette();
    // After a change by the user: the autosaving delegate is told, and the other toolbars of
    // the same identifier take the same items and size mode.
    void ConfigurationDidChange();
    const std::vector<std::unique_ptr<TlToolbarItem>>& GetItems() const { return m_items; }
    TlToolbarItem* FindItem(const std::string& identifier) const;
    // Every item validates itself.
    void ValidateVisibleItems();
    GtkWidget* GetWidget() const { return m_widget; }
    // Insertions and removals so far.
    unsigned GetChangeCount() const { return m_changes; }

private:
    std::unique_ptr<TlToolbarItem> MakeStandardItem(const std::string& identifier);
    // A standard item or the delegate's; null when neither gives one.
    std::unique_ptr<TlToolbarItem> MakeItem(const std::string& identifier, bool willBeInserted);
    void RemoveAllItems();
    struct Signals;

    std::string m_identifier;
    TlToolbarDelegate* m_delegate = nullptr;
    TlActionTarget* m_defaultTarget = nullptr;
    bool m_allowsCustomization = false;
    bool m_autosaves = false;
    int m_sizeMode = kSizeModeDefault;
    std::vector<std::unique_ptr<TlToolbarItem>> m_items;
    GtkWidget* m_widget = nullptr;
    unsigned m_changes = 0;
    std::unique_ptr<TlToolbarCustomizationPalette> m_palette;
};
