// A copy that joins its place while still empty.
#pragma once

class CktXmlElement;

// The copy Clone() makes of source, handed to join (with data) right after it is made and
// before its content: the copied content joins the copy where it already stands, each copy
// before its own content, and hears its attachment there once, with no second walk for a
// finished copy joining its place.
CktXmlElement* CktXmlCloneJoining(CktXmlElement* source, void (*join)(CktXmlElement* copy, void* data), void* data);
