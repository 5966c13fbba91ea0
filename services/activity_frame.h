// The frame shared by every room and activity scene: story card, next button, completion panel,
// step rewards, celebration, back key and creation message, with the scene's shop (wallet, item
// tray, coin and store popups). Each scene fills in FrameSettings and adds its own play between the
// frame's build steps (buildContent).
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/game_api.h"
#include "services/constants.h"
#include "services/flow.h"
#include "services/screen.h"
#include "services/shop.h"

// Praise voices after a finished step: r = lrand48() % size picks the entry.
inline constexpr std::array<const char*, 10> kTenWayVoices{
    "m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3", "m_random_5.mp3",
    "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3", "m_random_1.mp3", "m_random_8.mp3"};
inline constexpr std::array<const char*, 9> kNineWayVoices{
    "m_random_1.mp3", "m_random_2.mp3", "m_random_3.mp3", "m_random_4.mp3", "m_random_5.mp3",
    "m_random_6.mp3", "m_random_7.mp3", "m_random_8.mp3", "m_random_8.mp3"};

// The frame's settings; the wallet and store popups have theirs in the ShopSettings part.
struct FrameSettings : ShopSettings {
    enum class NextHandler { CelebrateInPlace, ReturnToHub };

    const char* creationMessage = nullptr;  // command sent first thing when built, or none
    const char* backKeyReset = nullptr;     // key set to 0 before leaving by the back key, or none
    bool backKeyClick = true;

    Vec2 nextPos{1048, 540};
    float nextScale = 0.5f;
    NextHandler nextHandler = NextHandler::CelebrateInPlace;
    const char* hubKey = nullptr;  // return to hub: the key and value stored, and the hub opened
    int hubValue = 0;
    SceneFactory hub = nullptr;
    SceneFactory panelNext = nullptr;  // none: the room selection
    SceneFactory replay = nullptr;     // the scene itself

    std::string storyImage;  // empty: no story card
    const char* playVoice = nullptr;  // without a story card: what to do, said as the scene opens
    double storyHold = 0;
    std::string storyVoice;

    Vec2 doneSparklePos = centerPos;

    // The next button at the place, at full size.
    void nextAt(Vec2 place) {
        nextPos = place;
        nextScale = 1.0f;
    }
    // The story card of the image, with the room's voice and hold.
    void tellStory(const char* image, const RoomStory& story) {
        storyImage = image;
        storyHold = story.hold;
        storyVoice = story.voice;
    }
    // The next button of an activity inside a room's hub: bottom left at full size, and a press
    // stores key = value and opens the hub again.
    void returnToHub(const char* key, int value, SceneFactory hubScene) {
        nextAt({168, 520});
        nextHandler = NextHandler::ReturnToHub;
        hubKey = key;
        hubValue = value;
        hub = hubScene;
    }
};

// How a finger carries a tool: its picture is drawn at the finger plus `draw`, and it works (rubs,
// fills, squeezes) at the finger plus `test`. The work point must lie on the tool's own picture, or a
// child rubs with the drawn tool and cleans elsewhere.
struct Grip {
    Vec2 draw{0, 0};
    Vec2 test{0, 0};
};
struct CarriedTool {
    const Sprite* sprite;
    Grip grip;
};

class ActivityScene : public Screen {
public:
    ActivityScene(const char* name, FrameSettings settings);
    // Builds the frame around the scene's own content; false when building failed.
    bool build();

    // --- frame operations (button callbacks receive the pressed button) ---
    void levelComplete(MenuItemImage* sender);
    void MenuCloseCallback(MenuItemImage* sender);
    void backMenuCallback(MenuItemImage* sender);
    // Reward after a finished step: the done sparkle, its sound and a praise voice of the set.
    void sparking(std::span<const char* const> voices);
    // The completion panel is on screen (the activity is finished).
    bool panelShown() const { return panel_ && panel_->visible() && panel_->scale() > 0; }
    // Every tool the scene lets a finger carry, with its grip.
    virtual std::vector<CarriedTool> carriedTools() const { return {}; }

protected:
    // The scene's own content, built between the frame's item-tray step and its sparkles.
    virtual bool buildContent() { return true; }
    // Called once the whole frame is built (the counter and sparkles exist).
    virtual void buildFinished() {}
    // The story card's start-of-play callback.
    virtual void startPlay() { ready_ = true; }
    // Touch handlers of the scene's play (the frame's listener calls them).
    virtual bool onTouchBegan(Vec2) { return true; }
    virtual void onTouchMoved(Vec2) {}
    virtual void onTouchEnded(Vec2) {}
    // An unlocked thumbnail j of category g was touched (the busy flag is set): wear or place it.
    virtual void useItem(int /*category*/, int /*j*/) { busy_ = false; }

