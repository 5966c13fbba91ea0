/*
 * Flattens a node tree into the order in which it is drawn and answers the other queries from that
 * list. A search by image filters the list, the top-most match is sought from its back, and the
 * dump writes one JSON object per entry. The pointers handed out are borrowed from the tree.
 */
#include "scene_query.h"

namespace eng {

std::vector<Node*> nodesInDrawingOrder(Node* root) {
    std::vector<Node*> out;
    if (!root) return out;
    auto visit = [&out](auto&& self, Node* n) -> void {
        auto& kids = n->children();
        size_t i = 0;
        // The loop stops at the first child whose z is 0 or more, so the split is right only for
        // children sorted by z: with -1, 0, 2 the first goes before the node, the others after.
        for (; i < kids.size() && kids[i]->z() < 0; ++i) self(self, kids[i].get());
        out.push_back(n);
        for (; i < kids.size(); ++i) self(self, kids[i].get());
    };
    visit(visit, root);
    return out;
}

std::vector<Node*> nodesByImage(Node* root, const std::string& image) {
    std::vector<Node*> out;
    for (Node* n : nodesInDrawingOrder(root))
        if (n->imageName() == image) out.push_back(n);
    return out;
}

Node* topmostVisibleByImage(Node* root, const std::string& image) {
    auto all = nodesByImage(root, image);
    // Shown means drawn somewhere: a node inside a parent at zero scale (a panel not yet grown in)
    // is visible but covers nothing.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->visibleInTree() && !(*it)->worldBox().empty()) return *it;
    return nullptr;
}

nlohmann::json dumpNodes(Node* root) {
    nlohmann::json arr = nlohmann::json::array();
    for (Node* n : nodesInDrawingOrder(root)) {
        Rect b = n->worldBox();
        std::string img = n->imageName();
        arr.push_back({{"image", img.empty() ? nlohmann::json(nullptr) : nlohmann::json(img)},
                       {"x", n->position().x},
                       {"y", n->position().y},
                       {"z", n->z()},
                       {"visible", n->visibleInTree()},
                       {"opacity", n->opacity()},
                       {"scale", {n->scaleX(), n->scaleY()}},
                       {"rotation", n->rotation()},
                       {"box", {b.x, b.y, b.w, b.h}}});
    }
    return arr;
}

}  // namespace eng
