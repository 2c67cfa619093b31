// The content-model markers of an element: the markers that stand for the particles of its
// type in its child list, the runs of children they head, and the required children they make.
#include "CktXmlElement.h"
#include "CktXmlElementState.h"

#include "CktXmlAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlAttributeMarkerMap.h"
#include "CktXmlContext.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaTypeMap.h"

namespace {

// The low state bits of an element that holds markers: one more than the index of the
// particle whose run stands at the head of the list without a marker; none when zero.
constexpr uint32_t CktHeadRunBits = 0x7F;

// The template of the particle at the index in the model's list of templates.
CktXmlMarker* CktTemplateMarkerAt(const CktXmlNodeList* templates, uint16_t index)
{
    uint16_t at = 0;
    CktXmlNode* node = templates != nullptr ? templates->GetHead() : nullptr;
    for (; node != nullptr && at < index; node = node->GetNextNode())
        ++at;
    if (node == nullptr)
        return nullptr;
    auto* marker = static_cast<CktXmlMarker*>(node);
    marker->SetParticleIndex(index);
    return marker;
}

}  // namespace

void CktXmlElement::DeployMarkers()
{
    // No marker yet: a particle's marker comes with its first child, the open marker with the
    // first child of an undeclared name. Most elements never hold one of those.
    SetHeadRun(NoHeadRun);
    ClearFlags(CktXmlElementState::HoldsOpenMarkerFlag);
    if (HasMarkers())
        SetFlags(HoldsMarkersFlag);
}

uint16_t CktXmlElement::GetHeadRun() const
{
    const uint32_t bits = GetFlags() & CktHeadRunBits;
    return bits != 0 ? static_cast<uint16_t>(bits - 1) : NoHeadRun;
}

void CktXmlElement::SetHeadRun(uint16_t index)
{
    ClearFlags(CktHeadRunBits);
    if (index < CktHeadRunBits)
        SetFlags(index + 1u);
}

CktXmlMarker* CktXmlElement::GetOpenMarker() const
{
    if ((GetFlags() & CktXmlElementState::HoldsOpenMarkerFlag) == 0)
        return nullptr;
    CktXmlMarker* last = m_pFirstMarker;
    while (last->GetNextMarker() != nullptr)
        last = last->GetNextMarker();
    return last;
}

CktXmlMarker* CktXmlElement::DeployOpenMarker()
{
    if (CktXmlMarker* open = GetOpenMarker())
        return open;
    // The open marker ends the model: after every particle's marker and run, and nothing of
    // an undeclared name is in the list before it comes.
    CktXmlMarker* open = CktXmlMarker::CreateOpen(m_pContext);
    CktXmlMarker* last = nullptr;
    for (CktXmlMarker* marker = m_pFirstMarker; marker != nullptr; marker = marker->GetNextMarker())
        last = marker;
    SetFlags(CktXmlElementState::HoldsOpenMarkerFlag);
    LinkMarker(open, last, nullptr, false);
    return open;
}

void CktXmlElement::LinkMarker(CktXmlMarker* marker, CktXmlMarker* previous, CktXmlMarker* next, bool atHead)
{
    marker->SetNextMarker(next);
    if (previous != nullptr)
        previous->SetNextMarker(marker);
    else
        m_pFirstMarker = marker;
    OnBeforeAddNode(marker, nullptr);
    if (atHead)
        m_nodes.AddHead(marker);
    else if (next != nullptr)
        m_nodes.InsertBefore(next, marker);
    else
        m_nodes.AddTail(marker);
    marker->SetMarkerParentElement(this);
    OnAfterAddNode(marker, nullptr);
}

CktXmlMarker* CktXmlElement::LookupTemplateMarker(const CktXmlName& name) const
{
    // An element that holds no markers declares nothing.
    if (!HoldsMarkers())
        return nullptr;
    const CktXmlNodeList* templates = GetMarkers();
    if (templates == nullptr)
        return nullptr;
    const CktXmlSchemaTypeMap* typeMap = GetSchemaTypeMap();
    if (typeMap != nullptr && typeMap->IsComplexTypeMap()) {
        const auto* complex = static_cast<const CktXmlSchemaComplexTypeMap*>(typeMap);
        if (&complex->GetTemplateMarkers() == templates)
            return const_cast<CktXmlMarker*>(complex->LookupTemplateMarker(name));
    }
    // Another list of templates: numbered as it is walked.
    CktXmlMarker* found = nullptr;
    uint16_t index = 0;
    for (CktXmlNode* node = templates->GetHead(); node != nullptr; node = node->GetNextNode(), ++index) {
        auto* marker = static_cast<CktXmlMarker*>(node);
        if (marker->GetName() == name) {
            marker->SetParticleIndex(index);
            found = marker;
        }
    }
    return found;
}

