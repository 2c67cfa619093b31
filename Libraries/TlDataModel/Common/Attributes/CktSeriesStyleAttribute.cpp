/*
 * Supplies the eleven URN texts in which a chart series style is written, and binds them to its
 * schema type.
 */
#include "CktSeriesStyleAttribute.h"

#include "TlDataModelVocabulary.h"

// Texts match EktSeriesStyleType by place, so one inserted midway would shift the meaning of those
// after it.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktSeriesStyleAttribute,
                               SeriesStyleTypeName, 6, 6, 0,
                               u"urn:corvane:Line",
                               u"urn:corvane:Area",
                               u"urn:corvane:Curve",
                               u"urn:corvane:AreaCurve",
                               u"urn:corvane:Scatter",
                               u"urn:corvane:Bar",
                               u"urn:corvane:Gantt",
                               u"urn:corvane:Cube",
                               u"urn:corvane:Pie",
                               u"urn:corvane:Doughnut",
                               u"urn:corvane:Pyramid")
