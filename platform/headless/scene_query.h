// Looking into the running scene: nodes by the image they draw, and a dump of the node tree.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace eng {

// Every node of the subtree in drawing order.
std::vector<Node*> nodesInDrawingOrder(Node* root);
// Nodes that draw the image, in drawing order.
std::vector<Node*> nodesByImage(Node* root, const std::string& image);
// The top-most node that draws the image and is visible (with all its ancestors), or null.
Node* topmostVisibleByImage(Node* root, const std::string& image);
// One entry per node in drawing order: image, x, y, z, visible, opacity, scale, rotation, box.
nlohmann::json dumpNodes(Node* root);

}  // namespace eng
