/*
 * Turns a property list into a working toolbar. SetupToolbarFromDescription stores the list, makes
 * the toolbar and becomes its delegate; ToolbarItemForItemIdentifier then makes single items from
 * the stored entries. Names in the list are resolved through ValueForKey, which derived windows
 * override to hand out their views, targets and menus. The user's arrangement is written to the
 * preferences by ToolbarConfigurationDidChange and read back by RestoreConfiguration. Targets that
 * can't be resolved yet are noted in m_missedTargets, and RedoTargets tries them again.
 */
#include "ToolbarWindowController.h"

#include "CString.h"
#include "DimmingPopUpButton.h"
#include "PopUpButtonToolbarItem.h"
#include "ResizingToolbar.h"
#include "ValidatingToolbarItem.h"

#include <AppKit/TlToolbarItem.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <map>

namespace {

// The table is made on first use, so classes can be registered even during static initialisation.
// It is shared by all controllers.
std::map<std::string, ToolbarWindowController::ItemFactory>& ToolbarItemClasses()
{
    static std::map<std::string, ToolbarWindowController::ItemFactory> classes = {
        {"ValidatingToolbarItem", [](const std::string& id) { return std::make_unique<ValidatingToolbarItem>(id); }},
        {"PopUpButtonToolbarItem", [](const std::string& id) { return std::make_unique<PopUpButtonToolbarItem>(id); }},
    };
    return classes;
}

std::map<std::string, ToolbarWindowController::ToolbarFactory>& ToolbarClasses()
{
    // A class name that isn't in this table gives a plain TlToolbar in
    // SetupToolbarFromDescription.
    static std::map<std::string, ToolbarWindowController::ToolbarFactory> classes = {
        {"ResizingToolbar", [](const std::string& id) { return std::make_unique<ResizingToolbar>(id); }},
    };
    return classes;
}

std::string ToolbarLocalized(const std::string& key)
{
    CFStringRef text = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), CString(key.c_str()).GetNativeString(),
                                                   CString("").GetNativeString(), nullptr);
    // Without a string the key itself is shown, so a label is not lost.
    if (text == nullptr)
        return key;
    std::string result = CString(text).GetUTF8();
    CFRelease(text);
    return result;
}

// Gives an empty path when the bundle has no such resource. A null folder means the top level of
// the resources.
std::string ToolbarResourcePath(const std::string& name, const char* type, const char* folder)
{
    CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), CString(name.c_str()).GetNativeString(),
                                                CString(type).GetNativeString(),
                                                folder != nullptr ? CString(folder).GetNativeString() : nullptr);
    if (path == nullptr)
        return {};
    std::string result = CString(path).GetUTF8();
    CFRelease(path);
    return result;
}

std::vector<std::string> ToolbarIdentifiers(const TlPropertyList& list)
{
    std::vector<std::string> identifiers;
    // Entries that aren't strings are dropped. The others keep their order, with standard names
    // translated.
    for (const TlPropertyList& item : list.GetItems())
        if (item.IsString())
            identifiers.push_back(ToolbarWindowController::StandardIdentifier(item.GetString()));
    return identifiers;
}

}  // namespace

ToolbarWindowController::ToolbarWindowController() = default;

ToolbarWindowController::~ToolbarWindowController()
{
    // The toolbar goes while the controller it knows as delegate and default target, and the print
    // target its items may use, still exist.
    m_toolbar.reset();
}

void ToolbarWindowController::WindowDidLoad()
{
    SetupToolbar();
}

