// What a business type declares for one group of its attribute boxes: its attributes and its
// sub-groups, in the order they show.
#pragma once

#include "CString.h"
#include "CktAttributeDefinition.h"

#include <memory>
#include <vector>

struct CktAttributeGroupDefinition {
    CString m_uri;
    CString m_name;
    std::vector<CktAttributeDefinition> m_attributes;
    std::vector<std::unique_ptr<CktAttributeGroupDefinition>> m_groups;
};
