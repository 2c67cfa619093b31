// The opaque place of an element in a list, map or tree; null after the last element.
#pragma once

struct __POSITION {};
typedef __POSITION* POSITION;
