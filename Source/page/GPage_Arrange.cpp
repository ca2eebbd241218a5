// The page's arrangement commands: stacking order, selecting the next object, aligning and
// distributing, linking the axes of graphs and meters, and the pruning and separating of objects
// after a copy or paste.
#include "page/GPage.h"

#include "core/GUtils.h"
#include "page/GPageHost.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// An object of the display list with its subordinates, each with its own.
struct LayerNode {
    // Borrowed from the page; the tree orders pointers and never deletes an object.
    GUIObject* object = nullptr;
    std::vector<LayerNode> subordinates;
};

using LayerList = std::vector<LayerNode>;

bool IsSelectedNode(const LayerNode& node) {
    return node.object->IsSelected();
}

// The page's objects as owner groups: every subordinate under its owner, in display order.
LayerList BuildLayerGroups(const std::vector<GUIObject*>& objects) {
    // Every object gets exactly one place in the tree, because the flattened tree later becomes
    // the order of the page's children and an object left out would be missing from it.
    std::map<const GUIObject*, std::vector<GUIObject*>> subordinates;
    std::set<const GUIObject*> onPage(objects.begin(), objects.end());
    std::set<const GUIObject*> owned;
    for (GUIObject* object : objects) {
        if (!object->IsSubordinate())
            continue;
        GUIObject* owner = object->GetOwner();
        // A subordinate goes under its owner only when the owner is another object of this page
        // and lists it as a listener. In any other case it stays a root and is layered by itself.
        if (owner != nullptr && owner != object && onPage.count(owner) != 0 &&
            owner->IsListener(object->GetID())) {
            subordinates[owner].push_back(object);
            owned.insert(object);
        }
    }
    std::set<const GUIObject*> placed;
    // Depth first; an object met again (an ownership cycle) is not taken twice.
    auto build = [&](auto& self, GUIObject* object) -> LayerNode {
        LayerNode node;
        node.object = object;
        // Marked before the recursion, so that a cycle leading back to this object ends here.
        placed.insert(object);
        const auto found = subordinates.find(object);
        if (found != subordinates.end())
            for (GUIObject* subordinate : found->second)
                if (placed.count(subordinate) == 0)
                    node.subordinates.push_back(self(self, subordinate));
        return node;
    };
    // Objects without an accepted owner come first and bring their subordinates along. If A and B
    // own each other, neither is a root in the first loop; the second takes A with B beneath it
    // and then finds B already placed.
    LayerList roots;
    for (GUIObject* object : objects)
        if (owned.count(object) == 0)
            roots.push_back(build(build, object));
    // Objects of an ownership cycle have no root: each becomes one.
    for (GUIObject* object : objects)
        if (placed.count(object) == 0)
            roots.push_back(build(build, object));
    return roots;
}

// Writes each owner directly before its subordinates: A with a1 and a2, followed by B, gives A,
// a1, a2, B. Later in the list means nearer the front, so subordinates lie over their owner.
void Flatten(const LayerList& list, std::vector<uint32_t>& ids) {
    for (const LayerNode& node : list) {
        ids.push_back(node.object->GetID());
        Flatten(node.subordinates, ids);
    }
}