const CktXmlMarker* CktXmlElement::FindTemplateMarker(const CktXmlName& name) const
{
    return LookupTemplateMarker(name);
}

CktXmlMarker* CktXmlElement::FindDeployedMarker(uint16_t index) const
{
    for (CktXmlMarker* marker = m_pFirstMarker; marker != nullptr; marker = marker->GetNextMarker()) {
        const uint16_t held = marker->GetParticleIndex();
        if (held == index)
            return marker;
        if (held > index)
            break;
    }
    return nullptr;
}

CktXmlMarker* CktXmlElement::FindMarker(const CktXmlName& name) const
{
    // Nothing deployed (as in an element being made): no name needs looking up.
    if (!HoldsMarkers() || m_pFirstMarker == nullptr)
        return nullptr;
    const CktXmlMarker* declared = LookupTemplateMarker(name);
    return declared != nullptr ? FindDeployedMarker(declared->GetParticleIndex()) : GetOpenMarker();
}

CktXmlMarker* CktXmlElement::GetOrDeployMarker(const CktXmlName& name)
{
    if (!HoldsMarkers())
        return nullptr;
    CktXmlMarker* declared = LookupTemplateMarker(name);
    return declared != nullptr ? DeployMarker(declared) : DeployOpenMarker();
}

CktXmlMarker* CktXmlElement::DeployMarker(CktXmlMarker* templateMarker)
{
    const uint16_t index = templateMarker->GetParticleIndex();
    const uint16_t head = GetHeadRun();
    if (head != NoHeadRun && index <= head) {
        // A marker of this or an earlier particle stands before the run at the head: that run
        // gets its own marker first, at the head of the list.
        SetHeadRun(NoHeadRun);
        CktXmlMarker* headTemplate = index == head ? templateMarker : CktTemplateMarkerAt(GetMarkers(), head);
        CktXmlMarker* marker = headTemplate->Clone(m_pContext);
        LinkMarker(marker, nullptr, m_pFirstMarker, true);
        if (index == head)
            return marker;
    }
    CktXmlMarker* previous = nullptr;
    CktXmlMarker* next = m_pFirstMarker;
    while (next != nullptr && next->GetParticleIndex() < index) {
        previous = next;
        next = next->GetNextMarker();
    }
    if (next != nullptr && next->GetParticleIndex() == index)
        return next;
    // The markers of the particles between hold no child: the new one stands right before the
    // next marker, after the children of the one before.
    CktXmlMarker* marker = templateMarker->Clone(m_pContext);
    LinkMarker(marker, previous, next, false);
    return marker;
}

CktXmlElement::CktChildRun CktXmlElement::FindRun(const CktXmlName& name) const
{
    if (!HoldsMarkers())
        return {};
    const CktXmlMarker* declared = LookupTemplateMarker(name);
    if (declared == nullptr) {
        CktXmlMarker* open = GetOpenMarker();
        return {open != nullptr, open, nullptr};
    }
    const uint16_t index = declared->GetParticleIndex();
    if (index == GetHeadRun())
        return {true, nullptr, m_pFirstMarker};
    CktXmlMarker* marker = FindDeployedMarker(index);
    if (marker == nullptr)
        return {};
    return {true, marker, marker->GetNextMarker()};
}

CktXmlElement::CktChildRun CktXmlElement::GetOrMakeRun(const CktXmlName& name)
{
    if (!HoldsMarkers())
        return {};
    CktXmlMarker* declared = LookupTemplateMarker(name);
    if (declared == nullptr)
        return {true, DeployOpenMarker(), nullptr};
    return MakeRun(declared);
}

