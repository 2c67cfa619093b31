/*
 * Passes a size mode to the items before the toolbar itself takes it.
 */
#include "ResizingToolbar.h"

#include <AppKit/TlToolbarItem.h>

void ResizingToolbar::SetSizeMode(int mode)
{
    for (const auto& item : GetItems())
        if (item->RespondsToSetSizeMode())
            item->SetSizeMode(mode);
    TlToolbar::SetSizeMode(mode);
}
