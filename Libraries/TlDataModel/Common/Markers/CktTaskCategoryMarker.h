// A task-category marker: its name is the category.
#pragma once

#include "CktMarker.h"

class CktTaskCategoryMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktTaskCategoryMarker, CktMarker)
public:
    CktTaskCategoryMarker();
    ~CktTaskCategoryMarker() override;
};
