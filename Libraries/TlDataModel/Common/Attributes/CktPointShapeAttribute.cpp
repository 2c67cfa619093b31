/*
 * Supplies the twelve URN texts in which the shape of a point is written, and binds them to its
 * schema type.
 */
#include "CktPointShapeAttribute.h"

#include "TlDataModelVocabulary.h"

// None is an entry of its own, not a missing value. CircleOne stands third and CircleTwo last, so
// the two are not neighbours.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktPointShapeAttribute,
                               PointShapeTypeName, 1, 1, 0,
                               u"urn:corvane:None",
                               u"urn:corvane:Stacked",
                               u"urn:corvane:CircleOne",
                               u"urn:corvane:Triangle",
                               u"urn:corvane:Diamond",
                               u"urn:corvane:HorizontalLine",
                               u"urn:corvane:VerticalLine",
                               u"urn:corvane:Cross",
                               u"urn:corvane:TriangleDown",
                               u"urn:corvane:Cascade",
                               u"urn:corvane:ThreeShapes",
                               u"urn:corvane:CircleTwo")
