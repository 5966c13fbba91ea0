/*
 * Keeps the node tree and does the work behind the drawn kinds: placing, marking for redraw,
 * stepping, drawing and touch. A parent owns its children in a vector held in drawing order, and
 * each child points back to it; the walks for visibility, world transform and zero scale follow
 * those links upwards. A change to the picture ends in a call to the director when there is an
 * engine. Stopping actions or schedules only marks them, and stepSelf drops them later. The drawn
 * kinds turn their content size and the world transform they are handed into quads or text runs.
 */
#include "node.h"

#include <algorithm>
#include <cmath>

#include "context.h"
#include "log.h"
#include "textures.h"

namespace eng {

// ---------------------------------------------------------------- Node

Node::Node() = default;

Node::~Node() {
    if (hasEngine()) director().forget(this);
}

// The mark is set even while the node is hidden, so the change is not lost; the director hears of
// it only when the node shows.
void Node::changed() {
    changedSelf_ = true;
    if (visibleInTree()) notifyChanged();
}

void Node::notifyChanged() {
    if (hasEngine()) director().nodeChanged();
}

// Relies on the children being sorted already, as the place is found by binary search: with z
// values 0, 0, 5 a new child of z 0 goes in at index 2.
void Node::insertChild(std::unique_ptr<Node> child, int z) {
    child->changed();
    child->parent_ = this;
    child->z_ = z;
    // The counter belongs to the parent and only goes up, so it ranks siblings of equal z by when
    // they were added.
    child->arrival_ = nextArrival_++;
    child->removed_ = false;
    // Keep children in drawing order: after every child with z <= the new one.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const std::unique_ptr<Node>& c) { return zz < c->z_; });
    children_.insert(pos, std::move(child));
}

// Equal z falls back to the order of adding, so a node moved to z 0 takes its old rank among the z
// 0 siblings instead of going last.
void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
}

void Node::setZ(int z) {
    if (z_ == z) return;
    z_ = z;
    changed();
    if (parent_) parent_->sortChildren();
}

void Node::removeFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    // Ownership is taken out first, since erasing the slot would otherwise destroy this node in
    // the middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    // Must come before the parent link is cut: whether the removal shows depends on the ancestors
    // being visible.
    changed();
    if (hasEngine()) director().erase(this);
    parent_ = nullptr;
    removed_ = true;
    if (hasEngine()) director().bury(std::move(self));
    // Without an engine (plain unit tests) the node dies here; nothing can be running on it then.
}

// Goes from the back, so no erase has to shift the remaining children.
void Node::removeAllChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

Affine Node::toParent() const {
    float rad = -rotation_ * kPi / 180.f;  // clockwise on screen with y up
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // The anchor in local units is the point that lands on the position. A 100 by 50 node, anchor
    // 0.5, scale 2, at (300, 200) has ap (50, 25) and, unrotated, tx 200 and ty 150, so ap maps
    // back to (300, 200).
    Vec2 ap{anchor_.x * contentSize_.w, anchor_.y * contentSize_.h};
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::toWorld() const {
    Affine m = toParent();
    // Stops short of the root, whose own transform is left out: the result is in the root's local
    // space.
    for (const Node* p = parent_; p && p->parent_; p = p->parent_) m = p->toParent() * m;
    return m;
}

namespace {
// Takes the extremes of the four moved corners, so a rotated rectangle gets the upright box around
// it: 100 by 50 turned by 90 degrees gives 50 by 100.
Rect boxOf(const Affine& m, Size s) {
    Vec2 pts[4] = {m.apply({0, 0}), m.apply({s.w, 0}), m.apply({s.w, s.h}), m.apply({0, s.h})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect Node::boundingBox() const {
    if (scaleX_ == 0 || scaleY_ == 0) return {position_.x, position_.y, 0, 0};
    return boxOf(toParent(), contentSize_);
}

Rect Node::worldBox() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->scaleX_ == 0 || n->scaleY_ == 0) return {};
    return boxOf(toWorld(), contentSize_);
}

bool Node::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// The node owns the action; the pointer returned is good only until stepSelf drops the finished or
// cancelled action. A null action is ignored.
Action* Node::run(ActionPtr action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    action->birthStep = hasEngine() ? director().updateStep() : -1;
    action->start(this);
    actions_.push_back(std::move(action));
    return raw;
}

void Node::stopAllActions() {
    // Only marked here: an action of this node may be the one running this code.
    for (auto& a : actions_) a->cancel();
}

int Node::runningActions() const {
    int n = 0;
    for (auto& a : actions_) n += (!a->done() && !a->cancelled()) ? 1 : 0;
    return n;
}

void Node::schedule(std::function<void()> fn, double interval) {
    schedules_.push_back({std::move(fn), interval});
    schedules_.back().birthStep = hasEngine() ? director().updateStep() : -1;
}

void Node::unscheduleAll() {
    for (auto& s : schedules_) s.cancelled = true;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& c : children_) c->cleanup();
}

void Node::stepSelf(double dt) {
    // Actions and schedules started during this update step (by any node's code) begin with the
    // next frame.
    long now = hasEngine() ? director().updateStep() : -1;
    size_t n = actions_.size();
    // Goes by index up to a count taken beforehand: a step may start new actions, which can move
    // the vector. Nothing is erased until the loop is over, so the indices hold.
    for (size_t i = 0; i < n; ++i) {
        Action* a = actions_[i].get();
        if (!a->done() && !a->cancelled() && (now < 0 || a->birthStep != now)) a->step(dt);
    }
    std::erase_if(actions_, [](const ActionPtr& a) { return a->done() || a->cancelled(); });

    size_t m = schedules_.size();
    for (size_t i = 0; i < m; ++i) {
        if (schedules_[i].cancelled || (now >= 0 && schedules_[i].birthStep == now)) continue;
        schedules_[i].acc += dt;
        // A long frame fires several times: interval 0.5 and dt 1.2 give two calls and carry 0.2
        // over. The epsilon lets a sum that rounding left a hair short still fire on time.
        while (!schedules_[i].cancelled && schedules_[i].acc + kTimeEpsilon >= schedules_[i].interval) {
            schedules_[i].acc -= schedules_[i].interval;
            auto fn = schedules_[i].fn;  // the callback may add schedules and move the vector
            fn();
            // An interval of 0 never uses up acc, so without this the loop would not end; such a
            // schedule fires once per step.
            if (schedules_[i].interval <= 0) break;
        }
    }
    std::erase_if(schedules_, [](const Schedule& s) { return s.cancelled; });
    update(dt);
}

// ---------------------------------------------------------------- Sprite

namespace {
// Alpha is the opacity passed in; the node's own opacity is not read here.
Color4f tint(const Node& n, float opacity) {
    Color3 c = n.color();
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, opacity};
}

void quadFor(Quad& q, const Affine& world, float w, float h) {
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({w, 0});
    q.corners[2] = world.apply({w, h});
    q.corners[3] = world.apply({0, h});
}
}  // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& image) { return std::make_unique<Sprite>(image); }