std::string ToolbarWindowController::StandardIdentifier(const std::string& name)
{
    static const std::pair<const char*, const char*> kStandard[] = {
        {"NSToolbarSeparatorItemIdentifier", TlToolbar::kSeparatorItemIdentifier},
        {"NSToolbarSpaceItemIdentifier", TlToolbar::kSpaceItemIdentifier},
        {"NSToolbarFlexibleSpaceItemIdentifier", TlToolbar::kFlexibleSpaceItemIdentifier},
        {"NSToolbarShowColorsItemIdentifier", TlToolbar::kShowColorsItemIdentifier},
        {"NSToolbarShowFontsItemIdentifier", TlToolbar::kShowFontsItemIdentifier},
        {"NSToolbarCustomizeToolbarItemIdentifier", TlToolbar::kCustomizeToolbarItemIdentifier},
        {"NSToolbarPrintItemIdentifier", TlToolbar::kPrintItemIdentifier},
    };
    for (const auto& standard : kStandard)
        if (name == standard.first)
            return standard.second;
    return name;
}

void ToolbarWindowController::SetupToolbar()
{
    const std::string name = ToolbarConfigFile();
    const std::string path = name.empty() ? std::string() : ToolbarResourcePath(name, "plist", nullptr);
    TlPropertyList description = path.empty() ? TlPropertyList() : TlPropertyList::ReadFile(path);
    // An empty name, a missing resource and a file whose root is no dictionary all end here, with
    // the controller left as it was. A derived window has to override ToolbarConfigFile to get
    // past this point.
    if (!description.IsDictionary()) {
        std::fprintf(stderr, "-setupToolbar: Toolbar config file missing!\n");
        return;
    }
    SetupToolbarFromDescription(description);
}

void ToolbarWindowController::SetupToolbarFromDescription(const TlPropertyList& description)
{
    // The delegate methods answer from these three members, so they are filled before the toolbar
    // gets its delegate and its items.
    m_toolbarItemsDict = description;
    m_allowedToolbarItems = ToolbarIdentifiers(description.Get("allowedItemIdentifiers"));
    m_defaultToolbarItems = ToolbarIdentifiers(description.Get("defaultItemIdentifiers"));
    const std::string identifier = description.GetStringFor("toolbarIdentifier");
    const std::string className = description.GetStringFor("toolbarClass");
    const auto found = ToolbarClasses().find(className);
    m_toolbar = found != ToolbarClasses().end() ? found->second(identifier) : std::make_unique<TlToolbar>(identifier);
    m_toolbar->SetAllowsUserCustomization(true);
    m_toolbar->SetAutosavesConfiguration(true);
    m_toolbar->SetDelegate(this);
    m_toolbar->SetDefaultTarget(this);
    // Puts the items in, so the delegate and the default target must be set by now. ToolbarDidLoad
    // comes last and is handed a toolbar that is already filled.
    RestoreConfiguration();
    ToolbarDidLoad(m_toolbar.get());
}

std::string ToolbarWindowController::ItemsPreferenceKey(const std::string& toolbarIdentifier)
{
    // The identifier "Main" gives "Toolbar Main Items".
    return "Toolbar " + toolbarIdentifier + " Items";
}

std::string ToolbarWindowController::SizeModePreferenceKey(const std::string& toolbarIdentifier)
{
    return "Toolbar " + toolbarIdentifier + " Size Mode";
}