CktXmlElement::CktChildRun CktXmlElement::MakeRun(CktXmlMarker* templateMarker)
{
    const uint16_t index = templateMarker->GetParticleIndex();
    const uint16_t head = GetHeadRun();
    if (index == head)
        return {true, nullptr, m_pFirstMarker};
    if (CktXmlMarker* marker = FindDeployedMarker(index))
        return {true, marker, marker->GetNextMarker()};
    // A new run stands at the head without a marker when every marker belongs to a later
    // particle and the run there is empty or belongs to a later particle (which then gets its
    // marker).
    const bool headEmpty = m_nodes.GetHead() == m_pFirstMarker;
    if (index < CktHeadRunBits && (m_pFirstMarker == nullptr || m_pFirstMarker->GetParticleIndex() > index)
        && (headEmpty || (head != NoHeadRun && index < head))) {
        if (!headEmpty)
            DeployMarker(CktTemplateMarkerAt(GetMarkers(), head));
        SetHeadRun(index);
        return {true, nullptr, m_pFirstMarker};
    }
    CktXmlMarker* marker = DeployMarker(templateMarker);
    return {true, marker, marker->GetNextMarker()};
}

CktXmlNode* CktXmlElement::GetRunHead(const CktChildRun& run) const
{
    return run.marker != nullptr ? run.marker->GetNextNode() : m_nodes.GetHead();
}

CktXmlNode* CktXmlElement::GetRunTail(const CktChildRun& run) const
{
    return run.end != nullptr ? run.end->GetPreviousNode() : m_nodes.GetTail();
}

POSITION CktXmlElement::AddRunHead(const CktChildRun& run, CktXmlNode* node)
{
    if (run.marker != nullptr)
        return InsertNodeAfterInternal(run.marker->GetMarkerPosition(), node, run.marker);
    return AddNodeHeadInternal(node, nullptr);
}

POSITION CktXmlElement::AddRunTail(const CktChildRun& run, CktXmlNode* node)
{
    if (run.end != nullptr)
        return InsertNodeBeforeInternal(run.end->GetMarkerPosition(), node, run.marker);
    return AddNodeTailInternal(node, run.marker);
}

void CktXmlElement::SuspendMarkers()
{
    for (CktXmlMarker* marker = m_pFirstMarker; marker != nullptr; marker = marker->GetNextMarker())
        marker->SuspendContext();
}

void CktXmlElement::ResumeMarkers()
{
    for (CktXmlMarker* marker = m_pFirstMarker; marker != nullptr; marker = marker->GetNextMarker())
        marker->ResumeContext(m_pContext);
}

void CktXmlElement::CreateRequiredElements()
{
    const CktXmlNodeList* templates = HoldsMarkers() ? GetMarkers() : nullptr;
    if (templates == nullptr)
        return;
    uint16_t index = 0;
    for (CktXmlNode* node = templates->GetHead(); node != nullptr; node = node->GetNextNode(), ++index) {
        auto* templateMarker = static_cast<CktXmlMarker*>(node);
        if (templateMarker->GetMinOccurs() == 0)
            continue;
        templateMarker->SetParticleIndex(index);
        const CktChildRun run = MakeRun(templateMarker);
        CktXmlNode* last = nullptr;
        for (uint8_t i = 0; i < templateMarker->GetMinOccurs(); ++i) {
            CktXmlElement* element = CreateElementInternal(templateMarker->GetName(), templateMarker->GetTypeMap(), false);
            element->BeforeInitialize();
            element->BeforeCreate();
            if (last != nullptr)
                InsertNodeAfterInternal(last, element, run.marker);
            else
                AddRunHead(run, element);
            element->AfterCreate();
            element->AfterInitialize();
            last = element;
        }
    }
}

void CktXmlElement::CreateRequiredAttributes()
{
    if (!HasAttributeMarkers())
        return;
    const CktXmlAttributeMarkerMap* declarations = GetAttributeMarkers();
    if (declarations == nullptr)
        return;
    CktXmlNodeReadingContext* reading = m_pContext;
    for (POSITION pos = declarations->GetHeadPosition(); pos != nullptr;) {
        const CktXmlAttributeMarkerMap::CPair* pair = declarations->GetNext(pos);
        const CktXmlAttributeMarker* declaration = pair->m_value;
        if (!declaration->IsRequired())
            continue;
        CktXmlAttribute* attribute = CreateAttributeInternal(pair->m_key, declaration->GetTypeMap(), false);
        if (declaration->GetDefaultText().IsEmpty()) {
            attribute->BeforeInitialize();
            attribute->BeforeCreate();
            AddAttributeInternal(attribute);
            attribute->AfterCreate();
            attribute->AfterInitialize();
        } else {
            attribute->BeforeInitialize();
            attribute->BeforeRead(reading);
            AddAttributeInternal(attribute);
            attribute->ReadValue(declaration->GetDefaultText().GetUTF16Ptr(), reading);
            attribute->AfterRead(reading);
            attribute->AfterInitialize();
        }
    }
}
