/*
 * Defines the custom format option attribute through the shared macro, with three value names:
 * Inline, Dropdown and PopupDialog.
 */
#include "CktCustomFormatOptionAttribute.h"

#include "TlDataModelVocabulary.h"

IMPLEMENT_ENUMERATED_ATTRIBUTE(CktCustomFormatOptionAttribute,
                               CustomFormatOptionTypeName, 1, 1, 0,
                               u"urn:corvane:Inline",
                               u"urn:corvane:Dropdown",
                               u"urn:corvane:PopupDialog")
