/*
 * Each validation takes the delegate's answer into the item's own flag and nudges the toolbar if
 * the answer changed.
 */
#include "ValidatingToolbarItem.h"

#include "OktToolbarItemValidator.h"
#include "ToolbarWindowController.h"

#include <AppKit/TlToolbar.h>

void ValidatingToolbarItem::SetEnabled(bool enabled)
{
    // The platform's own state stays: a view item's view stays usable and only looks disabled.
    m_isReallyEnabled = enabled;
    UpdateWidget();
}

void ValidatingToolbarItem::Validate()
{
    TlToolbarItem::Validate();
    if (m_delegate == nullptr)
        return;
    const bool ok = m_delegate->ValidateToolbarItem(this);
    // Read before SetEnabled overwrites the flag; afterwards no change could be seen.
    const bool was = IsEnabled();
    SetEnabled(ok);
    if (was != ok) {
        if (TlToolbar* toolbar = GetToolbar()) {
            // The separator goes in at the front and straight out again, so the item list ends as
            // it began.
            toolbar->InsertItemWithItemIdentifier(TlToolbar::kSeparatorItemIdentifier, 0);
            toolbar->RemoveItemAtIndex(0);
        }
    }
}

bool ValidatingToolbarItem::SetValueForKey(const std::string& key, const std::any& value)
{
    if (key != "delegate")
        return TlToolbarItem::SetValueForKey(key, value);
    // any_cast matches the exact stored type, so a controller pointer needs its own branch.
    if (const auto* controller = std::any_cast<ToolbarWindowController*>(&value))
        m_delegate = *controller;
    else if (const auto* validator = std::any_cast<OktToolbarItemValidator*>(&value))
        m_delegate = *validator;
    else
        return false;
    return true;
}
