// Who hears of an element holding other nodes being linked to or unlinked from a parent (one
// thread works on a tree at a time). The listener is told with the element's subtree in place:
// what was found by walking up from the element or below it may have changed, and nothing else
// did. A node with nothing below it moves only itself: its own parent hooks tell what depended
// on where it was.
#pragma once

class CktXmlSimpleNode;

namespace CktXmlParentChanges {

using Listener = void (*)(const CktXmlSimpleNode* element);

// One listener at a time; null stops the telling.
void SetListener(Listener listener);

}  // namespace CktXmlParentChanges
