/*
 * Numbers six tile options from 1, where the default is not the first entry: 3, NoFlip, serves
 * both new attributes and unmatched texts.
 */
#include "CktImageTileOptionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktImageTileOptionAttribute,
                               ImageTileOptionTypeName, 3, 3, 0,
                               u"urn:corvane:Center",
                               u"urn:corvane:StretchFit",
                               u"urn:corvane:NoFlip",
                               u"urn:corvane:FlipX",
                               u"urn:corvane:FlipY",
                               u"urn:corvane:FlipXY")
