// The sink: one dish is washed per run, and the scene runs twice in a row. The sponge rubs the
// stain off, a lemon squeezes two drops, the soap fills a froth patch and the shower head rinses it;
// the clean dish goes onto the rack. The first run restarts the scene for the second dish; the
// second returns to the kitchen hub with both kitchen activities done.
#pragma once
#include <array>
#include <memory>

#include "services/activity_frame.h"
#include "services/cleanup.h"

class Scene_sink : public FrameScene<Scene_sink> {
public:
    // The sink's four tools, by their place in its tables (apart from the clean-up rules' Tool).
    enum SinkTool { kSponge, kLemon, kSoap, kShower, kTools };

    Scene_sink();

    std::vector<CarriedTool> carriedTools() const override;

protected:
    bool buildContent() override;
    void buildFinished() override;
    bool onTouchBegan(Vec2 p) override;
    void onTouchMoved(Vec2 p) override;
    void onTouchEnded(Vec2 p) override;

private:
    void pickUp(SinkTool t);
    // One stroke of tool t at the finger: the tool follows it, and over the target the stroke
    // counts with the sound, the done sparkle stands at the spot and the rule (rub off or fill up)
    // works. True when this stroke finished the target.
    bool stroke(SinkTool t, Vec2 p, cleanup::RubTarget& target, bool (*rule)(cleanup::RubTarget&, int),
                const char* sound, Vec2 spot);
    void sponge(Vec2 p);
    void lemon(Vec2 p);
    void soap(Vec2 p);
    void shower(Vec2 p);
    void lemonEnters();
    void squeezeDrop(int i, Vec2 fall);
    void lemonFinished();
    void soapEnters();
    void showerEnters();
    void dishToRack();
    void endRun();
    // The end of a tool's step: it is put down for good and free to leave.
    void finishTool(SinkTool t);

    int run_ = 0;
    std::array<Sprite*, kTools> tools_{};
    std::array<bool, kTools> held_{};
    std::array<bool, kTools> finished_{};
    Sprite* dish_ = nullptr;
    cleanup::RubTarget stain_;
    cleanup::RubTarget froth_;  // filled by the soap, then rinsed off by the shower head
    std::array<Sprite*, 2> drops_{};
    std::array<Sprite*, 2> racks_{};
    cleanup::RubCounter rub_;
    bool lemonEntered_ = false;
};