// Splits the siblings into selected and unselected and keeps the order within both. With B and D
// selected, A B C D becomes A C B D to the front and B D A C to the back. A selected node takes
// its subordinates along unchanged; below an unselected node the same split is made among its own
// subordinates, which therefore never leave their owner.
void ToFrontOrBack(LayerList& list, bool toFront) {
    LayerList kept, moved;
    for (LayerNode& node : list) {
        if (IsSelectedNode(node)) {
            if (!toFront)
                node.object->EndLocalEdit(true);
            moved.push_back(std::move(node));
        } else {
            ToFrontOrBack(node.subordinates, toFront);
            kept.push_back(std::move(node));
        }
    }
    // The loop has moved every node out of the list, so the list is rebuilt whole from the two
    // parts; the part put second ends up in front.
    LayerList& first = toFront ? kept : moved;
    LayerList& second = toFront ? moved : kept;
    first.insert(first.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
    list = std::move(first);
}

void ForwardOrBackward(LayerList& list, bool forward) {
    // Every selected node with an unselected one on the side it moves to takes one step that way.
    bool passedUnselected = false;
    const size_t n = list.size();
    for (size_t k = 0; k < n; ++k) {
        // The scan starts at the end the nodes move towards, which keeps neighbouring selected
        // nodes in order. Forward, with A and B selected in A B C: C is passed, B swaps with it to
        // give A C B, then A swaps to give C A B. In the other direction A would step over B
        // instead.
        const size_t i = forward ? n - 1 - k : k;
        if (!IsSelectedNode(list[i])) {
            passedUnselected = true;
            continue;
        }
        // Selected nodes already gathered at the target end have nothing to step over and stay.
        if (!passedUnselected)
            continue;
        if (!forward)
            list[i].object->EndLocalEdit(true);
        // The neighbour index is in range, because the end node is visited first, when nothing has
        // been passed yet. The neighbour is always unselected: either it was just passed or the
        // previous swap put it there.
        std::swap(list[i], list[forward ? i + 1 : i - 1]);
    }
    // Runs after the swaps and only below unselected nodes, since a selected node carries its
    // subordinates as they are.
    for (LayerNode& node : list)
        if (!IsSelectedNode(node))
            ForwardOrBackward(node.subordinates, forward);
}

GRect UnionOf(const std::vector<GUIObject*>& objects) {
    GRect result;
    bool first = true;
    for (const GUIObject* object : objects) {
        GRect b = object->GetXBounds();
        b.Normalize();
        // The first rectangle seeds the result; the default one would otherwise take part in the
        // minimum and maximum. An empty list gives the default rectangle.
        if (first) {
            result = b;
            first = false;
            continue;
        }
        result.left = std::min(result.left, b.left);
        result.top = std::min(result.top, b.top);
        result.right = std::max(result.right, b.right);
        result.bottom = std::max(result.bottom, b.bottom);
    }
    return result;
}

} // namespace

void GPage::LayerSelectedObjects(int32_t messageID, bool recordUndo) {
    if (messageID < kMsgPageLayerFirst || messageID > kMsgPageLayerLast)
        return;
    // Recorded before the order changes. LayerObjectIDs and SelectNextObject pass false, so their
    // use of this method adds no undo step.
    if (recordUndo)
        if (GPageHost* host = GetPageHost())
            host->RecordUndoStep(L"IDSX_LAYEROBJECTS", false);
    LayerList groups = BuildLayerGroups(GetUIObjectList());
    switch (messageID) {
    case kMsgPageLayerFirst: // to front
        ToFrontOrBack(groups, true);
        break;
    case kMsgPageLayerFirst + 1: // forward
        ForwardOrBackward(groups, true);
        break;
    case kMsgPageLayerFirst + 2: // backward
        ForwardOrBackward(groups, false);
        break;
    default: // to back
        ToFrontOrBack(groups, false);
        break;
    }
    std::vector<uint32_t> ids;
    ids.reserve(GetChildCount());
    // The whole child order is passed, not just the moved objects. Regrouping alone can change it,
    // because a subordinate standing apart from its owner is brought directly behind it in the
    // list.
    Flatten(groups, ids);
    ReorderChildList(ids);
    OSObjectsChanged();
    InvalidateAll();
}

void GPage::MoveObjectsToBack(const std::vector<uint32_t>& ids) {
    LayerObjectIDs(ids, kMsgPageLayerLast);
}

void GPage::MoveObjectsToFront(const std::vector<uint32_t>& ids) {
    LayerObjectIDs(ids, kMsgPageLayerFirst);
}

