/*
 * Keeps a toolbar item and the pop-up button inside it in step in size, enabled look, menu and
 * picture. The first sizes given are kept aside, and SetSizeMode always computes from them, never
 * from the current ones. The button arrives through SetPopupButton or SetValueForKey, and the
 * other methods cope with its absence.
 */
#include "PopUpButtonToolbarItem.h"

#include "DimmingPopUpButton.h"
#include "ToolbarWindowController.h"

#include <AppKit/TlPropertyList.h>
#include <AppKit/TlToolbar.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

void PopUpButtonToolbarItem::SetMinSize(const TlSize& size)
{
    // A default TlSize stands for "not recorded yet", so later sizes reach the base but not the
    // record.
    if (m_originalMinSize == TlSize())
        m_originalMinSize = size;
    ValidatingToolbarItem::SetMinSize(size);
}

void PopUpButtonToolbarItem::SetMaxSize(const TlSize& size)
{
    if (m_originalMaxSize == TlSize())
        m_originalMaxSize = size;
    ValidatingToolbarItem::SetMaxSize(size);
}

void PopUpButtonToolbarItem::SetSizeMode(int mode)
{
    TlSize min = m_originalMinSize;
    TlSize max = m_originalMaxSize;
    // A regular width of 50 becomes 40 in small mode and 50 again in regular mode, however often
    // the mode changes.
    if (mode == TlToolbar::kSizeModeSmall) {
        min.width *= 0.8;
        max.width *= 0.8;
        min.height = 24.0;
        max.height = 24.0;
    }
    // The base's setters are called directly, so a scaled size can't be recorded as the original.
    ValidatingToolbarItem::SetMinSize(min);
    ValidatingToolbarItem::SetMaxSize(max);
    if (m_popupButton != nullptr)
        m_popupButton->SetSizeMode(mode);
}

void PopUpButtonToolbarItem::Validate()
{
    ValidatingToolbarItem::Validate();
    if (m_popupButton != nullptr)
        m_popupButton->SetShouldDrawDisabled(!IsEnabled());
}

const TlPopUpMenuItem* PopUpButtonToolbarItem::GetMenuFormRepresentation()
{
    // Built on the first call and then kept, so the label and the button must be set before it.
    if (m_menuFormRepresentation == nullptr) {
        m_menuFormRepresentation = std::make_unique<TlPopUpMenuItem>(GetLabel(), std::string(), 0);
        if (m_popupButton != nullptr) {
            // A copy: removing the title item and enabling the choices leaves the button's own
            // menu alone.
            std::vector<TlPopUpMenuItem> items = m_popupButton->GetMenu();
            if (!items.empty() && items.front().title.empty())
                items.erase(items.begin());
            // Each choice is checked when the menu shows, not as the pop-up last found it.
            for (TlPopUpMenuItem& choice : items)
                choice.enabled = true;
            m_menuFormRepresentation->submenu = std::move(items);
        }
    }
    return m_menuFormRepresentation.get();
}

GdkPixbuf* PopUpButtonToolbarItem::GetPaletteImage() const
{
    return m_popupButton != nullptr ? m_popupButton->GetImage() : ValidatingToolbarItem::GetPaletteImage();
}

void PopUpButtonToolbarItem::ApplyCustomProperties(const TlPropertyList& properties)
{
    if (m_popupButton == nullptr || !m_popupButton->HasMenu() || properties.IsNone())
        return;
    const TlPropertyList& fontSize = properties.Get("fontSize");
    const TlPropertyList& images = properties.Get("images");
    for (TlPopUpMenuItem& item : m_popupButton->GetMenu()) {
        const TlPropertyList& byTag = images.Get(item.action);
        // Pictures are found in two steps, by action and then by tag. The tag becomes text because
        // property list keys are strings: tag 3 looks up "3".
        const std::string name = byTag.GetStringFor(std::to_string(item.tag));
        if (!name.empty()) {
            if (GdkPixbuf* image = ToolbarWindowController::ImageNamed(name)) {
                item.SetImage(image);
                g_object_unref(image);
            }
        }
        if (fontSize.IsNumber() && !item.title.empty())
            item.fontSize = fontSize.GetReal();
    }
}

bool PopUpButtonToolbarItem::SetValueForKey(const std::string& key, const std::any& value)
{
    if (key != "popupButton")
        return ValidatingToolbarItem::SetValueForKey(key, value);
    // The value must hold exactly a DimmingPopUpButton*, since any other type gives null here. A
    // null pointer of that type is accepted and clears the button.
    const auto* button = std::any_cast<DimmingPopUpButton*>(&value);
    if (button == nullptr)
        return false;
    m_popupButton = *button;
    return true;
}
