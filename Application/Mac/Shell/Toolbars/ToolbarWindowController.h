// The base of windows whose toolbar a description file in the bundle gives: the toolbar's
// identifier and class, the allowed and default items and, per item, its class, labels,
// tooltip, tag, picture or view with size limits, target, action, menu form and properties set
// by key. Targets, views and menu forms are named by key and looked up on the controller.
#pragma once

#include "OktToolbarItemValidator.h"

#include <AppKit/TlActionTarget.h>
#include <AppKit/TlPropertyList.h>
#include <AppKit/TlToolbar.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GdkPixbuf GdkPixbuf;

class ToolbarWindowController : public TlToolbarDelegate, public OktToolbarItemValidator, public TlActionTarget {
public:
    ToolbarWindowController();
    ~ToolbarWindowController() override;
    ToolbarWindowController(const ToolbarWindowController&) = delete;
    ToolbarWindowController& operator=(const ToolbarWindowController&) = delete;

    // The description's name without its extension; none here.
    virtual std::string ToolbarConfigFile() const { return {}; }
    // The window has loaded: the toolbar is built.
    virtual void WindowDidLoad();
    void SetupToolbar();
    TlToolbar* GetToolbar() const { return m_toolbar.get(); }
    // Null without a description or without the item's attributes.
    const TlPropertyList* CustomClassAttributesForItem(TlToolbarItem* item) const;
    const std::vector<std::string>& GetAllowedItems() const { return m_allowedToolbarItems; }
    const std::vector<std::string>& GetDefaultItems() const { return m_defaultToolbarItems; }
    bool HasMissedTargets() const { return m_missedTargets; }
    // Looks again for the targets that were missing when their items were made.
    void RedoTargets();

    // Key-value lookup of outlets: empty for an unknown key.
    virtual std::any ValueForKey(const std::string& key);
    // A picture of the bundle (Images/<name>.png), else of the icon theme; null when neither
    // has it. A new reference.
    static GdkPixbuf* ImageNamed(const std::string& name);
    // Item and toolbar classes by name, for descriptions that name them.
    using ItemFactory = std::function<std::unique_ptr<TlToolbarItem>(const std::string& identifier)>;
    using ToolbarFactory = std::function<std::unique_ptr<TlToolbar>(const std::string& identifier)>;
    static void RegisterItemClass(const std::string& name, ItemFactory factory);
    static void RegisterToolbarClass(const std::string& name, ToolbarFactory factory);
    // The platform's identifier of a standard item's name; other names unchanged.
    static std::string StandardIdentifier(const std::string& name);
    // Builds the toolbar from a description instead of the bundle's file.
    void SetupToolbarFromDescription(const TlPropertyList& description);
    // The preference keys under which a toolbar's items and size mode are kept.
    static std::string ItemsPreferenceKey(const std::string& toolbarIdentifier);
    static std::string SizeModePreferenceKey(const std::string& toolbarIdentifier);
    // The print item's action: prints the window's document; false here.
    virtual bool PrintDocument() { return false; }

    // TlToolbarDelegate
    std::vector<std::string> ToolbarAllowedItemIdentifiers(TlToolbar* toolbar) override;
    std::vector<std::string> ToolbarDefaultItemIdentifiers(TlToolbar* toolbar) override;
    std::unique_ptr<TlToolbarItem> ToolbarItemForItemIdentifier(TlToolbar* toolbar, const std::string& identifier,
                                                                bool willBeInserted) override;
    // The print item prints the window's document.
    void ToolbarWillAddItem(TlToolbar*, TlToolbarItem* item) override;
    void ToolbarDidRemoveItem(TlToolbar*, TlToolbarItem*) override {}
    // The user's arrangement is kept in the preferences under the toolbar's identifier.
    void ToolbarConfigurationDidChange(TlToolbar* toolbar) override;

    // OktToolbarItemValidator
    bool ValidateToolbarItem(TlToolbarItem*) override { return true; }
    // TlActionTarget
    bool PerformAction(const std::string&, int) override { return false; }

protected:
    // The toolbar's place in the window, once it is built.
    virtual void ToolbarDidLoad(TlToolbar*) {}

private:
    TlActionTarget* TargetForKey(const std::string& key);
    // The arrangement kept for the toolbar's identifier, when there is one.
    void RestoreConfiguration();

    class PrintTarget : public TlActionTarget {
    public:
        explicit PrintTarget(ToolbarWindowController* controller) : m_controller(controller) {}
        bool PerformAction(const std::string& action, int) override
        {
            return action == TlToolbar::kPrintAction && m_controller->PrintDocument();
        }

    private:
        ToolbarWindowController* m_controller;
    };
    PrintTarget m_printTarget{this};

    TlPropertyList m_toolbarItemsDict;
    std::vector<std::string> m_allowedToolbarItems;
    std::vector<std::string> m_defaultToolbarItems;
    std::unique_ptr<TlToolbar> m_toolbar;
    bool m_missedTargets = false;
};