// Layering works on the selection, so the selection is borrowed: saved as IDs, replaced by the
// given objects, and put back afterwards. IDs rather than positions are saved because the layering
// reorders the list.
void GPage::LayerObjectIDs(const std::vector<uint32_t>& ids, int32_t messageID) {
    const std::vector<uint32_t> selected = GetSelectedObjectIDs();
    SelectAll(false);
    SelectObjectIDs(ids);
    LayerSelectedObjects(messageID, false);
    SelectAll(false);
    SelectObjectIDs(selected);
}

void GPage::SelectNextObject(bool forward) {
    const std::vector<GUIObject*> objects = GetUIObjectList();
    if (objects.empty())
        return;
    const size_t n = objects.size();
    // The start when nothing is selected: index 1 going forward, which the modulo turns into 0 for
    // a single object, and the last index going backward.
    size_t index = forward ? 1 % n : n - 1;
    if (forward) {
        for (size_t i = 0; i < n; ++i)
            if (objects[i]->IsSelected()) {
                index = (i + 1) % n;
                break;
            }
    } else {
        for (size_t i = n; i-- > 0;)
            if (objects[i]->IsSelected()) {
                // Adding n first keeps the unsigned index from going below zero: with n = 3, index
                // 0 leads to 2.
                index = (i + n - 1) % n;
                break;
            }
    }
    GUIObject* chosen = objects[index];
    for (GUIObject* object : objects)
        if (object != chosen && object->IsSelected())
            object->SetSelected(false);
    chosen->SetSelected(true);
    // The chosen object ends up last in the list, so the next forward step wraps to index 0.
    // Without subordinates, A B C with C selected picks A and becomes B C A, and the step after
    // that picks B.
    LayerSelectedObjects(kMsgPageLayerFirst, false);
    InvalidateAll();
}

void GPage::AlignObjects(int32_t messageID) {
    if (messageID < kMsgPageAlignFirst || messageID > kMsgPageAlignLast)
        return;
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_ALIGNOBJECTS", false);
    std::vector<GUIObject*> selected = GetListOfSelected();
    // Distributing hands out slots by position in this list, so the objects are first sorted by
    // their present place; the stable sort leaves objects with equal edges in display order.
    if (messageID == kMsgPageAlignFirst + 6 || messageID == kMsgPageAlignFirst + 7) {
        const bool across = messageID == kMsgPageAlignFirst + 6;
        std::stable_sort(selected.begin(), selected.end(), [across](const GUIObject* a, const GUIObject* b) {
            return across ? a->GetXBounds().left < b->GetXBounds().left
                          : a->GetXBounds().top < b->GetXBounds().top;
        });
    }
    std::vector<GUIObject*> freeStanding, subordinates;
    for (GUIObject* object : selected)
        (object->IsSubordinate() ? subordinates : freeStanding).push_back(object);
    // Two or more free-standing objects are arranged among themselves and selected subordinates
    // are left out. With one or none, the subordinates are arranged instead and a single
    // free-standing object stays where it is.
    const std::vector<GUIObject*>& work = freeStanding.size() > 1 ? freeStanding : subordinates;
    // Locked objects count in this common rectangle and in n, although they are not moved later.
    GRect ref = UnionOf(work);
    const double n = static_cast<double>(work.size());
    constexpr double kGap = 0.05;
    for (size_t i = 0; i < work.size(); ++i) {
        GUIObject* object = work[i];
        GRect b = object->GetXBounds();
        b.Normalize();
        const double k = static_cast<double>(i);
        if ((messageID == kMsgPageAlignFirst + 8 || messageID == kMsgPageAlignLast) && i == 0) {
            ref = b; // the first sets the size the others take
            continue;
        }
        // Skipped only after its index was counted, so in a distribution the slot of a locked
        // object is left to it and the others do not close up.
        if (object->IsLocked())
            continue;
        double dx = 0.0, dy = 0.0;
        bool resized = true;
        GRect bounds = b;
        switch (messageID - kMsgPageAlignFirst) {
        case 0: // tops
            dy = ref.top - b.top;
            resized = false;
            break;
        case 1: // left edges
            dx = ref.left - b.left;
            resized = false;
            break;
        case 2: // right edges
            dx = ref.right - b.right;
            resized = false;
            break;
        case 3: // bottoms
            dy = ref.bottom - b.bottom;
            resized = false;
            break;
        case 4: // horizontal centres
            dx = (ref.left + ref.right) / 2.0 - (b.left + b.right) / 2.0;
            resized = false;
            break;
        case 5: // vertical centres
            dy = (ref.top + ref.bottom) / 2.0 - (b.top + b.bottom) / 2.0;
            resized = false;
            break;
        case 6: { // across
            // The slots and the gaps between them fill the common rectangle exactly. For three
            // objects across 6.1 units, w is (6.1 - 0.1) / 3 = 2; the slots begin at 0, 2.05 and
            // 4.1 from the left edge and the last ends at 6.1. Each object also takes the full
            // height.
            const double w = (ref.GetWidth() - (n - 1.0) * kGap) / n;
            bounds = GRect(ref.left + (w + kGap) * k, ref.top, ref.left + (w + kGap) * k + w, ref.bottom);
            break;
        }
        case 7: { // down
            const double h = (ref.GetHeight() - (n - 1.0) * kGap) / n;
            bounds = GRect(ref.left, ref.top + (h + kGap) * k, ref.right, ref.top + (h + kGap) * k + h);
            break;
        }
        case 8: // same width
            bounds.right = bounds.left + ref.GetWidth();
            break;
        default: // same height
            bounds.bottom = bounds.top + ref.GetHeight();
            break;
        }
        if (resized) {
            object->SetXBoundsAtLeastMinimum(bounds, true);
            object->MoveBy(0.0, 0.0);
        } else {
            object->MoveBy(dx, dy);
        }
        if (object->IsSubordinate()) {
            const GUIObject* owner = object->GetOwner();
            if (GASSERT(owner != nullptr, L"")) {
                // A subordinate's place is kept relative to its owner's top-left corner, so the
                // offset is renewed after the move. The bounds are read back from the object
                // because the minimum size may have altered those asked for.
                const GRect now = object->GetXBounds(), ownerBounds = owner->GetXBounds();
                object->SetSubordinateOffset(
                    GRealPoint(now.left - ownerBounds.left, now.top - ownerBounds.top));
            }
        }
        object->ConstrainToPage();
    }
    InvalidateAll();
}