void ToolbarWindowController::RestoreConfiguration()
{
    const std::string identifier = m_toolbar->GetIdentifier();
    // A toolbar without an identifier has no key of its own and always starts with the default
    // items.
    CFPropertyListRef items = identifier.empty()
                                  ? nullptr
                                  : CFPreferencesCopyAppValue(CString(ItemsPreferenceKey(identifier).c_str()).GetNativeString(),
                                                              kCFPreferencesCurrentApplication);
    // Only a missing value brings the defaults. A stored empty array is an arrangement too and
    // leaves the toolbar empty.
    if (items == nullptr) {
        m_toolbar->LoadDefaultItems();
        return;
    }
    std::vector<std::string> identifiers;
    if (CFGetTypeID(items) == CFArrayGetTypeID()) {
        const auto* array = static_cast<CFArrayRef>(items);
        for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
            const void* value = CFArrayGetValueAtIndex(array, i);
            // Preferences can hold any type, so each value is checked before the cast and skipped
            // if it is no string.
            if (value != nullptr && CFGetTypeID(value) == CFStringGetTypeID())
                identifiers.push_back(CString(static_cast<CFStringRef>(value)).GetUTF8());
        }
    }
    CFRelease(items);
    m_toolbar->SetItemIdentifiers(identifiers);
    // The size mode comes after the items, so that a toolbar such as ResizingToolbar has items to
    // pass it on to.
    CFPropertyListRef sizeMode = CFPreferencesCopyAppValue(CString(SizeModePreferenceKey(identifier).c_str()).GetNativeString(),
                                                           kCFPreferencesCurrentApplication);
    if (sizeMode == nullptr)
        return;
    int32_t mode = 0;
    // A value of another type, a number that doesn't fit in 32 bits or an unknown mode is ignored,
    // and the toolbar keeps the mode it has.
    if (CFGetTypeID(sizeMode) == CFNumberGetTypeID() &&
        CFNumberGetValue(static_cast<CFNumberRef>(sizeMode), kCFNumberSInt32Type, &mode) &&
        (mode == TlToolbar::kSizeModeRegular || mode == TlToolbar::kSizeModeSmall))
        m_toolbar->SetSizeMode(mode);
    CFRelease(sizeMode);
}

