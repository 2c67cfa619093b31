/*
 * Keeps an outline as nodes linked both ways: a node shares ownership of its children, and each
 * child points back with a raw pointer. InsertChild sets both links and the other insert and
 * append methods end in it; the removals end in RemoveChildrenIdenticalTo, which undoes both.
 * Walks upward follow the raw pointers, so a parent must still exist when they run. Nodes have to
 * be held by shared_ptr, since RemoveFromParent and the node cover call shared_from_this.
 */
#include "OktTreeNode.h"

#include "OktTreeNodeData.h"

#include <algorithm>

OktTreeNode::Pointer OktTreeNode::TreeNodeWithData(DataPointer data)
{
    return std::make_shared<OktTreeNode>(std::move(data), nullptr, std::vector<Pointer>());
}

OktTreeNode::OktTreeNode(DataPointer data, OktTreeNode* parent, const std::vector<Pointer>& children)
    : m_data(std::move(data)), m_parent(parent), m_children(children)
{
}

OktTreeNode::~OktTreeNode()
{
    // The data is released first; the children follow when the members are destroyed.
    SetNodeData(nullptr);
}

void OktTreeNode::SetNodeData(DataPointer data)
{
    if (m_data != data)
        m_data = std::move(data);
}

OktTreeNode* OktTreeNode::Root()
{
    OktTreeNode* node = this;
    while (node->m_parent != nullptr)
        node = node->m_parent;
    return node;
}

void OktTreeNode::InsertChild(const Pointer& child, size_t index)
{
    // An index past the end appends: with 2 children, index 7 becomes 2.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->m_parent = this;
}

void OktTreeNode::InsertChildren(const std::vector<Pointer>& children, size_t index)
{
    // The index moves on with each insertion, so the nodes keep their order: b, c put at 1 into a,
    // d gives a, b, c, d.
    for (const Pointer& child : children)
        InsertChild(child, index++);
}

void OktTreeNode::AppendChild(const Pointer& child)
{
    InsertChild(child, m_children.size());
}

void OktTreeNode::AppendChildren(const std::vector<Pointer>& children)
{
    InsertChildren(children, m_children.size());
}

void OktTreeNode::RemoveChildrenIdenticalTo(const std::vector<Pointer>& nodes)
{
    // The list may hold the only references: keep them until the end.
    const std::vector<Pointer> keep = nodes;
    for (const Pointer& node : keep)
        node->m_parent = nullptr;
    for (const Pointer& node : keep) {
        const size_t index = IndexOfChildIdenticalTo(*node);
        if (index != kNotFound)
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void OktTreeNode::RemoveChild(const Pointer& child)
{
    const size_t index = IndexOfChild(*child);
    if (index == kNotFound)
        return;
    // Where a subclass overrides IsEqual, the match may be another object than the argument, so
    // the stored pointer is the one passed on.
    RemoveChildrenIdenticalTo({m_children[index]});
}

void OktTreeNode::RemoveFromParent()
{
    // The temporary shared pointer keeps this node alive through the call even when the parent
    // held the last reference.
    if (m_parent != nullptr)
        m_parent->RemoveChild(shared_from_this());
}

size_t OktTreeNode::IndexOfChild(const OktTreeNode& child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->IsEqual(child))
            return i;
    return kNotFound;
}

size_t OktTreeNode::IndexOfChildIdenticalTo(const OktTreeNode& child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &child)
            return i;
    return kNotFound;
}

OktTreeNode::Pointer OktTreeNode::FirstChild() const
{
    return m_children.empty() ? nullptr : m_children.front();
}

OktTreeNode::Pointer OktTreeNode::LastChild() const
{
    return m_children.empty() ? nullptr : m_children.back();
}

OktTreeNode::Pointer OktTreeNode::ChildAtIndex(size_t index) const
{
    return index < m_children.size() ? m_children[index] : nullptr;
}

bool OktTreeNode::IsDescendantOfNode(const OktTreeNode* node) const
{
    for (const OktTreeNode* walk = this; walk != nullptr; walk = walk->m_parent)
        if (walk == node)
            return true;
    return false;
}

bool OktTreeNode::IsDescendantOfNodeInArray(const std::vector<Pointer>& nodes) const
{
    return std::any_of(nodes.begin(), nodes.end(), [this](const Pointer& node) { return IsDescendantOfNode(node.get()); });
}

void OktTreeNode::RecursiveSortChildren()
{
    // Stable, so nodes whose data compare as 0 keep their order.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const Pointer& a, const Pointer& b) { return a->Compare(*b) < 0; });
    for (const Pointer& child : m_children)
        child->RecursiveSortChildren();
}

std::string OktTreeNode::Description() const
{
    return "{" + (m_data != nullptr ? m_data->Description() : std::string("(null)")) + "}";
}

// Takes the listed nodes in turn, climbs from each while its parent is still in the work list, and
// keeps the node where it stops unless a kept one already covers it. With a the parent of b, the
// list b, a climbs from b to a and keeps a alone; the list a, b keeps a first and then drops b.
std::vector<OktTreeNode::Pointer> OktTreeNode::MinimumNodeCoverFromNodesInArray(const std::vector<Pointer>& nodes)
{
    std::vector<Pointer> work = nodes;
    std::vector<Pointer> result;
    const auto remove = [&work](const OktTreeNode* node) {
        const auto found = std::find_if(work.begin(), work.end(), [node](const Pointer& p) { return p.get() == node; });
        if (found != work.end())
            work.erase(found);
    };
    const auto inWork = [&work](const OktTreeNode* node) {
        return std::any_of(work.begin(), work.end(), [node](const Pointer& p) { return p.get() == node; });
    };
    while (!work.empty()) {
        Pointer node = work.front();
        work.erase(work.begin());
        while (node->m_parent != nullptr && inWork(node->m_parent)) {
            remove(node.get());
            node = node->m_parent->shared_from_this();
        }
        if (!node->IsDescendantOfNodeInArray(result))
            result.push_back(node);
        // A node listed twice can still be in the work list here.
        remove(node.get());
    }
    return result;
}

int OktTreeNode::Compare(const OktTreeNode& other) const
{
    if (m_data == nullptr || other.m_data == nullptr)
        return -1;
    return m_data->Compare(*other.m_data);
}