Sprite::Sprite(const std::string& image) {
    setAnchor({0.5f, 0.5f});
    texture_ = textures().get(image);
    texRect_ = {0, 0, float(texture_->width), float(texture_->height)};
    setContentSize({float(texture_->width), float(texture_->height)});
}

void Sprite::setTexture(const std::string& image) {
    // Called outright because texture_ is not assigned through set(), and a new image of the same
    // size would leave setContentSize silent.
    changed();
    texture_ = textures().get(image);
    setContentSize({float(texture_->width), float(texture_->height)});
}

std::string Sprite::imageName() const { return texture_ ? texture_->name : std::string(); }

void Sprite::draw(Renderer& r, const Affine& world, float opacity) {
    if (!texture_ || texture_->missing || texture_->width == 0) return;
    Quad q;
    q.texture = texture_.get();
    Size cs = contentSize();
    quadFor(q, world, cs.w, cs.h);
    float tw = float(texture_->width), th = float(texture_->height);
    // The rectangle may date from an earlier image: 100 pixels wide, it gives u1 0.5 on a 200
    // pixel texture and is clamped to 1 on an 80 pixel one.
    q.u0 = std::clamp(texRect_.x / tw, 0.f, 1.f);
    q.v0 = std::clamp(texRect_.y / th, 0.f, 1.f);
    q.u1 = std::clamp((texRect_.x + texRect_.w) / tw, 0.f, 1.f);
    q.v1 = std::clamp((texRect_.y + texRect_.h) / th, 0.f, 1.f);
    // Only the texture coordinates swap; the quad, and so the node's box, stays put.
    if (flipX_) std::swap(q.u0, q.u1);
    q.color = tint(*this, opacity);
    q.blend = blend_;
    r.drawQuad(q);
}

// ---------------------------------------------------------------- Label

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    return std::make_unique<Label>(text, font, size);
}

Label::Label(std::string text, std::string font, float size)
    : text_(std::move(text)), font_(std::move(font)), size_(size) {
    setAnchor({0.5f, 0.5f});
    measure();
}

void Label::setText(const std::string& text) {
    if (text_ == text) return;
    // Needed even though measure() sets the size: a new text of equal size would otherwise not be
    // redrawn.
    changed();
    text_ = text;
    measure();
}

void Label::measure() {
    // Estimate for when no text service is there: 10 bytes at size 20 give 110 by 24. It counts
    // bytes, so a UTF-8 letter of two bytes counts twice.
    Size s{0.55f * size_ * float(text_.size()), 1.2f * size_};
    if (hasEngine() && engine().text) s = engine().text->measure(font_, size_, text_);
    setContentSize(s);
}

