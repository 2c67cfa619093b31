/*
 * Defines the boundary shape attribute through the shared macro, with eleven value names.
 */
#include "CktBoundaryShapeAttribute.h"

#include "TlDataModelVocabulary.h"

// The last four names carry the prefix Summary, and the first seven do not. Both groups belong to
// one list and one enum, so code handling this attribute's values can meet either kind.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktBoundaryShapeAttribute,
                               BoundaryShapeTypeName, 1, 1, 0,
                               u"urn:corvane:Lines",
                               u"urn:corvane:Zigzag",
                               u"urn:corvane:Scallops",
                               u"urn:corvane:Waves",
                               u"urn:corvane:CurvedLine",
                               u"urn:corvane:Rectangle",
                               u"urn:corvane:CurvedRectangle",
                               u"urn:corvane:SummaryElbow",
                               u"urn:corvane:SummaryShearedElbow",
                               u"urn:corvane:SummaryArc",
                               u"urn:corvane:SummaryCurve")