void GPage::RemoveDanglingSubordinates(std::vector<uint32_t>& ids) const {
    // Ownership is tested against the list as it came in, so a subordinate may stand before its
    // owner. With 6 owned by 5 and 7 owned by 9, the list 5, 6, 7 becomes 5, 6. The order of the
    // rest is kept, and IDs without an object on this page are dropped.
    const std::set<uint32_t> listed(ids.begin(), ids.end());
    std::vector<uint32_t> kept;
    kept.reserve(ids.size());
    for (uint32_t id : ids) {
        const GUIObject* object = GetPageObjectByID(id);
        if (!GASSERT(object != nullptr, L""))
            continue;
        if (object->IsSubordinate() && listed.count(object->GetOwnerID()) == 0)
            continue;
        kept.push_back(id);
    }
    ids.swap(kept);
}

void GPage::ResetIdenticalBounds() {
    constexpr double kSame = 0.001, kStep = 0.25;
    const std::vector<GUIObject*> objects = GetUIObjectList();
    for (GUIObject* a : objects) {
        // Tagged objects are never moved, but the search below still counts them as places already
        // taken.
        if (a->IsTagged())
            continue;
        // Repeats because the new place can be taken too: with others of the same type at (1, 1)
        // and (1.25, 1.25), an object at (1, 1) goes on to (1.5, 1.5). Only the top-left corner
        // and the type are compared; sizes may differ.
        for (;;) {
            const GRect before = a->GetXBounds();
            const bool onAnother = std::any_of(objects.begin(), objects.end(), [&](const GUIObject* b) {
                return b != a && b->GetType() == a->GetType() &&
                       std::fabs(b->GetXBounds().left - before.left) < kSame &&
                       std::fabs(b->GetXBounds().top - before.top) < kSame;
            });
            if (!onAnother)
                break;
            GRect moved = before;
            moved.Offset(kStep, kStep);
            a->SetXBoundsAtLeastMinimum(moved, true);
            const GRect after = a->GetXBounds();
            // If the object did not change at all, the next round would find the same overlap and
            // the loop would not end, so the whole pass stops here.
            if (after.left == before.left && after.top == before.top && after.right == before.right &&
                after.bottom == before.bottom) {
                GTRACE(L"Warning: GPage::ResetIdenticalBounds() is cycling. Exiting.");
                return;
            }
        }
    }
}

