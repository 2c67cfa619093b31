/*
 * Lists twenty palette names in value order, from PaletteDefault as 1 to Vivid as 20.
 */
#include "CktPaletteTypeAttribute.h"

#include "TlDataModelVocabulary.h"

// Texts are matched exactly, so the spelling "Sephia" is part of the document format: it reads as
// 10, while "urn:corvane:Sepia" would read as 1 and be kept as plain text. A name inserted before
// the end shifts the values of those after it, which must stay in step with EktPaletteType.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPaletteTypeAttribute,
                               PaletteTypeName, 1, 1, 0,
                               u"urn:corvane:PaletteDefault",
                               u"urn:corvane:Aquamarine",
                               u"urn:corvane:DarkPastels",
                               u"urn:corvane:ElectricFire",
                               u"urn:corvane:Excel",
                               u"urn:corvane:Fall",
                               u"urn:corvane:GrayScale",
                               u"urn:corvane:LightPastels",
                               u"urn:corvane:Nature",
                               u"urn:corvane:Sephia",
                               u"urn:corvane:Spring",
                               u"urn:corvane:Sunset",
                               u"urn:corvane:Windows",
                               u"urn:corvane:Sky",
                               u"urn:corvane:EarthTones",
                               u"urn:corvane:ModernBusiness",
                               u"urn:corvane:Mesa",
                               u"urn:corvane:Adventure",
                               u"urn:corvane:HighContrast",
                               u"urn:corvane:Vivid")
