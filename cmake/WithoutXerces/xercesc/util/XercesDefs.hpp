#pragma once
// Every Xerces header starts by including this one. This stand-in is found first by the targets
// that must not see the XML parser (see tl_without_xerces in cmake/ThoughtLoom.cmake).
#error "A Xerces header is included here (see the include chain above): the document classes and the program reach the XML parser only through TlXml's public headers."