// ---- Linked axes ----

void GPage::XLinkObjects(const std::vector<uint32_t>& ids) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_UNDO_XLINK", false);
    const GUIGraph2D* first = nullptr;
    for (uint32_t id : ids) {
        auto* graph = dynamic_cast<GUIGraph2D*>(GetPageObjectByID(id));
        // The cast gives null both for an ID not found and for an object that is no 2D graph;
        // either is passed over, and the first real graph in the list sets the axis for the
        // others.
        if (graph == nullptr)
            continue;
        if (first == nullptr) {
            first = graph;
        } else {
            // The later graphs take the first one's X axis; their own reset limits stay.
            graph->SetXAxisMin(first->mXAxis.m_Min, false);
            graph->SetXAxisMax(first->mXAxis.m_Max, false);
            graph->SetXLog(first->mXAxis.m_IsLog);
        }
        // The first graph is linked as well, and each is handed the full list, its own ID
        // included.
        graph->AddXLinkIDs(ids);
        graph->Invalidate();
    }
    OS_XInvalidateFrame();
}

void GPage::YLinkObjects(const std::vector<uint32_t>& ids) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_UNDO_YLINK", false);
    bool haveFirst = false;
    double min = 0.0, max = 0.0;
    bool log = false;
    for (uint32_t id : ids) {
        GUIObject* object = GetPageObjectByID(id);
        if (!GASSERT(object != nullptr, L"YLinkObjects: a page object"))
            continue;
        object->AddYLinkIDs(ids);
        // The first object found supplies range and scale for all later ones, so the order of the
        // IDs decides whose axis wins. No cast is needed, since the Y link calls belong to
        // GUIObject and objects other than graphs can take part.
        if (!haveFirst) {
            haveFirst = true;
            min = object->GetYLinkMin();
            max = object->GetYLinkMax();
            log = object->GetYLinkLog();
        } else {
            object->SetYLinkMin(min);
            object->SetYLinkMax(max);
            object->SetYLinkLog(log);
        }
        object->AddYLinkIDs(ids);
    }
    InvalidateAll();
}

void GPage::UnlinkObjects(const std::vector<uint32_t>& ids) {
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_UNDO_UNLINK", false);
    for (uint32_t id : ids) {
        GUIObject* object = GetPageObjectByID(id);
        if (!GASSERT(object != nullptr, L"UnlinkObjects: a page object"))
            continue;
        // Clears the links held by the listed objects themselves; the links pointing at them are
        // removed below.
        object->UnlinkX();
        object->UnlinkY();
    }
    // No object of the document keeps a link to an unlinked one, on this page or another.
    const GStdObject* document = GetParent();
    // Without a parent only this page is searched. If 7, 8 and 9 are linked and 7 is unlinked, 8
    // and 9 lose 7 but keep each other.
    for (GStdObject* child :
         document != nullptr ? document->GetChildList() : std::vector<GStdObject*>{this}) {
        auto* page = dynamic_cast<GPage*>(child);
        if (page == nullptr)
            continue;
        for (GUIObject* object : page->GetUIObjectList()) {
            object->RemoveXLinkIDs(ids);
            object->RemoveYLinkIDs(ids);
        }
    }
    InvalidateAll();
}
