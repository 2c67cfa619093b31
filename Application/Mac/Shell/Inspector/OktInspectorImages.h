// Pictures of the inspector's pop-up items: tables by name that map an item's tag (its id) to
// the name of an image among the program's images.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace OktInspectorImages {

// The image name of a tag in a table; empty when the table or the tag has none.
std::string ImageNameFor(const std::string& table, int32_t tag);
// Shows a 16 × 16 picture before every item of a combo box whose ids are tags, from the table
// that tableName answers at drawing; an item without entry, or whose image is missing, has none.
void InsertImages(GtkWidget* combo, std::function<std::string()> tableName);

}  // namespace OktInspectorImages
