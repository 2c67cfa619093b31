// Sole ownership of a pooled XML node: the node goes back through Delete(), never through delete.
#pragma once

#include <memory>

struct CktXmlNodeDeleter {
    template <class Node>
    void operator()(Node* node) const
    {
        node->Delete();
    }
};

template <class Node>
using CktXmlNodeOwner = std::unique_ptr<Node, CktXmlNodeDeleter>;
