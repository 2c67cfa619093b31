/*
 * Reads a document's background into plain values for editing and writes them back as one
 * map-layout command. The document stores transparency, while this class holds opacity, so both
 * directions subtract from 100.
 */
#include "BackgroundSettings.h"

#include "CktCommand.h"
#include "CktGraphicsImage.h"
#include "CktMapLayoutCommand.h"

#include <algorithm>

BackgroundSettings::BackgroundSettings(CktDocument* document)
{
    const CktMapLayoutCommand layout(document);
    // No fill reads as white.
    m_fillColor = (layout.GetBackgroundColor() >> 24) == 0 ? 0xFFFFFFFF : layout.GetBackgroundColor();
    m_tileImage = layout.GetPicture();
    // A transparency of 30 reads as opacity 70. A negative one counts as fully opaque.
    m_opacity = layout.GetTransparency() < 0 ? 100 : std::clamp(100 - layout.GetTransparency(), 0, 100);
}

BackgroundSettings::~BackgroundSettings() = default;

// Setting null while a picture is shown counts as a change and takes the picture away; setting
// null when there is none does nothing.
void BackgroundSettings::SetTileImage(std::unique_ptr<CktGraphicsImage> image)
{
    if (image.get() == m_tileImage)
        return;
    m_tileImageChanged = true;
    m_ownedImage = std::move(image);
    m_tileImage = m_ownedImage.get();
}

void BackgroundSettings::SetOpacity(int32_t opacity)
{
    m_opacity = std::clamp(opacity, 0, 100);
}

void BackgroundSettings::ApplyToDocument(CktDocument* document) const
{
    CktMapLayoutCommand layout(document);
    // An untouched picture is left out, so the command keeps the one it has read from the
    // document.
    if (m_tileImageChanged)
        layout.SetPicture(m_tileImage);
    layout.SetBackgroundColor(m_fillColor);
    layout.SetTileOption(1);
    layout.SetTransparency(100 - m_opacity);
    if (layout.CanExecute())
        CktCommand::ProcessInDocument(&layout);
}
