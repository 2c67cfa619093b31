/*
 * Takes the map's present background into the command when it is built, so a caller sets just the
 * parts it wants to change, and writes the whole set back on execution. The colour goes through a
 * nested fill command, while picture, transparency and tiling are written straight to the style's
 * background image property. Without a map the members keep their defaults and the command cannot
 * run.
 */
#include "CktMapLayoutCommand.h"

#include "CktBackgroundFillCommand.h"
#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMapLayoutCommand, CktCommand)

CktMapLayoutCommand::CktMapLayoutCommand(CktDocument* document) : CktCommand(document), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MAPLAYOUT"));
    m_pMap = document != nullptr ? document->GetMap() : nullptr;
    if (m_pMap == nullptr)
        return;
    CktStyleGroupProperty* style = m_pMap->GetStyleGroupProperty();
    CktBackgroundFillProperty* fill = style->GetBackgroundFillProperty();
    // A null fill colour leaves the default 0x00FFFFFF, whose alpha is 0, so running the command
    // unchanged then turns the fill off.
    if (!fill->m_fillColor.IsNull())
        m_color = fill->m_fillColor.GetValue();
    CktBackgroundImageDataProperty* image = style->GetBackgroundImageDataProperty();
    m_pPicture = dynamic_cast<CktGraphicsImage*>(image->GetImageObject(false));
    if (!image->m_imageTileOption.IsNull())
        m_tileOption = image->m_imageTileOption.GetValue();
    if (!image->m_transparency.IsNull())
        m_transparency = static_cast<int32_t>(image->m_transparency.GetValue());
}

CktMapLayoutCommand::~CktMapLayoutCommand() = default;

bool CktMapLayoutCommand::CanExecute()
{
    return m_pMap != nullptr && !m_pDocument->IsMapPartDocument();
}

void CktMapLayoutCommand::Execute()
{
    if (!CanExecute())
        return;
    CktStyleGroupProperty* style = m_pMap->GetStyleGroupProperty();
    // The fill: on with the colour, off for a transparent colour or opaque white.
    CktBackgroundFillCommand fill(m_pDocument);
    // The top byte is alpha: 0xFF336699 and the half-transparent 0x80FFFFFF set the colour, while
    // 0x00FFFFFF and 0xFFFFFFFF switch the fill off.
    if ((m_color >> 24) != 0 && m_color != 0xFFFFFFFF)
        fill.SetColor(m_color);
    else
        fill.SetUseColor(false);
    CktCommand::Process(&fill);

    CktBackgroundImageDataProperty* image = style->GetBackgroundImageDataProperty();
    const auto setTransparency = [image](int32_t transparency) {
        // A negative percentage stores null rather than a number, and a value that is already null
        // is not touched.
        if (transparency < 0) {
            if (!image->m_transparency.IsNull())
                image->m_transparency.SetNull();
        } else {
            image->m_transparency.SetValue(static_cast<uint32_t>(transparency));
        }
    };
    if (m_pPicture != nullptr) {
        // The caller's picture is encoded before the cached one goes.
        if (m_pPicture != image->GetImageObject(false))
            image->SetImageObject(kImageTypePngImage, m_pPicture, CString());
        setTransparency(m_transparency);
    } else {
        if (image->GetImageObject(false) != nullptr)
            image->SetImageObject(kImageTypePngImage, nullptr, CString());
        setTransparency(-1);
    }
    // An option of 0 leaves the stored tiling as it is, and an equal value is not written again.
    if (m_tileOption != 0 && (image->m_imageTileOption.IsNull() || image->m_imageTileOption.GetValue() != m_tileOption))
        image->m_imageTileOption.SetValue(static_cast<EktImageTileOption>(m_tileOption));
}
