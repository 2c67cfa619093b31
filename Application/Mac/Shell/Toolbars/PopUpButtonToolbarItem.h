// A toolbar item that holds a pop-up button: it keeps its first sizes as the regular ones for
// every later size mode, offers the pop-up's menu as its menu form and applies the custom
// properties of its toolbar description (a menu font size, pictures by action and tag).
#pragma once

#include "ValidatingToolbarItem.h"

class DimmingPopUpButton;

class PopUpButtonToolbarItem : public ValidatingToolbarItem {
public:
    explicit PopUpButtonToolbarItem(std::string identifier) : ValidatingToolbarItem(std::move(identifier)) {}

    DimmingPopUpButton* GetPopupButton() const { return m_popupButton; }
    void SetPopupButton(DimmingPopUpButton* button) { m_popupButton = button; }

    void SetMinSize(const TlSize& size) override;
    void SetMaxSize(const TlSize& size) override;
    const TlSize& GetOriginalMinSize() const { return m_originalMinSize; }
    void SetOriginalMinSize(const TlSize& size) { m_originalMinSize = size; }
    const TlSize& GetOriginalMaxSize() const { return m_originalMaxSize; }
    void SetOriginalMaxSize(const TlSize& size) { m_originalMaxSize = size; }

    bool RespondsToSetSizeMode() const override { return true; }
    void SetSizeMode(int mode) override;
    void Validate() override;
    // Titled with the label; the submenu is the pop-up's menu without a pull-down's title item.
    const TlPopUpMenuItem* GetMenuFormRepresentation() override;
    // The pop-up button's picture.
    GdkPixbuf* GetPaletteImage() const override;
    bool RespondsToApplyCustomProperties() const override { return true; }
    void ApplyCustomProperties(const TlPropertyList& properties) override;
    // "popupButton", then what a validating item takes.
    bool SetValueForKey(const std::string& key, const std::any& value) override;

private:
    DimmingPopUpButton* m_popupButton = nullptr;
    std::unique_ptr<TlPopUpMenuItem> m_menuFormRepresentation;
    TlSize m_originalMinSize;
    TlSize m_originalMaxSize;
};
