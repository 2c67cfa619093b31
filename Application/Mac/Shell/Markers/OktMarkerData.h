// The data of a node of the markers tree: the object the node stands for (the document at the
// root, a group record or legend group, a legend marker or a record of a value used on topics), the
// name and picture shown, and whether it is a leaf. The tree is built afresh from a document on
// every refresh of the markers panel; nothing of it is stored.
#pragma once

#include "CString.h"
#include "OktTreeNode.h"
#include "OktTreeNodeData.h"

#include <cstdint>
#include <memory>
#include <string>

class CObject;
class CktDocument;
class CktGraphicsImage;
class OktObject;

// Gives the tree builder the records of the fixed groups; they live as long as the panel, so a
// group is known again across rebuilds.
class OktMarkerGroupsSupplier {
public:
    virtual ~OktMarkerGroupsSupplier() = default;
    virtual CObject* TaskPriorityMarkerGroup() = 0;
    virtual CObject* TaskPercentageMarkerGroup() = 0;
    virtual CObject* TaskResourceMarkerGroup() = 0;
    virtual CObject* TextLabelMarkerGroup() = 0;
    virtual CObject* FillColorMarkerGroup() = 0;
    virtual CObject* TextColorMarkerGroup() = 0;
    virtual CObject* StaticIconMarkerGroup() = 0;
    virtual CObject* DynamicIconMarkerGroup() = 0;
};

class OktMarkerData : public OktTreeNodeData {
public:
    using Pointer = std::shared_ptr<OktMarkerData>;
    using ImagePointer = std::shared_ptr<OktObject>;

    OktMarkerData(CObject* marker, const CString& name, ImagePointer image, bool isLeaf);
    ~OktMarkerData() override;

    static Pointer LeafData(CObject* marker, const CString& name = CString(), ImagePointer image = nullptr);
    static Pointer GroupData(CObject* marker, const CString& name = CString(), ImagePointer image = nullptr);

    CObject* GetMarker() const { return m_marker; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    // The picture shown for the node; null without one.
    CktGraphicsImage* GetCktImage() const;
    const ImagePointer& GetImageHolder() const { return m_image; }
    void SetImageHolder(ImagePointer image) { m_image = std::move(image); }
    bool IsLeaf() const { return m_isLeaf; }
    void SetIsLeaf(bool isLeaf) { m_isLeaf = isLeaf; }
    bool IsGroup() const { return !m_isLeaf; }
    // Keeps what the node refers to but does not own (the records of used values) alive.
    void SetKeeper(std::shared_ptr<void> keeper) { m_keeper = std::move(keeper); }

    // "OktMarkerData 0x… leaf|group name".
    std::string Description() const override;

    // What the panel may do with the node.
    bool CanRename() const;
    bool CanModify() const;
    bool CanDelete() const;
    bool CanChangeExclusivity() const;
    bool CanSort() const;
    bool IsExclusive() const;

    // The node whose data stands for the object: the tree itself, else its children searched from
    // the last to the first, each with its own children; null when none does.
    static OktTreeNode* TreeNodeForMarker(const CObject* marker, OktTreeNode* tree);
    // Removes the direct children of a group node that are groups without children.
    static void RemoveLeaflessGroups(OktTreeNode* node);
    // The whole tree of the document's legend: null for no document or one that is no map, map
    // template or marker set; without a supplier, the root alone.
    static OktTreeNode::Pointer MarkerSetFromDocument(CktDocument* document, OktMarkerGroupsSupplier* supplier = nullptr);

    // The pictures of colour markers: a 16 by 16 point swatch of a fill colour, and the letter
    // "A" in a text colour. The caller owns them. Colours are 0xAARRGGBB.
    static CktGraphicsImage* NewFillColorSwatch(uint32_t color);
    static CktGraphicsImage* NewTextColorSample(uint32_t color);

private:
    CObject* m_marker;
    ImagePointer m_image;
    CString m_name;
    bool m_isLeaf;
    std::shared_ptr<void> m_keeper;
};