    // Adds a sprite of the image to the layer at the place and z.
    Sprite* addSprite(const std::string& image, Vec2 place, int z, bool visible = true);
    // A pointing arrow, hidden until shown, that bobs kArrowLift above the place.
    static constexpr Vec2 kArrowLift{0, 70};
    Sprite* addArrow(Vec2 place);
    template <std::size_t N>
    std::array<Sprite*, N> addArrows(const std::array<Vec2, N>& places) {
        std::array<Sprite*, N> arrows{};
        for (std::size_t i = 0; i < N; ++i) arrows[i] = addArrow(places[i]);
        return arrows;
    }

    // A hub opens one of its activities from a tapped picture: the done sparkle at the tap, the
    // scene busy, and 1 s later (unless leaving) the activity fades in over 0.8 s. The images of the
    // activity's first frames are held from the tap on, so they are decoded during the wait.
    void openActivity(Vec2 tap, SceneFactory activity, const std::vector<std::string>& firstImages);
    // Touch on thumbnail j of the current category: uses it when unlocked, else offers it.
    void thumbnailTouched(int j) { shop_.thumbnailTouched(currentCategory_, j); }
    // The tray's thumbnails, hidden at their slots: "<prefix><column>_<slot>.png", both from 1.
    template <std::size_t N>
    void addTrayColumns(TrayColumns<N>& tray, const std::string& prefix, float scale = 1.0f) {
        for (std::size_t c = 0; c < N; ++c) {
            for (std::size_t j = 0; j < kTraySlotPlaces.size(); ++j) {
                std::string image = prefix + std::to_string(c + 1) + "_" + std::to_string(j + 1) + ".png";
                Sprite* t = tray.thumbnails[c][j] = addSprite(image, thumbnailPlace(int(j)), 8, false);
                if (scale != 1.0f) t->setScale(scale);
            }
        }
    }
    // A touch on the open column of the tray (the current category) touches each thumbnail under
    // it while the scene is not busy.
    template <std::size_t N>
    void touchTray(const TrayColumns<N>& tray, Vec2 p) {
        const int c = currentCategory_;
        if (!tray.open[c]) return;
        for (int j = 0; j < int(kTraySlotPlaces.size()); ++j)
            if (tray.thumbnails[c][j]->boundingBox().contains(p) && !busy_) thumbnailTouched(j);
    }
    void showNextButton();
    // Holds the images of the scene this one opens next, so that they are decoded in spare time
    // while this one is shown and the next one's first frames find them ready; an empty list lets
    // go of them.
    void decodeAhead(const std::vector<std::string>& images) { ahead_ = textures().preload(images); }

    FrameSettings settings_;
    bool busy_ = false, ready_ = false;
    int currentIndex_ = 0;
    int currentCategory_ = 0;  // the item tray's open column
    Shop shop_;

    Sprite* panel_ = nullptr;
    std::array<MenuItemImage*, 5> panelButtons_{};
    MenuItemImage* nextButton_ = nullptr;
    MenuItemImage* homeButton_ = nullptr;  // only where the host has no back key
    ParticleEmitter* doneSparkle_ = nullptr;
    ParticleEmitter* finalSparkle_ = nullptr;
    Sprite* storyCard_ = nullptr;

private:
    void onBackKey();
    void buildPanel();
    void buildHomeButton();
    void runStoryCard();
    // While a coin or store popup is up the next button would start the celebration under it: it
    // is hidden, and shown again once the popup has closed.
    void popupOpened();
    void popupClosed();
    bool nextHiddenByPopup_ = false;
    std::vector<TextureRef> ahead_;
};

// An image name that carries a number: the prefix, the number counted from 1 and ".png".
std::string numberedImage(const std::string& prefix, int number);

// create() for a frame scene: constructs the layer and builds it; null when building failed.
template <class T>
std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->build()) return nullptr;
    return layer;
}

// The base of a room's scene class Self, built on Base (ActivityScene or CleaningScene): gives it
// its two factories, create() (the built layer, or null when building failed) and createScene()
// (that layer in a scene of its own), and takes Base's constructor.
template <class Self, class Base = ActivityScene>
class FrameScene : public Base {
public:
    using Base::Base;
    static std::unique_ptr<Scene> createScene() { return makeScene(create()); }
    static std::unique_ptr<Self> create() { return createLayer<Self>(); }
};