void ToolbarWindowController::ToolbarConfigurationDidChange(TlToolbar* toolbar)
{
    const std::string identifier = toolbar->GetIdentifier();
    if (identifier.empty())
        return;
    // These strings own what the array is built from. The raw pointers are taken only once the
    // vector is complete, because growing it could move the strings, and it must live until
    // CFArrayCreate has retained them.
    std::vector<CString> names;
    for (const std::string& item : toolbar->GetItemIdentifiers())
        names.emplace_back(item.c_str());
    std::vector<const void*> values;
    for (const CString& name : names)
        values.push_back(name.GetNativeString());
    CFArrayRef items = CFArrayCreate(nullptr, values.data(), static_cast<CFIndex>(values.size()), &kCFTypeArrayCallBacks);
    CFPreferencesSetAppValue(CString(ItemsPreferenceKey(identifier).c_str()).GetNativeString(), items,
                             kCFPreferencesCurrentApplication);
    CFRelease(items);
    const int32_t mode = toolbar->GetSizeMode();
    CFNumberRef sizeMode = CFNumberCreate(kCFNumberSInt32Type, &mode);
    CFPreferencesSetAppValue(CString(SizeModePreferenceKey(identifier).c_str()).GetNativeString(), sizeMode,
                             kCFPreferencesCurrentApplication);
    CFRelease(sizeMode);
    // Writes both values out now, after the items and the mode are set, so they are stored
    // together.
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

void ToolbarWindowController::ToolbarWillAddItem(TlToolbar*, TlToolbarItem* item)
{
    // The print target turns the print action into PrintDocument, so a derived window needn't
    // handle that action in PerformAction.
    if (item->GetIdentifier() == TlToolbar::kPrintItemIdentifier)
        item->SetTarget(&m_printTarget);
}

const TlPropertyList* ToolbarWindowController::CustomClassAttributesForItem(TlToolbarItem* item) const
{
    if (!m_toolbarItemsDict.IsDictionary()) {
        std::fprintf(stderr, "-customClassAttributesForItem: mAllowedToolbarItems missing!\n");
        return nullptr;
    }
    // The result points into the stored description, so it is good only until another description
    // is set up.
    const TlPropertyList& attributes = m_toolbarItemsDict.Get(item->GetIdentifier()).Get("customClassAttributes");
    return attributes.IsDictionary() ? &attributes : nullptr;
}

std::vector<std::string> ToolbarWindowController::ToolbarAllowedItemIdentifiers(TlToolbar*)
{
    return m_allowedToolbarItems;
}

std::vector<std::string> ToolbarWindowController::ToolbarDefaultItemIdentifiers(TlToolbar*)
{
    return m_defaultToolbarItems;
}

std::any ToolbarWindowController::ValueForKey(const std::string&)
{
    return {};
}

// The cast matches exact types only, so ValueForKey must return a target as TlActionTarget* or
// ToolbarWindowController*. A pointer stored under the type of a derived class isn't recognised
// and gives null.
TlActionTarget* ToolbarWindowController::TargetForKey(const std::string& key)
{
    if (key == "self")
        return this;
    const std::any value = ValueForKey(key);
    if (const auto* target = std::any_cast<TlActionTarget*>(&value))
        return *target;
    if (const auto* controller = std::any_cast<ToolbarWindowController*>(&value))
        return *controller;
    return nullptr;
}

// Gives null, and so no item, when the description has no entry for the identifier, when the named
// view is missing or when the picture can't be found. The custom properties are set before the
// view, because the size step below asks a pop-up item for its button.
std::unique_ptr<TlToolbarItem> ToolbarWindowController::ToolbarItemForItemIdentifier(TlToolbar*, const std::string& identifier,
                                                                                     bool)
{
    const TlPropertyList& entry = m_toolbarItemsDict.Get(identifier);
    if (!entry.IsDictionary())
        return nullptr;
    std::unique_ptr<TlToolbarItem> item;
    const auto custom = ToolbarItemClasses().find(entry.GetStringFor("customClass"));
    // A missing or unregistered class name gives a plain item, whose custom attributes are then
    // not applied.
    if (custom != ToolbarItemClasses().end()) {
        item = custom->second(identifier);
        const TlPropertyList& attributes = entry.Get("customClassAttributes");
        for (const std::string& key : attributes.GetKeys()) {
            const TlPropertyList& path = attributes.Get(key);
            if (!path.IsString())
                continue;
            // The text names what to look up and is not the value itself: "popupButton" set to
            // "zoomMenu" hands the item whatever ValueForKey("zoomMenu") returns. "self" stands
            // for the controller.
            const std::any value = path.GetString() == "self" ? std::any(this) : ValueForKey(path.GetString());
            item->SetValueForKey(key, value);
        }
    } else {
        item = std::make_unique<TlToolbarItem>(identifier);
    }
    // Keys absent from the entry leave the item's own defaults in place.
    if (entry.Has("label"))
        item->SetLabel(ToolbarLocalized(entry.GetStringFor("label")));
    if (entry.Has("paletteLabel"))
        item->SetPaletteLabel(ToolbarLocalized(entry.GetStringFor("paletteLabel")));
    if (entry.Has("toolTip"))
        item->SetToolTip(ToolbarLocalized(entry.GetStringFor("toolTip")));
    if (entry.Get("tag").IsNumber())
        item->SetTag(static_cast<int>(entry.Get("tag").GetInteger()));

    const std::string content = entry.GetStringFor("itemContent");
    // Decides how itemContent is read: as the key of a widget here, as the name of a picture
    // otherwise.
    if (entry.GetStringFor("settingSelector") == "setView:") {
        const std::any value = ValueForKey(content);
        // The widget must be stored as GtkWidget*; a pointer of a more specific type doesn't
        // match.
        const auto* view = std::any_cast<GtkWidget*>(&value);
        if (view == nullptr || *view == nullptr)
            return nullptr;
        item->SetView(*view);
        // GTK reports a width of 1 before a widget is first laid out, so that counts as no width.
        const double width = gtk_widget_get_allocated_width(*view) > 1 ? gtk_widget_get_allocated_width(*view) : 0.0;
        int requestedWidth = 0;
        int requestedHeight = 0;
        gtk_widget_get_size_request(*view, &requestedWidth, &requestedHeight);
        double viewWidth = requestedWidth > 0 ? requestedWidth : width;
        double viewHeight = requestedHeight > 0 ? requestedHeight : gtk_widget_get_allocated_height(*view);
        // A pop-up button's request follows the toolbar's size mode; its size at creation is
        // the regular size its item goes back to.
        if (const auto* popUpItem = dynamic_cast<const PopUpButtonToolbarItem*>(item.get());
            popUpItem != nullptr && popUpItem->GetPopupButton() != nullptr && popUpItem->GetPopupButton()->GetWidget() == *view) {
            viewWidth = popUpItem->GetPopupButton()->GetOriginalFrameSize().width;
            viewHeight = popUpItem->GetPopupButton()->GetOriginalFrameSize().height;
        }
        // The description's limits win over the view's own width. With a requested width of 120, a
        // minWidth of 80 and no maxWidth, the item may range from 80 to 120. The height is the
        // same in both limits, so only the width can vary.
        const TlPropertyList& minWidth = entry.Get("minWidth");
        const TlPropertyList& maxWidth = entry.Get("maxWidth");
        item->SetMinSize({minWidth.IsNumber() ? minWidth.GetReal() : viewWidth, viewHeight});
        item->SetMaxSize({maxWidth.IsNumber() ? maxWidth.GetReal() : viewWidth, viewHeight});
    } else {
        GdkPixbuf* image = content.empty() ? nullptr : ImageNamed(content);
        if (image == nullptr)
            return nullptr;
        item->SetImage(image);
        // ImageNamed hands over a new reference, which is given back once the item has the
        // picture.
        g_object_unref(image);
    }

    const std::string target = entry.GetStringFor("target");
    if (!target.empty()) {
        // The target may not exist yet when the item is made. The item is kept without one, and
        // the flag tells that RedoTargets has work to do.
        TlActionTarget* resolved = TargetForKey(target);
        item->SetTarget(resolved);
        if (resolved == nullptr)
            m_missedTargets = true;
    }
    if (entry.Has("action"))
        item->SetAction(entry.GetStringFor("action"));
    const std::string menuForm = entry.GetStringFor("menuFormRepresentation");
    if (!menuForm.empty()) {
        const std::any value = ValueForKey(menuForm);
        // The menu item must be stored by value. Anything else is passed over, and the item keeps
        // its own menu form.
        if (const auto* menuItem = std::any_cast<TlPopUpMenuItem>(&value))
            item->SetMenuFormRepresentation(*menuItem);
    }
    return item;
}

void ToolbarWindowController::RedoTargets()
{
    // Cleared first and set again by each target that still can't be found, so afterwards the flag
    // speaks only of this round.
    m_missedTargets = false;
    if (m_toolbar == nullptr)
        return;
    for (const auto& item : m_toolbar->GetItems()) {
        const std::string target = m_toolbarItemsDict.Get(item->GetIdentifier()).GetStringFor("target");
        // Items that name no target, that name the controller itself or that already have a target
        // are left alone, so repeated calls are harmless.
        if (target.empty() || target == "self" || item->GetTarget() != nullptr)
            continue;
        TlActionTarget* resolved = TargetForKey(target);
        item->SetTarget(resolved);
        if (resolved == nullptr)
            m_missedTargets = true;
    }
}

GdkPixbuf* ToolbarWindowController::ImageNamed(const std::string& name)
{
    const std::string path = ToolbarResourcePath(name, "png", "Images");
    // A file that exists but can't be loaded also falls through to the icon theme.
    if (!path.empty())
        if (GdkPixbuf* image = gdk_pixbuf_new_from_file(path.c_str(), nullptr))
            return image;
    // Theme icons are scaled to 24 pixels, while a picture from the bundle keeps its own size.
    return gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), name.c_str(), 24, GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
}

void ToolbarWindowController::RegisterItemClass(const std::string& name, ItemFactory factory)
{
    // Registering a known name replaces its factory, which affects only items made from then on.
    ToolbarItemClasses()[name] = std::move(factory);
}

void ToolbarWindowController::RegisterToolbarClass(const std::string& name, ToolbarFactory factory)
{
    // Must happen before the setup of a description that names the class, or the toolbar is made
    // as a plain TlToolbar.
    ToolbarClasses()[name] = std::move(factory);
}
