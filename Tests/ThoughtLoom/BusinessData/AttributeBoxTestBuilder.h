// Short ways to give a topic an attribute box of the built-in type and to fill it.
#pragma once

#include "CString.h"

#include <cstdint>

class CktAttribute;
class CktAttributeGroup;
class CktTopic;

namespace ThoughtLoomTest {

// The topic's business data becomes the built-in attribute box; its root group.
CktAttributeGroup* MakeAttributeBox(CktTopic* topic);
// A new attribute with the name and format (0: no format stored).
CktAttribute* AddAttribute(CktAttributeGroup* group, const char* name, int32_t format = 0, bool basic = false);
// A sub-group with the URI (none when empty) and name.
CktAttributeGroup* AddGroup(CktAttributeGroup* group, const char* uri, const char* name);
// Several plain text attributes "name1".."nameN".
void AddAttributes(CktAttributeGroup* group, const char* prefix, int count, bool basic = false);

}  // namespace ThoughtLoomTest
