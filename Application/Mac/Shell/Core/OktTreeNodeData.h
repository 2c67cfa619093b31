// The base of the data that tree nodes carry; subclasses give the order of their data.
#pragma once

#include <string>

class OktTreeNodeData {
public:
    virtual ~OktTreeNodeData() = default;
    // -1 ascending, 0 same, 1 descending; the base answers -1 for every argument.
    virtual int Compare(const OktTreeNodeData& other) const;
    virtual bool IsEqual(const OktTreeNodeData& other) const { return this == &other; }
    // What a node shows of its data; empty for the base.
    virtual std::string Description() const { return {}; }
};
