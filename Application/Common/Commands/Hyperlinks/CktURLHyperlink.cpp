/*
 * Wraps a URL object as a hyperlink, passing its string on as the address and handing itself to
 * the command when opened. It owns the URL and deletes it, and a null URL reads as an empty
 * address.
 */
#include "CktURLHyperlink.h"

#include "CktGraphicsImageFactory.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktStockImages.h"
#include "CktURL.h"

CktURLHyperlink::CktURLHyperlink(CktURL* url) : m_pURL(url) {}

CktURLHyperlink::~CktURLHyperlink()
{
    delete m_pURL;
}

CString CktURLHyperlink::GetAddress() const
{
    return m_pURL != nullptr ? m_pURL->GetString() : CString();
}

void CktURLHyperlink::WriteToHyperlinkProperty(CktHyperlinkProperty* property) const
{
    WriteAttributes(property, GetAddress(), CString(), false);
}

CktGraphicsImage* CktURLHyperlink::CreateIcon()
{
    // The icon of the program that would open the link, else the stock picture.
    CktGraphicsImageFactory* factory = CktGraphicsImageFactory::Get();
    if (CktGraphicsImage* icon = factory != nullptr ? factory->CreateURLApplicationIcon(GetAddress()) : nullptr) {
        // Must match the image returned: the factory's icon belongs to this link, while the stock
        // picture is shared and must not be released by it.
        m_ownsIcon = true;
        return icon;
    }
    m_ownsIcon = false;
    return CktStockImages::GetHyperlinkMapImage();
}

void CktURLHyperlink::Open(CktOpenHyperlinkCommand* command)
{
    if (command != nullptr)
        command->OpenURL(this);
}