void Label::draw(Renderer& r, const Affine& world, float opacity) {
    if (text_.empty()) return;
    TextRun t;
    t.font = font_;
    t.size = size_;
    t.text = text_;
    t.transform = world;
    t.box = contentSize();
    t.color = tint(*this, opacity);
    r.drawText(t);
}

// ---------------------------------------------------------------- ProgressBar

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& image) {
    return std::make_unique<ProgressBar>(image);
}

ProgressBar::ProgressBar(const std::string& image) {
    texture_ = textures().get(image);
    setContentSize({float(texture_->width), float(texture_->height)});
}

std::string ProgressBar::imageName() const { return texture_ ? texture_->name : std::string(); }

void ProgressBar::draw(Renderer& r, const Affine& world, float opacity) {
    if (!texture_ || texture_->missing || percent_ <= 0) return;
    Quad q;
    q.texture = texture_.get();
    float f = percent_ / 100.f;
    Size cs = contentSize();
    // Quad and texture are cut by the same share, so the picture is uncovered, not squeezed: at 25
    // percent a 200 wide bar draws 50 wide with u1 0.25.
    quadFor(q, world, cs.w * f, cs.h);
    q.u1 = f;
    q.color = tint(*this, opacity);
    r.drawQuad(q);
}

// ---------------------------------------------------------------- menus

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     Callback cb) {
    return std::make_unique<MenuItemImage>(normal, pressed, std::move(cb));
}

MenuItemImage::MenuItemImage(const std::string& normal, const std::string& pressed, Callback cb)
    : cb_(std::move(cb)) {
    setAnchor({0.5f, 0.5f});
    normal_ = textures().get(normal);
    pressedTex_ = pressed.empty() ? normal_ : textures().get(pressed);
    // The normal picture sets the size for both states; the pressed one is drawn stretched to it.
    setContentSize({float(normal_->width), float(normal_->height)});
}

std::string MenuItemImage::imageName() const { return normal_ ? normal_->name : std::string(); }

void MenuItemImage::draw(Renderer& r, const Affine& world, float opacity) {
    const auto& tex = pressed_ ? pressedTex_ : normal_;
    if (!tex || tex->missing) return;
    Quad q;
    q.texture = tex.get();
    Size cs = contentSize();
    quadFor(q, world, cs.w, cs.h);
    q.color = tint(*this, enabled_ ? opacity : opacity * 0.6f);
    r.drawQuad(q);
}

// Each side grows separately and about the centre: a 40 by 30 box at (100, 100) with touch size 60
// by 60 becomes 60 by 60 at (90, 85). An empty box is not grown, so an item scaled to zero gets no
// touch area.
Rect MenuItemImage::touchBox() const {
    Rect b = worldBox();
    if (b.empty()) return b;
    const float w = std::max(b.w, touchSize_.w), h = std::max(b.h, touchSize_.h);
    return {b.x + (b.w - w) / 2, b.y + (b.h - h) / 2, w, h};
}

std::unique_ptr<Menu> Menu::create() { return std::make_unique<Menu>(); }

MenuItemImage* Menu::itemAt(Vec2 scenePoint) const {
    // Covers the menu and its ancestors once, so each item below needs only its own visible flag
    // checked.
    if (!visibleInTree()) return nullptr;
    for (const Node* n = this; n; n = n->parent())
        if (n->scaleX() == 0 || n->scaleY() == 0) return nullptr;
    // Top-most item first.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (!item || !item->visible() || !item->enabled()) continue;
        if (item->touchBox().contains(scenePoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Vec2 p) {
    active_ = itemAt(p);
    if (active_) active_->setPressed(true);
    return active_ != nullptr;
}

void Menu::touchMoved(Vec2 p) {
    if (!active_) return;
    MenuItemImage* now = itemAt(p);
    // Sliding off releases the picture and sliding back presses it again; another item under the
    // finger does not take over.
    active_->setPressed(now == active_);
}

void Menu::touchEnded(Vec2 p) {
    MenuItemImage* item = active_;
    // Cleared, and the item released, before the callback runs, so the callback finds the menu at
    // rest.
    active_ = nullptr;
    if (!item) return;
    item->setPressed(false);
    if (itemAt(p) == item) item->activate();
}

// ---------------------------------------------------------------- layers and scenes

Layer::Layer(std::string name) : name_(std::move(name)) { setContentSize({1096, 640}); }

// The plain pointer is taken before ownership moves into the tree. A null layer leaves layer()
// null and the scene without children.
Scene::Scene(std::unique_ptr<Layer> layer) : layer_(layer.get()) {
    setContentSize({1096, 640});
    if (layer) addChild(std::move(layer), 0);
}

std::unique_ptr<Scene> makeScene(std::unique_ptr<Layer> layer) {
    // A layer that failed to build leaves its scene empty.
    return std::make_unique<Scene>(std::move(layer));
}

}  // namespace eng
