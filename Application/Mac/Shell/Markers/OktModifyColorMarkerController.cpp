/*
 * Moves the marker's colour between the dialog info and the colour button: ShowValue puts it on
 * the button, TakeValue reads it back when the dialog's data is saved.
 */
#include "OktModifyColorMarkerController.h"

#include "CktMarkerDialogInfo.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

uint32_t OktModifyColorMarkerController::GetColor() const
{
    GtkWidget* button = Widget("color");
    if (button == nullptr)
        return 0xFF000000;
    GdkRGBA rgba{};
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(button), &rgba);
    // Rounding to the nearest step lets a channel survive SetColor and GetColor: 0x80 is set as
    // 128/255, and times 255 that gives 128 again.
    const auto byte = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); };
    return 0xFF000000u | byte(rgba.red) << 16 | byte(rgba.green) << 8 | byte(rgba.blue);
}

void OktModifyColorMarkerController::SetColor(uint32_t color)
{
    if (GtkWidget* button = Widget("color")) {
        const GdkRGBA rgba{((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, 1.0};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(button), &rgba);
    }
}

void OktModifyColorMarkerController::ShowValue()
{
    SetColor(GetInfo()->color);
}

void OktModifyColorMarkerController::TakeValue()
{
    GetInfo()->color = GetColor();
}
