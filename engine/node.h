// The scene graph: nodes with children, transforms, z order, actions, schedules and touch handlers,
// and the kinds of node the game draws (sprites, labels, bars, menus of image buttons, layers, scenes).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions.h"
#include "render.h"
#include "types.h"

namespace eng {

struct Texture;

struct TouchHandlers {
    std::function<bool(Vec2)> began;  // returns true to claim (and swallow) the touch
    std::function<void(Vec2)> moved;
    std::function<void(Vec2)> ended;
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        if (raw) insertChild(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    // Detaches the node; it is destroyed at the end of the current engine step, so code that is
    // running on it (a callback, a touch handler) may finish safely.
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    // Children in drawing order (ascending z, equal z in order of adding).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int z() const { return z_; }
    void setZ(int z);
    bool removed() const { return removed_; }

    // --- geometry ---
    void setPosition(Vec2 p) { set(position_, p); }
    void setPosition(float x, float y) { set(position_, Vec2{x, y}); }
    Vec2 position() const { return position_; }
    void setAnchor(Vec2 a) { set(anchor_, a); }
    Vec2 anchor() const { return anchor_; }
    void setContentSize(Size s) { set(contentSize_, s); }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { set(scaleX_, s), set(scaleY_, s); }
    void setScale(float sx, float sy) { set(scaleX_, sx), set(scaleY_, sy); }
    void setScaleX(float s) { set(scaleX_, s); }
    void setScaleY(float s) { set(scaleY_, s); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    // Degrees; positive turns clockwise on screen.
    void setRotation(float deg) { set(rotation_, deg); }
    float rotation() const { return rotation_; }

    // Local space to parent space.
    Affine toParent() const;
    // Local space to the scene (design points).
    Affine toWorld() const;
    // The axis-aligned box, in the parent's coordinates, of the content rectangle after anchor,
    // scale, rotation and position. A node with zero scale has an empty box.
    Rect boundingBox() const;
    // The same box in design points (the scene's coordinates).
    Rect worldBox() const;

    // --- appearance ---
    // Showing or hiding always changes the picture, even when an ancestor hides the node.
    void setVisible(bool v) {
        if (visible_ == v) return;
        visible_ = v;
        changedSelf_ = true;
        notifyChanged();
    }
    bool visible() const { return visible_; }
    // Visible itself and all its ancestors visible.
    bool visibleInTree() const;
    void setOpacity(int o) { set(opacity_, o < 0 ? 0 : (o > 255 ? 255 : o)); }
    int opacity() const { return opacity_; }
    void setColor(Color3 c) { set(color_, c); }
    Color3 color() const { return color_; }

    // --- actions and schedules ---
    Action* run(ActionPtr action);
    void stopAllActions();
    // Actions still running (not finished, not stopped).
    int runningActions() const;
    void schedule(std::function<void()> fn, double interval);
    void unscheduleAll();
    // Stops all actions and schedules of this node and of its whole subtree.
    void cleanup();
    void setPaused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }

    // --- input ---
    void setTouchHandlers(TouchHandlers h) { touch_ = std::move(h); }
    void setBackKeyHandler(std::function<void()> h) { backKey_ = std::move(h); }
    virtual bool wantsTouches() const { return static_cast<bool>(touch_.began); }
    virtual bool touchBegan(Vec2 p) { return touch_.began && touch_.began(p); }
    virtual void touchMoved(Vec2 p) { if (touch_.moved) touch_.moved(p); }
    virtual void touchEnded(Vec2 p) { if (touch_.ended) touch_.ended(p); }
    bool handlesBackKey() const { return static_cast<bool>(backKey_); }
    void backKey() { if (backKey_) backKey_(); }

    // --- identity, for tests and traces ---
    // The image file this node draws, or empty.
    virtual std::string imageName() const { return {}; }

    // --- engine internals ---
    // Tells the director that this node's picture changed (its own drawing, or its place, which
    // moves its subtree too), so the next frame draws it again.
    // A node that does not show (it or an ancestor hidden) changes nothing on screen: it is only
    // marked, and drawn anew when it shows again.
    void changed();
    // Advances this node's actions and schedules and its own update by dt (not the children).
    void stepSelf(double dt);
    virtual void update(double) {}
    virtual void draw(Renderer&, const Affine& /*world*/, float /*opacity*/) {}

protected:
    // Assigns a property that shows in the picture; a change marks the frame for drawing.
    template <class T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }

private:
    void notifyChanged();
    void insertChild(std::unique_ptr<Node> child, int z);
    void sortChildren();
    friend class Director;

