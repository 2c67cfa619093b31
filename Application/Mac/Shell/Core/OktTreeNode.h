// A node of a generic tree of outline items: its data (shared), its children (owned) and a
// pointer to its parent, which the node does not keep alive.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class OktTreeNodeData;

class OktTreeNode : public std::enable_shared_from_this<OktTreeNode> {
public:
    using Pointer = std::shared_ptr<OktTreeNode>;
    using DataPointer = std::shared_ptr<OktTreeNodeData>;
    static constexpr size_t kNotFound = static_cast<size_t>(-1);

    // A node with the data, no parent and no children.
    static Pointer TreeNodeWithData(DataPointer data);
    // Keeps the parent pointer and copies the children, whose parents stay as they are.
    OktTreeNode(DataPointer data, OktTreeNode* parent, const std::vector<Pointer>& children);
    virtual ~OktTreeNode();
    OktTreeNode(const OktTreeNode&) = delete;
    OktTreeNode& operator=(const OktTreeNode&) = delete;

    void SetNodeData(DataPointer data);
    const DataPointer& GetNodeData() const { return m_data; }
    void SetNodeParent(OktTreeNode* parent) { m_parent = parent; }
    OktTreeNode* GetNodeParent() const { return m_parent; }
    OktTreeNode* Root();

    // Inserting sets the parent of each inserted node.
    void InsertChild(const Pointer& child, size_t index);
    void InsertChildren(const std::vector<Pointer>& children, size_t index);
    void AppendChild(const Pointer& child);
    void AppendChildren(const std::vector<Pointer>& children);
    // Clears the parent of each node, then removes each from the children by identity.
    void RemoveChildrenIdenticalTo(const std::vector<Pointer>& nodes);
    // Found by equality, removed by identity; a node that is not a child changes nothing.
    void RemoveChild(const Pointer& child);
    void RemoveFromParent();

    // By equality (IsEqual), or by identity; kNotFound when absent.
    size_t IndexOfChild(const OktTreeNode& child) const;
    size_t IndexOfChildIdenticalTo(const OktTreeNode& child) const;
    size_t NumberOfChildren() const { return m_children.size(); }
    std::vector<Pointer> Children() const { return m_children; }
    Pointer FirstChild() const;
    Pointer LastChild() const;
    Pointer ChildAtIndex(size_t index) const;

    // True when the node is this one or one of its ancestors.
    bool IsDescendantOfNode(const OktTreeNode* node) const;
    bool IsDescendantOfNodeInArray(const std::vector<Pointer>& nodes) const;
    // Sorts by Compare, then each child's children the same way.
    void RecursiveSortChildren();
    // "{<data's description>}", "{(null)}" without data.
    std::string Description() const;
    // The smallest set of nodes whose subtrees hold all the given nodes.
    static std::vector<Pointer> MinimumNodeCoverFromNodesInArray(const std::vector<Pointer>& nodes);
    // The data's order.
    int Compare(const OktTreeNode& other) const;
    // Identity unless a subclass says otherwise.
    virtual bool IsEqual(const OktTreeNode& other) const { return this == &other; }

private:
    DataPointer m_data;
    OktTreeNode* m_parent = nullptr;
    std::vector<Pointer> m_children;
};