    struct Schedule {
        std::function<void()> fn;
        double interval;
        double acc = 0;
        bool cancelled = false;
        long birthStep = -1;
    };

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int z_ = 0;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    bool removed_ = false;
    // For drawing only what changed: whether the node changed since the director last looked, and
    // the box (design points) of what it drew then, empty when it drew nothing.
    bool changedSelf_ = true;
    Rect drawnBox_;
    bool cutSafe_ = true;  // all it drew were upright pictures at their own size, which a clip cuts cleanly

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    Color3 color_;
    bool paused_ = false;

    std::vector<ActionPtr> actions_;
    std::vector<Schedule> schedules_;
    TouchHandlers touch_;
    std::function<void()> backKey_;
};

class Sprite : public Node {
public:
    // A sprite showing an image file; its content size is the image's size and it is anchored at
    // its centre. A missing image gives an empty sprite and one log line.
    static std::unique_ptr<Sprite> create(const std::string& image);
    explicit Sprite(const std::string& image);
    // Shows another image: content size becomes the new image's size, the texture rectangle stays.
    void setTexture(const std::string& image);
    void setFlippedX(bool f) { set(flipX_, f); }
    bool flippedX() const { return flipX_; }
    std::string imageName() const override;
    const Texture* texture() const { return texture_.get(); }
    Rect textureRect() const { return texRect_; }
    void setBlend(Blend b) { set(blend_, b); }
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect texRect_;  // in texture pixels, origin top-left
    bool flipX_ = false;
    Blend blend_ = Blend::Alpha;
};

class Label : public Node {
public:
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font, float size);
    Label(std::string text, std::string font, float size);
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return size_; }
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    void measure();
    std::string text_, font_;
    float size_;
};

// A horizontal bar that fills from the left with an image; anchored at its bottom-left corner.
class ProgressBar : public Node {
public:
    static std::unique_ptr<ProgressBar> create(const std::string& image);
    explicit ProgressBar(const std::string& image);
    void setPercentage(float p) { set(percent_, p < 0 ? 0.f : (p > 100 ? 100.f : p)); }
    float percentage() const { return percent_; }
    std::string imageName() const override;
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    std::shared_ptr<const Texture> texture_;
    float percent_ = 0;
};

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage*)>;
    static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                                 Callback cb);
    MenuItemImage(const std::string& normal, const std::string& pressed, Callback cb);
    void setEnabled(bool e) { set(enabled_, e); }
    bool enabled() const { return enabled_; }
    bool pressed() const { return pressed_; }
    void setPressed(bool p) { set(pressed_, p); }
    void activate() { if (cb_) cb_(this); }
    // A finger needs more room than a small picture gives: the item takes touches within a box of
    // at least this size in scene points, centred on its picture (which keeps its own size).
    void setTouchSize(Size s) { touchSize_ = s; }
    // Where it takes touches, in scene points: its box, grown to the touch size.
    Rect touchBox() const;
    std::string imageName() const override;
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    std::shared_ptr<const Texture> normal_, pressedTex_;
    Callback cb_;
    bool enabled_ = true;
    bool pressed_ = false;
    Size touchSize_{0, 0};
};

// Holds image buttons. Claims a touch only when it begins on an enabled item that is visible, whose
// ancestors are all visible and none has zero scale; the item fires when the touch ends on it.
class Menu : public Node {
public:
    static std::unique_ptr<Menu> create();
    MenuItemImage* addItem(std::unique_ptr<MenuItemImage> item) { return addChild(std::move(item), 0); }
    bool wantsTouches() const override { return true; }
    bool touchBegan(Vec2 p) override;
    void touchMoved(Vec2 p) override;
    void touchEnded(Vec2 p) override;

private:
    MenuItemImage* itemAt(Vec2 scenePoint) const;
    MenuItemImage* active_ = nullptr;
};

class Layer : public Node {
public:
    // The name is the screen's own, given literally ("Scene_Home"): traces and scripts show it.
    explicit Layer(std::string name = "Layer");
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Scene : public Node {
public:
    explicit Scene(std::unique_ptr<Layer> layer);
    Layer* layer() const { return layer_; }

private:
    Layer* layer_;
};

std::unique_ptr<Scene> makeScene(std::unique_ptr<Layer> layer);

}  // namespace eng
